#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Audio.h"
#include "platform/sdl/AlsaQuiet.h"

namespace eng::sdl {

namespace {
constexpr int kEffectsGroup = 1;
constexpr Uint64 kCloseAfterMs = 3000;  // silence this long lets the device go
}  // namespace

SdlAudio::SdlAudio(int sampleRate, LogFn log) : log_(std::move(log)), sampleRate_(sampleRate) {
    AlsaQuiet::silence();  // without a sound card, the line below is the only one a player sees
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_(std::string("no audio device (") + SDL_GetError() + "); playing without sound");
        return;
    }
    subsystem_ = true;
    usable_ = openDevice();
}

SdlAudio::~SdlAudio() {
    closeDevice();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::openDevice() {
    if (Mix_OpenAudio(sampleRate_, AUDIO_S16SYS, 2, 1024) != 0) {
        log_(std::string("no audio device (") + Mix_GetError() + "); playing without sound");
        usable_ = false;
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

bool SdlAudio::ready() { return open_ || (usable_ && openDevice()); }

void SdlAudio::idle() {
    // An open device wakes its thread every buffer even when it only plays silence: with the
    // sound off, or between sounds for a while, nothing runs at all.
    if (!open_ || !trackChannels_.empty() || Mix_Playing(-1) > 0) {
        silentSince_ = 0;
        return;
    }
    const Uint64 now = SDL_GetTicks64();
    if (silentSince_ == 0)
        silentSince_ = now;
    else if (now - silentSince_ >= kCloseAfterMs)
        closeDevice();
}

int SdlAudio::mixVolume(float volume) {
    return std::clamp(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

Mix_Chunk* SdlAudio::chunkFor(const AudioClip& clip) {
    auto it = sounds_.find(&clip);
    if (it != sounds_.end()) return it->second.chunk.get();
    Sound& s = sounds_[&clip];
    if (clip.samples.empty() || clip.channels < 1 || clip.sampleRate < 1) return nullptr;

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
    if (!ready()) return;
    stopTrack(trackId);
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return;
    int channel = -1;
    for (int c = 0; c < kMusicChannels && channel < 0; ++c) {
        bool taken =
            std::any_of(trackChannels_.begin(), trackChannels_.end(), [c](const auto& kv) { return kv.second == c; });
        if (!taken) channel = c;
    }
    if (channel < 0) {
        // More tracks than channels: the oldest track gives way.
        auto oldest = trackChannels_.begin();
        channel = oldest->second;
        Mix_HaltChannel(channel);
        trackChannels_.erase(oldest);
    }
    trackChannels_[trackId] = channel;
    Mix_Volume(channel, mixVolume(volume));
    Mix_PlayChannel(channel, chunk, -1);  // music plays on until its object stops it
}

void SdlAudio::stopTrack(int trackId) {
    auto it = trackChannels_.find(trackId);
    if (it == trackChannels_.end()) return;
    if (open_) Mix_HaltChannel(it->second);
    trackChannels_.erase(it);
}

}  // namespace eng::sdl
