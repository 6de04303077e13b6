#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/Audio.h"
#include "platform/sdl/AlsaQuiet.h"

namespace eng::sdl {

namespace {
constexpr int kEffectsGroup = 1;
constexpr Uint64 kCloseAfterMs = 3000;  // silence this long lets the device go
}  // namespace

SdlAudio::SdlAudio(int sampleRate, LogFn log) : log_(std::move(log)), sampleRate_(sampleRate) {}

SdlAudio::~SdlAudio() {
    closeDevice();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::openDevice() {
    if (Mix_OpenAudio(sampleRate_, AUDIO_S16SYS, 2, 1024) != 0) {
        log_(std::string("no audio device (") + Mix_GetError() + "); playing without sound");
        failed_ = true;
        return false;
    }
    open_ = true;
    silentSince_ = 0;
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(kMusicChannels + kEffectChannels);
    Mix_ReserveChannels(kMusicChannels);  // one-shots never take a music channel
    Mix_GroupChannels(kMusicChannels, kMusicChannels + kEffectChannels - 1, kEffectsGroup);
    return true;
}

void SdlAudio::closeDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    sounds_.clear();  // in the device's format; made again if it opens again
    Mix_CloseAudio();
    open_ = false;
}

bool SdlAudio::ready() {
    if (open_) return true;
    if (failed_) return false;
    if (!subsystem_) {
        AlsaQuiet::silence();  // without a sound card, the line below is the only one a player sees
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log_(std::string("no audio device (") + SDL_GetError() + "); playing without sound");
            failed_ = true;
            return false;
        }
        subsystem_ = true;
    }
    return openDevice();
}

double SdlAudio::idle() {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    constexpr double kSoundEndsWithin = 0.5;  // one-shots are short: looked at again this soon
    // An open device wakes its thread every buffer even when it only plays silence: with the
    // sound off, or between sounds for a while, nothing runs at all.
    if (!open_ || !tracks_.empty()) {
        silentSince_ = 0;
        return kNever;  // music plays on until its object stops it, which is a frame's work
    }
    if (Mix_Playing(-1) > 0) {
        silentSince_ = 0;
        return kSoundEndsWithin;
    }
    const Uint64 now = SDL_GetTicks64();
    if (silentSince_ == 0) silentSince_ = now;
    if (now - silentSince_ >= kCloseAfterMs) {
        closeDevice();
        return kNever;
    }
    return static_cast<double>(kCloseAfterMs - (now - silentSince_)) / 1000.0;
}

int SdlAudio::mixVolume(float volume) {
    return std::clamp(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

Mix_Chunk* SdlAudio::chunkFor(const AudioClip& clip) {
    if (clip.samples.empty()) return nullptr;  // not made yet, or never: nothing to keep
    auto it = sounds_.find(&clip);
    if (it != sounds_.end()) return it->second.chunk.get();
    Sound& s = sounds_[&clip];
    if (clip.channels < 1 || clip.sampleRate < 1) return nullptr;

    auto* data = reinterpret_cast<const uint8_t*>(clip.samples.data());
    size_t bytes = clip.samples.size() * sizeof(int16_t);
    if (clip.sampleRate != frequency_ || clip.channels != channels_ || format_ != AUDIO_S16SYS) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate, format_,
                              static_cast<Uint8>(channels_), frequency_) < 0) {
            log_("cannot play " + clip.name + ": " + SDL_GetError());
            return nullptr;
        }
        s.converted.assign(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)), 0);
        std::memcpy(s.converted.data(), data, bytes);
        cvt.buf = s.converted.data();
        cvt.len = static_cast<int>(bytes);
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
            log_("cannot play " + clip.name + ": " + SDL_GetError());
            s.converted.clear();
            return nullptr;
        }
        s.converted.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
        s.chunk.reset(Mix_QuickLoad_RAW(s.converted.data(), static_cast<Uint32>(s.converted.size())));
    } else {
        // The clip's samples outlive the chunk, which only points at them.
        s.chunk.reset(Mix_QuickLoad_RAW(const_cast<uint8_t*>(data), static_cast<Uint32>(bytes)));
    }
    return s.chunk.get();
}

void SdlAudio::playOneShot(const AudioClip& clip, float volume) {
    if (clip.samples.empty()) {
        askedForUnmade_ = true;  // heard from the next one on
        return;
    }
    if (!ready()) return;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return;
    int channel = Mix_GroupAvailable(kEffectsGroup);
    if (channel < 0) channel = Mix_GroupOldest(kEffectsGroup);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    Mix_Volume(channel, mixVolume(volume));  // before it starts, so no sample plays at the old level
    Mix_PlayChannel(channel, chunk, 0);
}

void SdlAudio::startTrack(int trackId, const AudioClip& clip, float volume) {
    stopTrack(trackId);
    // Its clip may still be being made: the device opens once there is something to play.
    if (clip.samples.empty())
        askedForUnmade_ = true;
    else if (!ready())
        return;
    int channel = -1;
    for (int c = 0; c < kMusicChannels && channel < 0; ++c) {
        bool taken = std::any_of(tracks_.begin(), tracks_.end(), [c](const auto& kv) { return kv.second.channel == c; });
        if (!taken) channel = c;
    }
    if (channel < 0) {
        // More tracks than channels: the oldest track gives way.
        auto oldest = tracks_.begin();
        channel = oldest->second.channel;
        if (open_) Mix_HaltChannel(channel);
        tracks_.erase(oldest);
    }
    Track& t = tracks_[trackId] = Track{channel, &clip, volume, false};
    play(t);
}

void SdlAudio::play(Track& t) {
    if (t.clip->samples.empty() || !ready()) return;
    Mix_Chunk* chunk = chunkFor(*t.clip);
    if (!chunk) return;
    t.started = true;
    Mix_Volume(t.channel, mixVolume(t.volume));
    Mix_PlayChannel(t.channel, chunk, -1);  // music plays on until its object stops it
}

void SdlAudio::clipsMade() {
    for (auto& [id, t] : tracks_)
        if (!t.started) play(t);
}

void SdlAudio::stopTrack(int trackId) {
    auto it = tracks_.find(trackId);
    if (it == tracks_.end()) return;
    if (open_ && it->second.started) Mix_HaltChannel(it->second.channel);
    tracks_.erase(it);
}

}  // namespace eng::sdl
