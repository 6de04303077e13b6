#pragma once
// Sound through SDL_mixer: one-shots on the free channels, each music track looping on a channel
// of its own. Without an audio device the game is silent and says so once.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace eng {
struct AudioClip;
}

namespace eng::sdl {

class SdlAudio {
public:
    using LogFn = std::function<void(const std::string&)>;
    static constexpr int kMusicChannels = 4;
    static constexpr int kEffectChannels = 12;

    SdlAudio(int sampleRate, LogFn log);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool available() const { return usable_; }
    void playOneShot(const AudioClip& clip, float volume);
    void startTrack(int trackId, const AudioClip& clip, float volume);
    void stopTrack(int trackId);
    // Called while the screen stands still: a device silent for a few seconds is closed, to be
    // opened again by the next sound.
    void idle();

private:
    struct Sound {
        std::vector<uint8_t> converted;  // the clip in the device's format, when it differs
        ChunkPtr chunk;
    };
    Mix_Chunk* chunkFor(const AudioClip& clip);
    bool openDevice();
    void closeDevice();
    bool ready();  // open, opening it again if it was closed for silence
    static int mixVolume(float volume);

    LogFn log_;
    bool subsystem_ = false;
    int sampleRate_ = 0;
    bool usable_ = false;  // the device opened at the start
    bool open_ = false;
    Uint64 silentSince_ = 0;  // SDL ticks; 0 while something plays
    int frequency_ = 0;
    int channels_ = 0;
    uint16_t format_ = 0;
    std::map<const AudioClip*, Sound> sounds_;  // clips live for the whole run
    std::map<int, int> trackChannels_;          // track id -> mixer channel
};

}  // namespace eng::sdl
