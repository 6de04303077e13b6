/*
 * Generates the synthesised clips and checks their format, length, loudness, quiet edges, loop
 * smoothness and repeatability. A constant table pairs generators with their limits, and most
 * tests walk it, call each generator afresh and measure the returned samples with the helpers. The
 * undo click is not in the table and is compared with the cable click directly. Samples are
 * interleaved 16-bit stereo, while the helpers count in frames of one sample per channel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "content/audio/Synth.h"

namespace {

struct Clip {
    const char* name;
    synth::Pcm (*make)(int);
    double minSec, maxSec;
    bool music;
    // The default reads music, so music must stay declared before it. Only blockedThud overrides
    // it, with -9.
    double peakDb = music ? -18.0 : -6.0;
};

const Clip kClips[] = {
    {"cableClick", synth::cableClick, 0.040, 0.070, false}, {"bulbChime", synth::bulbChime, 0.6, 1.0, false},
    {"buttonTick", synth::buttonTick, 0.020, 0.040, false}, {"blockedThud", synth::blockedThud, 0.08, 0.15, false, -9.0},
    {"menuMusic", synth::menuMusic, 8.0, 16.0, true},       {"gameMusic", synth::gameMusic, 8.0, 16.0, true},
};

int frames(const synth::Pcm& p) { return static_cast<int>(p.samples.size()) / p.channels; }

// The stride is fixed at two channels and nothing checks the range: frame 3, channel 1 is index 7.
int sample(const synth::Pcm& p, int frame, int ch) { return p.samples[static_cast<std::size_t>(frame * 2 + ch)]; }

double peakDbfs(const synth::Pcm& p) {
    // Starting at 1 keeps the logarithm finite: a silent clip gives about -90.3 dB.
    int peak = 1;
    for (int16_t s : p.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return 20.0 * std::log10(peak / 32768.0);
}

// Covers frames from up to but not including to, which must be greater or the division is by zero.
double rms(const synth::Pcm& p, int from, int to) {
    double sum = 0.0;
    for (int f = from; f < to; ++f)
        for (int ch = 0; ch < 2; ++ch) sum += static_cast<double>(sample(p, f, ch)) * sample(p, f, ch);
    return std::sqrt(sum / (2.0 * (to - from)));
}

// The size of step that 90% of neighbouring frames stay within: a "typical" step for the track.
int typicalStep(std::vector<int> steps) {
    // For 100 steps this is index 90. The list must not be empty, and it is taken by value because
    // nth_element reorders it.
    auto at = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 9 / 10);
    std::nth_element(steps.begin(), at, steps.end());
    return *at;
}

TEST(audio, EveryClipHasTheAskedRateStereoAndItsLength) {
    for (int rate : {44100, 48000}) {
        for (const Clip& c : kClips) {
            const synth::Pcm p = c.make(rate);
            EXPECT_EQ(p.sampleRate, rate) << c.name;
            EXPECT_EQ(p.channels, 2) << c.name;
            EXPECT_EQ(p.samples.size() % 2, 0u) << c.name;
            EXPECT_EQ(p.loops, c.music) << c.name;
            const double sec = static_cast<double>(frames(p)) / rate;
            EXPECT_GE(sec, c.minSec) << c.name << " at " << rate;
            EXPECT_LE(sec, c.maxSec) << c.name << " at " << rate;
        }
    }
}

TEST(audio, EffectsPeakNearMinus6AndMusicSitsWellUnderThem) {
    // Both start beyond reach, 0 dB being the highest peak and -100 lying under the silent floor,
    // so the first clip of each kind replaces them.
    double quietestEffect = 0.0, loudestMusic = -100.0;
    for (const Clip& c : kClips) {
        const double db = peakDbfs(c.make(44100));
        if (c.music) {
            EXPECT_NEAR(db, c.peakDb, 1.5) << c.name;
            loudestMusic = std::max(loudestMusic, db);
        } else {
            EXPECT_NEAR(db, c.peakDb, 1.0) << c.name;
            quietestEffect = std::min(quietestEffect, db);
        }
        EXPECT_LT(db, -1.0) << c.name << " would clip";
    }
    // Tighter than the limits above, which alone would allow -10 against -16.5, a gap of 6.5.
    EXPECT_GT(quietestEffect - loudestMusic, 8.0);
}

TEST(audio, EffectsStartAndEndInSilenceAndTheChimeRingsOut) {
    for (const Clip& c : kClips) {
        if (c.music) continue;
        const synth::Pcm p = c.make(44100);
        const int last = frames(p) - 1;
        for (int ch = 0; ch < 2; ++ch) {
            EXPECT_LE(std::abs(sample(p, 0, ch)), 200) << c.name << " starts with a step";
            EXPECT_LE(std::abs(sample(p, last, ch)), 2) << c.name << " is cut off";
        }
    }
    const synth::Pcm chime = synth::bulbChime(44100);
    const int tenth = 4410;
    // A thirtieth of the opening level is about 29.5 dB down.
    EXPECT_LT(rms(chime, frames(chime) - tenth, frames(chime)), rms(chime, 0, tenth) / 30.0);
}

TEST(audio, MusicLoopSeamIsAsSmoothAsTheTrackItself) {
    for (const Clip& c : kClips) {
        if (!c.music) continue;
        const synth::Pcm p = c.make(44100);
        const int n = frames(p);
        for (int ch = 0; ch < 2; ++ch) {
            std::vector<int> steps, bends;
            // A bend needs three neighbouring frames, so the walk starts at the third.
            for (int f = 2; f < n; ++f) {
                const int d1 = sample(p, f, ch) - sample(p, f - 1, ch);
                const int d0 = sample(p, f - 1, ch) - sample(p, f - 2, ch);
                steps.push_back(std::abs(d1));
                bends.push_back(std::abs(d1 - d0));
            }
            // Across the seam: last frame to first, and the change of slope there.
            const int seam = sample(p, 0, ch) - sample(p, n - 1, ch);
            // The slopes on either side of the seam show a kink that the seam's step alone could
            // hide.
            const int before = sample(p, n - 1, ch) - sample(p, n - 2, ch);
            const int after = sample(p, 1, ch) - sample(p, 0, ch);
            EXPECT_GT(typicalStep(steps), 20) << c.name << " is near silent, the check would be empty";
            EXPECT_LE(std::abs(seam), typicalStep(steps)) << c.name << " channel " << ch;
            EXPECT_LE(std::abs(seam - before), typicalStep(bends)) << c.name << " channel " << ch;
            EXPECT_LE(std::abs(after - seam), typicalStep(bends)) << c.name << " channel " << ch;
        }
    }
}

TEST(audio, TheUndoIsTheCableClickPlayedBackwardsAndSofter) {
    for (int rate : {44100, 48000}) {
        const synth::Pcm click = synth::cableClick(rate), undo = synth::undoClick(rate);
        // Equal lengths keep the mirrored reads below in range.
        ASSERT_EQ(frames(undo), frames(click));
        const int last = frames(click) - 1;
        // Integer division drops the fraction towards zero, so 101 becomes 60 and -101 becomes
        // -60.
        for (int f = 0; f <= last; ++f)
            for (int ch = 0; ch < 2; ++ch)
                ASSERT_EQ(sample(undo, f, ch), sample(click, last - f, ch) * 6 / 10) << "frame " << f << " at " << rate;
    }
}

TEST(audio, EveryCallMakesTheSameSamples) {
    // A generator that carried state from one call to the next would fail here.
    for (const Clip& c : kClips) EXPECT_EQ(c.make(44100).samples, c.make(44100).samples) << c.name;
}

}  // namespace
