#include "content/Assets.h"

#include <memory>

#include "content/Content.h"
#include "content/audio/Synth.h"

namespace content {

namespace {
struct Clips {
    eng::AudioClip cable, chime, button, blocked, menu, game, undo;
};

Clips& clips() {
    static Clips c;
    return c;
}

bool& loaded() {
    static bool done = false;
    return done;
}

void fill(eng::AudioClip& clip, synth::Pcm&& pcm) {
    clip.sampleRate = pcm.sampleRate;
    clip.channels = pcm.channels;
    clip.loops = pcm.loops;
    clip.raise = pcm.raise;
    clip.samples = std::move(pcm.samples);
}

// Names the clips; true if their samples are still to be made.
bool nameClips(const Settings& settings) {
    if (loaded()) return false;
    loaded() = true;
    Clips& c = clips();
    c.cable.name = "cable";
    c.chime.name = "chime";
    c.button.name = "button";
    c.blocked.name = "blocked";
    c.menu.name = "menu";
    c.game.name = "game";
    c.undo.name = "undo";
    c.menu.loops = c.game.loops = true;
    return settings.synthesiseAudio;
}

// The samples of every clip, in the order of the clips.
struct Made {
    synth::Pcm cable, chime, button, blocked, menu, game, undo;
};

// The music as the player takes it: at the full rate, or to be raised to it as it plays.
Made make(int rate, synth::Pcm (*menu)(int), synth::Pcm (*game)(int)) {
    return {synth::cableClick(rate), synth::bulbChime(rate), synth::buttonTick(rate), synth::blockedThud(rate),
            menu(rate),              game(rate),             synth::undoClick(rate)};
}

void handOver(Made& m) {
    Clips& c = clips();
    fill(c.cable, std::move(m.cable));
    fill(c.chime, std::move(m.chime));
    fill(c.button, std::move(m.button));
    fill(c.blocked, std::move(m.blocked));
    fill(c.menu, std::move(m.menu));
    fill(c.game, std::move(m.game));
    fill(c.undo, std::move(m.undo));
}
}  // namespace

void loadAssets(const Settings& settings) {
    if (!nameClips(settings)) return;
    Made m = make(settings.sampleRate, synth::menuMusic, synth::gameMusic);
    handOver(m);
}

std::function<std::function<void()>()> loadAssetsLater(const Settings& settings) {
    if (!nameClips(settings)) return {};
    // For the desktop's mixer, which raises the music to the full rate as it plays.
    return [rate = settings.sampleRate]() -> std::function<void()> {
        auto m = std::make_shared<Made>(make(rate, synth::menuMusicToRaise, synth::gameMusicToRaise));
        return [m] { handOver(*m); };
    };
}

namespace assets {
const eng::AudioClip* cableClick() { return &clips().cable; }
const eng::AudioClip* undoClick() { return &clips().undo; }
const eng::AudioClip* bulbChime() { return &clips().chime; }
const eng::AudioClip* buttonTick() { return &clips().button; }
const eng::AudioClip* blockedThud() { return &clips().blocked; }
const eng::AudioClip* menuMusic() { return &clips().menu; }
const eng::AudioClip* gameMusic() { return &clips().game; }
}  // namespace assets

}  // namespace content
