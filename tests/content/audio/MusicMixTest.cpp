// The mixer's music as SDL receives it: on SDL's disk driver, which writes every buffer the mixer
// fills to a file as fast as it is asked, a track's bytes are its clip's samples at the track's
// volume, lap after lap across the loop's seam.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "content/audio/Synth.h"
#include "platform/Audio.h"
#include "platform/sdl/SdlAudio.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;

eng::AudioClip clipOf(const char* name, synth::Pcm pcm) {
    eng::AudioClip clip;
    clip.name = name;
    clip.sampleRate = pcm.sampleRate;
    clip.channels = pcm.channels;
    clip.loops = pcm.loops;
    clip.raise = pcm.raise;
    clip.samples = std::move(pcm.samples);
    return clip;
}

// The clip's samples as heard at its full rate: a raised clip raised whole.
std::vector<int16_t> fullRate(const eng::AudioClip& clip) {
    return clip.raise > 1 ? eng::sdl::SdlAudio::raised(clip) : clip.samples;
}

// The clip's bytes looped to `bytes`, each sample added to silence at SDL's volume, as heard.
std::vector<uint8_t> heard(const eng::AudioClip& clip, int volume, size_t bytes) {
    const std::vector<int16_t> samples = fullRate(clip);
    const auto* src = reinterpret_cast<const uint8_t*>(samples.data());
    const size_t lap = samples.size() * sizeof(int16_t);
    std::vector<uint8_t> out(bytes, 0);
    for (size_t at = 0; at < bytes; at += lap)
        SDL_MixAudioFormat(out.data() + at, src, AUDIO_S16SYS, static_cast<Uint32>(std::min(lap, bytes - at)), volume);
    return out;
}

struct Case {
    const char* name;
    synth::Pcm (*make)(int);
    float volume;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MusicMixTest : public ::testing::TestWithParam<Case> {};

TEST_P(MusicMixTest, TheMusicSDLReceivesIsTheClipAtTheTracksVolumeAcrossTheSeam) {
    const Case& c = GetParam();
    const fs::path file = fs::temp_directory_path() / ("glowgrid-mix-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);  // no waiting between buffers: the laps come at once

    const eng::AudioClip clip = clipOf(c.name, c.make(kRate));
    ASSERT_FALSE(clip.samples.empty());
    const size_t lap = fullRate(clip).size() * sizeof(int16_t);
    const size_t want = lap + lap / 2;  // past the seam and well into the second lap
    {
        eng::sdl::SdlAudio audio(kRate, [](const std::string& line) { ADD_FAILURE() << line; });
        ASSERT_TRUE(audio.available());
        audio.startTrack(1, clip, c.volume);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::error_code ec;
        while ((!fs::exists(file, ec) || fs::file_size(file, ec) < 2 * want) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }  // the device is closed: the file holds every buffer it was handed

    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(file);
    ASSERT_GE(got.size(), want);
    // The device may hand out silence before the track's channel starts: the music begins at a frame.
    const int volume = static_cast<int>(std::lround(c.volume * SDL_MIX_MAXVOLUME));
    const std::vector<uint8_t> expected = heard(clip, volume, want);
    const size_t head = 4096;
    size_t start = 0;
    while (start + want <= got.size() && !std::equal(expected.begin(), expected.begin() + head, got.begin() + static_cast<std::ptrdiff_t>(start)))
        start += 4;
    ASSERT_LE(start + want, got.size()) << c.name << ": the music's first bytes never came";
    const std::vector<uint8_t> played(got.begin() + static_cast<std::ptrdiff_t>(start),
                                      got.begin() + static_cast<std::ptrdiff_t>(start + want));
    EXPECT_TRUE(played == expected) << c.name << ": the bytes handed to SDL differ from the clip's";
}

INSTANTIATE_TEST_SUITE_P(Music, MusicMixTest,
                         ::testing::Values(Case{"menu", synth::menuMusic, 1.0f}, Case{"game", synth::gameMusic, 0.8f},
                                           Case{"menuRaised", synth::menuMusicToRaise, 1.0f},
                                           Case{"gameRaised", synth::gameMusicToRaise, 0.8f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A track kept at a quarter of the rate and raised as it plays is the full-rate track, but for the
// rounding of its quarter-rate samples: within two steps of 16 bits, sample by sample.
TEST(RaisedMusic, IsTheFullRateTrackWithinTwoStepsEverywhere) {
    using Make = synth::Pcm (*)(int);
    for (auto [full, quarter] : {std::pair<Make, Make>{synth::menuMusic, synth::menuMusicToRaise},
                                 std::pair<Make, Make>{synth::gameMusic, synth::gameMusicToRaise}}) {
        const eng::AudioClip whole = clipOf("full", full(kRate)), kept = clipOf("quarter", quarter(kRate));
        EXPECT_EQ(kept.raise, 4);
        EXPECT_TRUE(kept.loops);
        EXPECT_EQ(kept.sampleRate, kRate);
        const std::vector<int16_t> raised = eng::sdl::SdlAudio::raised(kept);
        ASSERT_EQ(raised.size(), whole.samples.size());
        int worst = 0;
        for (size_t i = 0; i < raised.size(); ++i) worst = std::max(worst, std::abs(raised[i] - whole.samples[i]));
        EXPECT_LE(worst, 2);
    }
}

}  // namespace
