#include "content/Assets.h"

#include "content/Content.h"
#include "content/audio/Synth.h"

namespace content {

namespace {
struct Clips {
    eng::AudioClip cable, chime, button, menu, game;
};

Clips& clips() {
    static Clips c;
    return c;
}

bool& loaded() {
    static bool done = false;
    return done;
}

void fill(eng::AudioClip& clip, const char* name, synth::Pcm pcm) {
    clip.name = name;
    clip.sampleRate = pcm.sampleRate;
    clip.channels = pcm.channels;
    clip.loops = pcm.loops;
    clip.samples = std::move(pcm.samples);
}
}  // namespace

void loadAssets(const Settings& settings) {
    if (loaded()) return;
    loaded() = true;
    Clips& c = clips();
    c.cable.name = "cable";
    c.chime.name = "chime";
    c.button.name = "button";
    c.menu.name = "menu";
    c.game.name = "game";
    c.menu.loops = c.game.loops = true;
    if (!settings.synthesiseAudio) return;
    const int rate = settings.sampleRate;
    fill(c.cable, "cable", synth::cableClick(rate));
    fill(c.chime, "chime", synth::bulbChime(rate));
    fill(c.button, "button", synth::buttonTick(rate));
    fill(c.menu, "menu", synth::menuMusic(rate));
    fill(c.game, "game", synth::gameMusic(rate));
}

namespace assets {
const eng::AudioClip* cableClick() { return &clips().cable; }
const eng::AudioClip* bulbChime() { return &clips().chime; }
const eng::AudioClip* buttonTick() { return &clips().button; }
const eng::AudioClip* menuMusic() { return &clips().menu; }
const eng::AudioClip* gameMusic() { return &clips().game; }
}  // namespace assets

}  // namespace content
