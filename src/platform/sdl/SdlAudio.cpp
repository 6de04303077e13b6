#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/Audio.h"
#include "platform/sdl/AlsaQuiet.h"

namespace eng::sdl {

namespace {
constexpr Uint64 kCloseAfterMs = 3000;  // silence this long lets the device go
}  // namespace

SdlAudio::SdlAudio(int sampleRate, LogFn log) : log_(std::move(log)), sampleRate_(sampleRate) {}

// The mixer closes before the audio subsystem under it, which is quit only if its start succeeded.
SdlAudio::~SdlAudio() {
    closeDevice();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::openDevice() {
    SDL_AudioSpec want{}, have{};
    want.freq = sampleRate_;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // 93 ms a buffer at 44.1 kHz: music on a still screen wakes the device's thread 11 times a
    // second, not 43, and a tap's sound still comes with the tap.
    want.samples = 4096;
    want.callback = &SdlAudio::mixInto;
    want.userdata = this;
    // The device's own rate and channels are taken; the clips are converted to them.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        log_(std::string("no audio device (") + SDL_GetError() + "); playing without sound");
        failed_ = true;
        return false;
    }
    open_ = true;
    silentSince_ = 0;
    frequency_ = have.freq;
    format_ = have.format;
    channels_ = have.channels;
    silence_ = have.silence;
    block_.assign(have.size, 0);
    for (Channel& c : mix_) c = Channel{};
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::closeDevice() {
    if (!open_) return;
    SDL_CloseAudioDevice(device_);  // the device's thread has stopped once this returns
    device_ = 0;
    for (Channel& c : mix_) c = Channel{};
    sounds_.clear();  // in the device's format; made again if it opens again
    open_ = false;
}

// The device's thread: silence, then each playing channel added in channel order, music first.
void SdlAudio::mixInto(void* self, Uint8* stream, int len) {
    auto* audio = static_cast<SdlAudio*>(self);
    SDL_memset(stream, audio->silence_, static_cast<size_t>(len));
    const auto want = static_cast<Uint32>(len);
    for (Channel& c : audio->mix_) {
        Uint32 done = 0;
        while (c.playing && done < want) {
            Uint32 n = std::min(c.sound->bytes - c.at, want - done);
            const uint8_t* from = c.sound->data + c.at;
            if (const AudioClip* clip = c.sound->raised) {  // in blocks, as it plays
                const auto frame = static_cast<Uint32>(audio->channels_ * sizeof(int16_t));
                n = std::min(n, static_cast<Uint32>(audio->block_.size()) / frame * frame);
                if (n == 0) break;
                raise(*clip, c.at / frame, reinterpret_cast<int16_t*>(audio->block_.data()), n / frame);
                from = audio->block_.data();
            }
            SDL_MixAudioFormat(stream + done, from, audio->format_, n, c.volume);
            c.at += n;
            done += n;
            if (c.at == c.sound->bytes) {
                c.at = 0;
                c.playing = c.loops;
            }
        }
    }
}

void SdlAudio::startChannel(int channel, const Sound& sound, bool loops) {
    SDL_LockAudioDevice(device_);
    mix_[channel] = Channel{&sound, 0, true, loops, mix_[channel].volume, SDL_GetTicks()};
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::haltChannel(int channel) {
    SDL_LockAudioDevice(device_);
    mix_[channel].playing = false;
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::setVolume(int channel, int volume) {
    SDL_LockAudioDevice(device_);
    mix_[channel].volume = volume;
    SDL_UnlockAudioDevice(device_);
}

int SdlAudio::playing() {
    if (!open_) return 0;
    SDL_LockAudioDevice(device_);
    const auto n = std::count_if(std::begin(mix_), std::end(mix_), [](const Channel& c) { return c.playing; });
    SDL_UnlockAudioDevice(device_);
    return static_cast<int>(n);
}

int SdlAudio::freeEffectChannel() const {
    for (int c = kMusicChannels; c < kMusicChannels + kEffectChannels; ++c)
        if (!mix_[c].playing) return c;
    return -1;
}

int SdlAudio::oldestEffectChannel() const {
    // Of those started in the same millisecond, the last in channel order gives way.
    int oldest = -1;
    Uint32 since = SDL_GetTicks();
    for (int c = kMusicChannels; c < kMusicChannels + kEffectChannels; ++c)
        if (mix_[c].playing && mix_[c].startedMs <= since) {
            since = mix_[c].startedMs;
            oldest = c;
        }
    return oldest;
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
    if (playing() > 0) {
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
    return std::clamp(static_cast<int>(std::lround(volume * SDL_MIX_MAXVOLUME)), 0, SDL_MIX_MAXVOLUME);
}

const SdlAudio::Sound* SdlAudio::soundFor(const AudioClip& clip) {
    if (clip.samples.empty()) return nullptr;  // not made yet, or never: nothing to keep
    auto it = sounds_.find(&clip);
    if (it != sounds_.end()) return it->second.bytes > 0 ? &it->second : nullptr;
    Sound& s = sounds_[&clip];
    if (clip.channels < 1 || clip.sampleRate < 1 || clip.raise < 1 || clip.raise > kMostRaise) return nullptr;

    auto* data = reinterpret_cast<const uint8_t*>(clip.samples.data());
    size_t bytes = clip.samples.size() * sizeof(int16_t);
    const bool asIs = clip.sampleRate == frequency_ && clip.channels == channels_ && format_ == AUDIO_S16SYS;
    std::vector<int16_t> full;  // a raised clip the device cannot take as it is: raised whole first
    if (clip.raise > 1 && asIs) {
        s.raised = &clip;
        bytes *= static_cast<size_t>(clip.raise);
    } else if (clip.raise > 1) {
        full = raised(clip);
        data = reinterpret_cast<const uint8_t*>(full.data());
        bytes = full.size() * sizeof(int16_t);
    }
    if (!asIs) {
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
        s.data = s.converted.data();
        bytes = s.converted.size();
    } else {
        s.data = data;  // the clip's samples outlive the sound, which only points at them
    }
    // Whole frames only: a part of one at the end would put the channels out of step.
    const size_t frame = static_cast<size_t>(SDL_AUDIO_BITSIZE(format_) / 8) * static_cast<size_t>(channels_);
    s.bytes = static_cast<Uint32>(bytes - bytes % std::max<size_t>(1, frame));
    return s.bytes > 0 ? &s : nullptr;
}

void SdlAudio::raise(const AudioClip& clip, size_t from, int16_t* out, size_t frames) {
    const auto ch = static_cast<size_t>(std::max(1, clip.channels));
    const size_t n = clip.samples.size() / ch, times = static_cast<size_t>(std::clamp(clip.raise, 1, kMostRaise));
    if (n == 0) return;
    // The weights of the four frames around each step between two of them.
    std::array<std::array<float, 4>, kMostRaise> w{};
    for (size_t k = 0; k < times; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(times);
        w[k] = {-t * (t - 1) * (t - 2) / 6, (t + 1) * (t - 1) * (t - 2) / 2, -(t + 1) * t * (t - 2) / 2,
                (t + 1) * t * (t - 1) / 6};
    }
    const int16_t* s = clip.samples.data();
    size_t i = from / times % n, k = from % times;
    for (size_t done = 0; done < frames; k = 0, i = i + 1 == n ? 0 : i + 1) {
        // The neighbours wrap at the loop's ends.
        const size_t a = (i == 0 ? n - 1 : i - 1) * ch, c = (i + 1 == n ? 0 : i + 1) * ch;
        const size_t d = (c / ch + 1 == n ? 0 : c / ch + 1) * ch, at = i * ch;
        for (; k < times && done < frames; ++k, ++done)
            for (size_t j = 0; j < ch; ++j) {
                const float v = std::clamp(w[k][0] * s[a + j] + w[k][1] * s[at + j] + w[k][2] * s[c + j] +
                                               w[k][3] * s[d + j],
                                           -32768.0f, 32767.0f);
                *out++ = static_cast<int16_t>(v + (v < 0 ? -0.5f : 0.5f));  // half away from zero
            }
    }
}

std::vector<int16_t> SdlAudio::raised(const AudioClip& clip) {
    std::vector<int16_t> out(clip.samples.size() * static_cast<size_t>(std::max(1, clip.raise)));
    raise(clip, 0, out.data(), out.size() / static_cast<size_t>(std::max(1, clip.channels)));
    return out;
}

void SdlAudio::playOneShot(const AudioClip& clip, float volume) {
    if (clip.samples.empty()) {
        askedForUnmade_ = true;  // heard from the next one on
        return;
    }
    if (!ready()) return;
    const Sound* sound = soundFor(clip);
    if (!sound) return;
    SDL_LockAudioDevice(device_);  // the device's thread ends one-shots; SDL's lock nests
    int channel = freeEffectChannel();
    if (channel < 0) channel = oldestEffectChannel();
    if (channel >= 0) {
        haltChannel(channel);
        setVolume(channel, mixVolume(volume));  // before it starts, so no sample plays at the old level
        startChannel(channel, *sound, false);
    }
    SDL_UnlockAudioDevice(device_);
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
        if (open_) haltChannel(channel);
        tracks_.erase(oldest);
    }
    Track& t = tracks_[trackId] = Track{channel, &clip, volume, false};
    play(t);
}

void SdlAudio::play(Track& t) {
    if (t.clip->samples.empty() || !ready()) return;
    const Sound* sound = soundFor(*t.clip);
    if (!sound) return;
    t.started = true;
    setVolume(t.channel, mixVolume(t.volume));
    startChannel(t.channel, *sound, true);  // music plays on until its object stops it
}

void SdlAudio::clipsMade() {
    for (auto& [id, t] : tracks_)
        if (!t.started) play(t);
}

void SdlAudio::stopTrack(int trackId) {
    auto it = tracks_.find(trackId);
    if (it == tracks_.end()) return;
    if (open_ && it->second.started) haltChannel(it->second.channel);
    tracks_.erase(it);
}

}  // namespace eng::sdl
