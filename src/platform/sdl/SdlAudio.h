#pragma once
// Sound through SDL's audio device and a small mixer of our own: one-shots on the free channels,
// each music track looping on a channel of its own, every channel added in turn to the device's
// buffer by SDL's own mixing (SDL_MixAudioFormat), clipped as it goes. Without an audio device
// the game is silent and says so once. The device opens with the first sound, so a game with its
// sound off never runs the mixer at all.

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
    static constexpr int kMostRaise = 8;  // the most a clip's rate is raised as it plays

    SdlAudio(int sampleRate, LogFn log);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Whether sound can be heard: opens the device if it is not open yet.
    bool available() { return ready(); }
    void playOneShot(const AudioClip& clip, float volume);
    // A track whose clip has no samples yet waits for them; see clipsMade().
    void startTrack(int trackId, const AudioClip& clip, float volume);
    void stopTrack(int trackId);
    // Clips that had no samples have them now: the tracks waiting for them start.
    void clipsMade();
    // A sound was asked for whose clip had no samples yet.
    bool askedForUnmade() const { return askedForUnmade_; }
    // Called while the screen stands still: a device silent for a few seconds is closed, to be
    // opened again by the next sound. Gives the seconds until it wants to be called again
    // (infinity: not until something plays).
    double idle();

    // Channels playing: a looping track's until it is stopped, a one-shot's until its end.
    int playing();

    // `frames` frames of a raised clip at its full rate from full-rate frame `from` on, wrapping at
    // its end: each between two of its own frames through the cubic through four, rounded.
    static void raise(const AudioClip& clip, size_t from, int16_t* out, size_t frames);
    // The whole of a raised clip at its full rate.
    static std::vector<int16_t> raised(const AudioClip& clip);

private:
    struct Sound {
        std::vector<uint8_t> converted;  // the clip in the device's format, when it differs
        const uint8_t* data = nullptr;   // the converted bytes, or the clip's own samples
        Uint32 bytes = 0;                // whole frames of the device's format
        const AudioClip* raised = nullptr;  // a clip raised as it plays: `bytes` counts its full rate
    };
    // One channel of the mix, touched by the device's thread under its lock.
    struct Channel {
        const Sound* sound = nullptr;
        Uint32 at = 0;  // the next byte to be heard
        bool playing = false;
        bool loops = false;
        int volume = SDL_MIX_MAXVOLUME;
        Uint32 startedMs = 0;  // for the oldest one-shot to give way
    };
    static void mixInto(void* self, Uint8* stream, int len);
    void startChannel(int channel, const Sound& sound, bool loops);
    void haltChannel(int channel);
    void setVolume(int channel, int volume);
    int freeEffectChannel() const;
    int oldestEffectChannel() const;
    struct Track {
        int channel = 0;
        const AudioClip* clip = nullptr;
        float volume = 1;
        bool started = false;  // false while its clip has no samples
    };
    const Sound* soundFor(const AudioClip& clip);
    bool openDevice();
    void closeDevice();
    bool ready();  // open, opening it the first time or again after it was closed for silence
    void play(Track& track);
    static int mixVolume(float volume);

    LogFn log_;
    bool subsystem_ = false;
    int sampleRate_ = 0;
    bool failed_ = false;  // no device: said once, not tried again
    bool askedForUnmade_ = false;
    bool open_ = false;
    Uint64 silentSince_ = 0;  // SDL ticks; 0 while something plays
    SDL_AudioDeviceID device_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    SDL_AudioFormat format_ = 0;
    Uint8 silence_ = 0;
    Channel mix_[kMusicChannels + kEffectChannels];
    std::vector<uint8_t> block_;  // a raised clip's next frames at the full rate, a device buffer's worth
    std::map<const AudioClip*, Sound> sounds_;  // clips live for the whole run
    std::map<int, Track> tracks_;               // by track id
};

}  // namespace eng::sdl
