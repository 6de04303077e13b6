#include "content/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>

namespace synth {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
constexpr double kEffectPeakDb = -6.0;
constexpr double kSoftEffectPeakDb = -9.0;  // answers to the player, quieter than the play itself
constexpr double kMusicPeakDb = -18.0;  // music sits well under the effects

// Planar float channels while mixing; interleaved 16-bit only at the very end.
struct Stereo {
    std::vector<float> l, r;
    explicit Stereo(std::size_t frames) : l(frames), r(frames) {}
    std::size_t frames() const { return l.size(); }
};

// Reached only by a table's number that its step cannot hold, which stops the build there.
void notInSteps() {}

// A table's decimal kept as a count of 1/PerUnit steps, two bytes where a double takes eight. It
// reads back as exactly the double its literal names, since a quotient of two whole numbers is
// correctly rounded.
template <int PerUnit>
class Decimal {
public:
    constexpr Decimal(double x) : n_(static_cast<std::uint16_t>(x * PerUnit + 0.5)) {
        if (n_ / static_cast<double>(PerUnit) != x) notInSteps();
    }
    operator double() const { return n_ / static_cast<double>(PerUnit); }

private:
    std::uint16_t n_;
};

// One partial of a tone: frequency ratio to the fundamental, level, and seconds to fall 60 dB.
struct Partial {
    Decimal<1000> ratio;
    Decimal<1000> amp;
    Decimal<1000> t60;
};

// How a note speaks: its partials, a fade-in, a fade-out after the held time, and an optional
// spread that rings the left and right channels a few cents apart for width.
struct Voice {
    std::span<const Partial> partials;
    Decimal<10000> attack;
    Decimal<10000> release;
    Decimal<10000> detuneCents = 0.0;
};

constexpr std::size_t kBlock = 16;

// Adds one exponentially decaying sine partial to out[0, len). A damped sine obeys
// y[n+16] = 2 r^16 cos(16w) y[n] - r^32 y[n-16], so sixteen neighbouring samples step together:
// no libm call per sample, and the loop vectorises. `out` must hold len rounded up to kBlock.
void ringPartial(float* out, std::size_t len, double amp, double w, double r, double phase) {
    // Seed y[-16..15] from two exact samples and the one-step recurrence, run in double.
    std::array<float, kBlock> cur{}, prev{};
    const double b1 = 2.0 * r * std::cos(w), b2 = r * r;
    const double r16 = std::pow(r, 16.0);
    double y2 = amp / r16 * std::sin(phase - 16.0 * w);
    double y1 = amp / r16 * r * std::sin(phase - 15.0 * w);
    prev[0] = static_cast<float>(y2);
    prev[1] = static_cast<float>(y1);
    for (std::size_t k = 2; k < 2 * kBlock; ++k) {
        const double y = b1 * y1 - b2 * y2;
        (k < kBlock ? prev[k] : cur[k - kBlock]) = static_cast<float>(y);
        y2 = y1;
        y1 = y;
    }
    const float c1 = static_cast<float>(2.0 * r16 * std::cos(16.0 * w));
    const float c2 = static_cast<float>(r16 * r16);
    for (std::size_t i = 0; i < len; i += kBlock) {
        for (std::size_t k = 0; k < kBlock; ++k) {
            out[i + k] += cur[k];
            const float next = c1 * cur[k] - c2 * prev[k];
            prev[k] = cur[k];
            cur[k] = next;
        }
    }
}

// A tone's partials summed over len frames; each partial stops once it is 80 dB down.
std::vector<float> ringTone(std::size_t len, std::span<const Partial> partials, double freq, double rate,
                            double phase) {
    std::vector<float> out((len + kBlock - 1) / kBlock * kBlock);
    int index = 0;
    for (const Partial& p : partials) {
        const double f = freq * p.ratio;
        if (f > 0.42 * rate) continue;  // would alias at this rate
        const std::size_t audible = std::min(len, static_cast<std::size_t>(p.t60 * 4.0 / 3.0 * rate));
        const double r = std::pow(10.0, -3.0 / (p.t60 * rate));
        ringPartial(out.data(), audible, p.amp, kTau * f / rate, r, phase * ++index);
    }
    return out;
}

// Out of line: inlined, each note of the scores would carry its constants in the web build.
[[gnu::noinline]] double midiHz(int note) { return 440.0 * std::exp2((note - 69) / 12.0); }

// Smoothstep: a fade with no corner at either end.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// dst += g * src. Fixed-length inner blocks let the compiler vectorise this at -O2.
void addScaled(float* __restrict dst, const float* __restrict src, float g, std::size_t n) {
    std::size_t i = 0;
    for (; i + kBlock <= n; i += kBlock)
        for (std::size_t k = 0; k < kBlock; ++k) dst[i + k] += g * src[i + k];
    for (; i < n; ++i) dst[i] += g * src[i];
}

// Adds one note starting at frame `start`; it wraps past the end so a loop's last notes ring on
// into its first bar, which is what makes the loop seamless.
void addNote(Stereo& out, double rate, std::size_t start, double holdSec, double freq, double gain,
             double pan, const Voice& v, double phase = 0.0) {
    const std::size_t n = out.frames();
    if (n == 0) return;
    const std::size_t len = std::min(n, static_cast<std::size_t>((holdSec + v.release) * rate));
    const bool spread = v.detuneCents > 0.0;
    const double cents = std::exp2(v.detuneCents / 1200.0);
    std::vector<float> left = ringTone(len, v.partials, spread ? freq * cents : freq, rate, phase);
    std::vector<float> right;
    if (spread) right = ringTone(len, v.partials, freq / cents, rate, phase + 1.3);
    // Fades touch only the ends of a note, so shape them in place and keep the mix a plain add.
    const auto fade = [&](std::vector<float>& x) {
        const std::size_t a = std::min(len, static_cast<std::size_t>(v.attack * rate) + 1);
        const std::size_t r = std::min(len, static_cast<std::size_t>(v.release * rate) + 1);
        const float da = 1.0f / static_cast<float>(a), dr = 1.0f / static_cast<float>(r);
        float* head = x.data();
        float* tail = x.data() + len - r;
        for (std::size_t i = 0; i < a; ++i) head[i] *= smooth(static_cast<float>(static_cast<int>(i)) * da);
        for (std::size_t i = 0; i < r; ++i) tail[i] *= smooth(static_cast<float>(static_cast<int>(r - 1 - i)) * dr);
    };
    fade(left);
    if (spread) fade(right);
    const float* rightTone = spread ? right.data() : left.data();
    const float gl = static_cast<float>(gain * std::sqrt(0.5 * (1.0 - pan)));  // constant power
    const float gr = static_cast<float>(gain * std::sqrt(0.5 * (1.0 + pan)));
    const auto mix = [&](std::size_t from, std::size_t to, std::size_t at) {
        addScaled(out.l.data() + at, left.data() + from, gl, to - from);
        addScaled(out.r.data() + at, rightTone + from, gr, to - from);
    };
    const std::size_t s = start % n;
    const std::size_t first = std::min(len, n - s);
    mix(0, first, s);
    mix(first, len, 0);
}

// Fixed-seed xorshift: the same noise, hence the same clicks, on every start.
class Noise {
public:
    float next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(static_cast<int32_t>(s_)) * (1.0f / 2147483648.0f);
    }

private:
    uint32_t s_ = 0x9e3779b9u;
};

// A short exponentially decaying noise burst, one-pole filtered: the transient of a tap.
void addNoiseBurst(Stereo& out, double rate, double tau, double cutoffHz, bool highpass, double gain) {
    const std::size_t len = std::min(out.frames(), static_cast<std::size_t>(tau * 8.0 * rate));
    const double decay = std::exp(-1.0 / (tau * rate));
    const double k = 1.0 - std::exp(-kTau * cutoffHz / rate);
    const double rise = 1.0 / (0.00025 * rate);  // a quarter-millisecond onset: crisp, yet no step
    Noise noise;
    double e = gain, lp = 0.0;
    for (std::size_t i = 0; i < len; ++i) {
        const double x = noise.next();
        lp += k * (x - lp);
        const double onset = std::min(1.0, static_cast<double>(i) * rise);
        const float s = static_cast<float>(onset * e * (highpass ? x - lp : lp));
        out.l[i] += s;
        out.r[i] += s;
        e *= decay;
    }
}

// One-shots end on exact silence so the mixer never hears a step when they stop.
void fadeOut(Stereo& s, double rate, double sec) {
    const std::size_t n = s.frames();
    const std::size_t len = std::min(n, static_cast<std::size_t>(sec * rate));
    for (std::size_t i = 0; i < len; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(len);
        s.l[n - 1 - i] *= g;
        s.r[n - 1 - i] *= g;
    }
}

// Where interpolate hands each input frame's interpolated frames: `to` is the caller's own.
using Put = void (*)(void* to, std::size_t i, const float* frames);

// Raises the rate of a looping signal so many `times` (at most 4): put gets that many interleaved
// stereo frames following input frame i, interpolated by cubic Lagrange weights through four
// neighbours read circularly, so the seam stays smooth. One body serves every rate.
void interpolate(const Stereo& x, std::size_t times, void* to, Put put) {
    // The weights for the point k/times of the way from x[0] to x[1], through x[-1..2].
    std::array<std::array<float, 4>, 4> w{};
    for (std::size_t k = 0; k < times; ++k) {
        const double t = static_cast<double>(k) / static_cast<double>(times);
        w[k] = {static_cast<float>(-t * (t - 1) * (t - 2) / 6), static_cast<float>((t + 1) * (t - 1) * (t - 2) / 2),
                static_cast<float>(-(t + 1) * t * (t - 2) / 2), static_cast<float>((t + 1) * t * (t - 1) / 6)};
    }
    const std::size_t n = x.frames();
    for (std::size_t i = 0; i < n; ++i) {
        // The neighbours wrap at the loop's ends by a compare: no division per frame.
        const std::size_t a = i == 0 ? n - 1 : i - 1;
        const std::size_t c = i + 1 == n ? 0 : i + 1;
        const std::size_t d = c + 1 == n ? 0 : c + 1;
        std::array<float, 8> out;
        for (std::size_t k = 0; k < times; ++k) {
            out[2 * k] = w[k][0] * x.l[a] + w[k][1] * x.l[i] + w[k][2] * x.l[c] + w[k][3] * x.l[d];
            out[2 * k + 1] = w[k][0] * x.r[a] + w[k][1] * x.r[i] + w[k][2] * x.r[c] + w[k][3] * x.r[d];
        }
        put(to, i, out.data());
    }
}

Stereo upsample2(const Stereo& in) {
    Stereo out(2 * in.frames());
    interpolate(in, 2, &out, [](void* to, std::size_t i, const float* f) {
        Stereo& o = *static_cast<Stereo*>(to);
        o.l[2 * i] = f[0];
        o.r[2 * i] = f[1];
        o.l[2 * i + 1] = f[2];
        o.r[2 * i + 1] = f[3];
    });
    return out;
}

// A damped ping-pong echo for warmth and width. Each echo is the mean of two neighbouring taps,
// a gentle low-pass with no per-sample feedback chain. A silent lap over the loop's end runs
// first, so those echoes are already sounding at its start.
void pingPong(Stereo& s, double rate, double delaySec, float feedback, float wet) {
    const std::size_t n = s.frames();
    const std::size_t d = std::max<std::size_t>(2, static_cast<std::size_t>(delaySec * rate));
    std::vector<float> lineL(d), lineR(d);
    // Prime over just enough of the loop's end for its echoes to fall 100 dB: a count of them,
    // not a logarithm, which the web build would otherwise carry a body of its own for.
    std::size_t prime = 0;
    for (float level = 1.0f; level > 1e-5f && prime < n; level *= feedback) prime += d;
    prime = std::min(n, prime);
    std::size_t pos = 0;
    for (int lap = 0; lap < 2; ++lap) {
        for (std::size_t i = lap == 0 ? n - prime : 0; i < n; ++i) {
            const std::size_t next = pos + 1 == d ? 0 : pos + 1;
            const float dl = 0.5f * (lineL[pos] + lineL[next]);
            const float dr = 0.5f * (lineR[pos] + lineR[next]);
            lineL[pos] = 0.5f * (s.l[i] + s.r[i]) + feedback * dr;
            lineR[pos] = feedback * dl;
            if (lap == 1) {
                s.l[i] += wet * dl;
                s.r[i] += wet * dr;
            }
            pos = next;
        }
    }
}

// Round half away from zero without a libm call; the peak is already scaled below full scale.
int16_t toSample(float x) { return static_cast<int16_t>(static_cast<int>(x + std::copysign(0.5f, x))); }

float peakOf(const Stereo& s) {
    float peak = 1e-9f;
    for (std::size_t i = 0; i < s.frames(); ++i) peak = std::max(peak, std::max(std::abs(s.l[i]), std::abs(s.r[i])));
    return peak;
}

Pcm emptyPcm(int sampleRate, bool loops, std::size_t frames) {
    Pcm pcm;
    pcm.sampleRate = sampleRate;
    pcm.channels = 2;
    pcm.loops = loops;
    pcm.samples.resize(2 * frames);
    return pcm;
}

float gainFor(const Stereo& s, double peakDb) {
    return static_cast<float>(32767.0 * std::pow(10.0, peakDb / 20.0)) / peakOf(s);
}

Pcm toPcm(const Stereo& s, int sampleRate, double peakDb) {
    const float g = gainFor(s, peakDb);
    Pcm pcm = emptyPcm(sampleRate, false, s.frames());
    for (std::size_t i = 0; i < s.frames(); ++i) {
        pcm.samples[2 * i] = toSample(s.l[i] * g);
        pcm.samples[2 * i + 1] = toSample(s.r[i] * g);
    }
    return pcm;
}

// The last rate step writes straight into the interleaved PCM: no full-rate float buffer, which
// at start-up costs more in fresh memory pages than in arithmetic. The interpolated frames can
// overshoot the measured peak, but only by a small fraction of a dB.
Pcm toLoopingPcm(const Stereo& quarter, int sampleRate, double peakDb) {
    const float g = gainFor(quarter, peakDb);
    Pcm pcm = emptyPcm(sampleRate, true, 4 * quarter.frames());
    struct To {
        int16_t* out;
        float g;
    } to{pcm.samples.data(), g};
    interpolate(quarter, 4, &to, [](void* p, std::size_t i, const float* f) {
        const To& t = *static_cast<const To*>(p);
        for (std::size_t k = 0; k < 8; ++k) t.out[8 * i + k] = toSample(f[k] * t.g);
    });
    return pcm;
}

std::size_t framesFor(double sec, int sampleRate) { return static_cast<std::size_t>(sec * sampleRate); }

// ---- music ----

// Notes are MIDI numbers, a byte each; beats fall on halves, two bytes as a `Decimal<2>`.
struct Chord {
    std::uint8_t bass;
    std::array<std::uint8_t, 4> pad;  // unused voices, if any, are 0 at the end
};

struct Hit {
    std::uint8_t bar;
    Decimal<2> beat;
    std::uint8_t note;
};

// Each track's score and each sound's voices are constants: their numbers lie in the data as a
// table rather than in code that stores them one by one at every call.
struct Score {
    Decimal<10> bpm;
    std::span<const Chord> chords;  // one per bar
    std::span<const Hit> lead;
    Voice padVoice, bassVoice, leadVoice;
    Decimal<1000> padGain, bassGain, leadGain;
    Decimal<1000> padHoldBeats, bassHoldBeats, leadHoldSec;
    Decimal<1000> echoBeats;
    float echoFeedback, echoWet;
};

constexpr int kBeatsPerBar = 4;

// Pads and bass are rendered at an eighth of the rate (they hold nothing above ~1.5 kHz), the lead
// and its echo at a quarter (warm voices, nothing above ~3 kHz); interpolating up between layers
// keeps the work to a small fraction of synthesising at the full rate.
Pcm renderMusic(int sampleRate, const Score& sc, bool atQuarterRate) {
    const int bars = static_cast<int>(sc.chords.size());
    const double totalBeats = bars * kBeatsPerBar;
    const double beatSec = 60.0 / sc.bpm;
    const std::size_t slowFrames = framesFor(totalBeats * beatSec, sampleRate) / 8;
    const double slowRate = sampleRate / 8.0, quarterRate = sampleRate / 4.0;
    const auto at = [totalBeats](double beat, std::size_t frames) {
        return static_cast<std::size_t>(std::lround(beat / totalBeats * static_cast<double>(frames)));
    };

    Stereo slow(slowFrames);
    for (int b = 0; b < bars; ++b) {
        const Chord& c = sc.chords[static_cast<std::size_t>(b)];
        const double beat = b * kBeatsPerBar;
        addNote(slow, slowRate, at(beat, slowFrames), sc.bassHoldBeats * beatSec, midiHz(c.bass), sc.bassGain, 0.0,
                sc.bassVoice);
        std::size_t voices = 0;
        while (voices < c.pad.size() && c.pad[voices] != 0) ++voices;
        for (std::size_t v = 0; v < voices; ++v) {
            // Spread the chord low-left to high-right, a quarter of the way to each side.
            const double pan = 0.5 * (static_cast<double>(v) / std::max(1.0, static_cast<double>(voices) - 1.0) - 0.5);
            addNote(slow, slowRate, at(beat, slowFrames), sc.padHoldBeats * beatSec, midiHz(c.pad[v]), sc.padGain,
                    pan, sc.padVoice, 0.7 * static_cast<double>(v));
        }
    }

    Stereo mix = upsample2(slow);
    slow = Stereo(0);  // let go at once: the track's three largest buffers are never held together
    for (std::size_t i = 0; i < sc.lead.size(); ++i) {
        const Hit& h = sc.lead[i];
        const double pan = (i % 2 == 0) ? -0.3 : 0.3;  // alternate sides so the line breathes
        addNote(mix, quarterRate, at(h.bar * kBeatsPerBar + h.beat, mix.frames()), sc.leadHoldSec, midiHz(h.note),
                sc.leadGain, pan, sc.leadVoice);
    }
    pingPong(mix, quarterRate, sc.echoBeats * beatSec, sc.echoFeedback, sc.echoWet);
    if (!atQuarterRate) return toLoopingPcm(mix, sampleRate, kMusicPeakDb);
    Pcm quarter = toPcm(mix, sampleRate, kMusicPeakDb);
    quarter.loops = true;
    quarter.raise = 4;
    return quarter;
}

// A one-shot: a burst of noise for its transient, a note or two rung under it, and a fade to
// silence. One function renders every one from its table.
struct Ring {
    Decimal<1000> startSec, holdSec;
    Decimal<10> freq;  // Hz; 0 for the MIDI `note`
    Decimal<1000> gain;
    Voice voice;
    std::uint8_t note = 0;
};

struct Shot {
    Decimal<1000> seconds;
    Decimal<10000> burstTau;
    Decimal<1> burstCutoffHz;
    bool burstHighpass;
    Decimal<1000> burstGain;
    std::span<const Ring> rings;
    Decimal<1000> fadeSec;
    double peakDb;
};

Pcm renderShot(int sampleRate, const Shot& shot) {
    const double rate = sampleRate;
    Stereo s(framesFor(shot.seconds, sampleRate));
    addNoiseBurst(s, rate, shot.burstTau, shot.burstCutoffHz, shot.burstHighpass, shot.burstGain);
    for (const Ring& r : shot.rings)
        addNote(s, rate, static_cast<std::size_t>(r.startSec * rate), r.holdSec,
                r.freq > 0 ? double{r.freq} : midiHz(r.note), r.gain, 0.0, r.voice);
    fadeOut(s, rate, shot.fadeSec);
    return toPcm(s, sampleRate, shot.peakDb);
}

}  // namespace

Pcm cableClick(int sampleRate) {
    static constexpr Partial kSnap[] = {{1.0, 0.55, 0.020}, {1.93, 0.22, 0.011}};
    static constexpr Partial kBody[] = {{1.0, 0.50, 0.045}, {2.4, 0.12, 0.02}};
    static constexpr Ring kRings[] = {{0, 0.05, 1450.0, 1.0, {kSnap, 0.0006, 0.01}},
                                      {0, 0.05, 310.0, 1.0, {kBody, 0.0015, 0.01}}};
    static constexpr Shot kShot{0.055, 0.0009, 3500.0, false, 0.9, kRings, 0.012, kEffectPeakDb};
    return renderShot(sampleRate, kShot);
}

Pcm blockedThud(int sampleRate) {
    // Low and muffled, a touch below the tap's click: the board says no without scolding.
    static constexpr Partial kThud[] = {{1.0, 0.55, 0.07}, {1.5, 0.18, 0.035}, {2.02, 0.08, 0.02}};
    static constexpr Ring kRings[] = {{0, 0.1, 146.8, 1.0, {kThud, 0.003, 0.03}},
                                      {0.045, 0.05, 110.0, 0.7, {kThud, 0.003, 0.02}}};
    static constexpr Shot kShot{0.11, 0.0015, 600.0, false, 0.5, kRings, 0.02, kSoftEffectPeakDb};
    return renderShot(sampleRate, kShot);
}

Pcm undoClick(int sampleRate) {
    // Played backwards a click swells and stops short: a step taken back. The click sits in the
    // middle, its two channels alike, so its samples reversed are its frames reversed.
    Pcm pcm = cableClick(sampleRate);
    std::reverse(pcm.samples.begin(), pcm.samples.end());
    for (int16_t& s : pcm.samples) s = static_cast<int16_t>(s * 6 / 10);
    return pcm;
}

Pcm bulbChime(int sampleRate) {
    // Ratios of a struck glass bar; the high ones fade first, which is what reads as glass.
    static constexpr Partial kGlass[] = {
        {1.0, 1.0, 0.85}, {2.0, 0.14, 0.5}, {2.76, 0.30, 0.36}, {5.40, 0.11, 0.17}, {8.93, 0.04, 0.08}};
    static constexpr Ring kRings[] = {{0, 0.85, 0, 1.0, {kGlass, 0.0015, 0.05, 3.0}, 83}};
    static constexpr Shot kShot{0.85, 0.0005, 4000.0, true, 0.10, kRings, 0.08, kEffectPeakDb};
    return renderShot(sampleRate, kShot);
}

Pcm buttonTick(int sampleRate) {
    static constexpr Partial kTick[] = {{1.0, 0.6, 0.012}, {2.7, 0.2, 0.006}};
    static constexpr Partial kKnock[] = {{1.0, 0.25, 0.02}};
    static constexpr Ring kRings[] = {{0, 0.03, 2400.0, 1.0, {kTick, 0.0003, 0.005}},
                                      {0, 0.03, 780.0, 1.0, {kKnock, 0.0005, 0.005}}};
    static constexpr Shot kShot{0.030, 0.0004, 2000.0, true, 0.5, kRings, 0.006, kEffectPeakDb};
    return renderShot(sampleRate, kShot);
}

namespace {

const Score& menuScore() {
    static constexpr Partial kPad[] = {{1, 1.0, 8}, {2, 0.28, 6}, {3, 0.11, 4}};
    static constexpr Partial kBass[] = {{1, 1.0, 3.5}, {2, 0.45, 2.2}, {3, 0.18, 1.2}};
    static constexpr Partial kTine[] = {{1, 1.0, 2.6}, {2, 0.16, 1.1}, {3, 0.08, 0.5}};
    // Dmaj9, Bm11, Gmaj9, A7sus4: the sus resolves back into the first chord across the seam.
    static constexpr Chord kChords[] = {
        {38, {54, 57, 61, 64}}, {35, {54, 57, 62, 64}}, {43, {54, 57, 59, 62}}, {45, {55, 57, 62, 64}}};
    static constexpr Hit kLead[] = {{0, 0.0, 76}, {0, 1.5, 73}, {0, 3.0, 69}, {1, 0.0, 74}, {1, 1.5, 71}, {1, 3.0, 66},
                                    {2, 0.0, 71}, {2, 1.5, 74}, {2, 2.5, 78}, {3, 0.0, 76}, {3, 2.0, 74}, {3, 3.0, 73}};
    static constexpr Score kScore{
        .bpm = 80.0,
        .chords = kChords,
        .lead = kLead,
        .padVoice = Voice{kPad, 0.9, 1.4, 5.0},
        .bassVoice = Voice{kBass, 0.04, 0.6},
        .leadVoice = Voice{kTine, 0.006, 0.4},
        .padGain = 0.16,
        .bassGain = 0.30,
        .leadGain = 0.26,
        .padHoldBeats = 4.0,
        .bassHoldBeats = 3.2,
        .leadHoldSec = 2.4,
        .echoBeats = 0.75,
        .echoFeedback = 0.45f,
        .echoWet = 0.30f,
    };
    return kScore;
}

const Score& gameScore() {
    static constexpr Partial kPad[] = {{1, 1.0, 5}, {2, 0.22, 3}, {3, 0.07, 2}};
    static constexpr Partial kBass[] = {{1, 1.0, 2.0}, {2, 0.40, 1.2}, {3, 0.15, 0.7}};
    static constexpr Partial kMallet[] = {{1, 1.0, 1.1}, {2, 0.10, 0.5}, {3, 0.05, 0.2}};
    // Fmaj7, Dm7, Bbmaj7, C: a light turn that never settles, so it can run under a long puzzle.
    static constexpr Chord kChords[] = {
        {41, {57, 60, 64, 0}}, {38, {57, 60, 65, 0}}, {46, {57, 62, 65, 0}}, {48, {55, 60, 64, 0}}};
    static constexpr Hit kLead[] = {{0, 0.0, 69}, {0, 1.0, 72}, {0, 1.5, 76}, {0, 2.5, 77}, {0, 3.0, 76},
                                    {1, 0.0, 77}, {1, 1.0, 74}, {1, 1.5, 69}, {1, 2.5, 72}, {1, 3.0, 74},
                                    {2, 0.0, 74}, {2, 1.0, 77}, {2, 1.5, 81}, {2, 2.5, 77}, {2, 3.0, 74},
                                    {3, 0.0, 76}, {3, 1.0, 79}, {3, 1.5, 72}, {3, 2.5, 67}};
    static constexpr Score kScore{
        .bpm = 100.0,
        .chords = kChords,
        .lead = kLead,
        .padVoice = Voice{kPad, 0.35, 0.9, 6.0},
        .bassVoice = Voice{kBass, 0.02, 0.4},
        .leadVoice = Voice{kMallet, 0.004, 0.25},
        .padGain = 0.12,
        .bassGain = 0.30,
        .leadGain = 0.20,
        .padHoldBeats = 4.0,
        .bassHoldBeats = 3.0,
        .leadHoldSec = 0.9,
        .echoBeats = 0.5,
        .echoFeedback = 0.35f,
        .echoWet = 0.22f,
    };
    return kScore;
}

}  // namespace

Pcm menuMusic(int sampleRate) { return renderMusic(sampleRate, menuScore(), false); }
Pcm gameMusic(int sampleRate) { return renderMusic(sampleRate, gameScore(), false); }
Pcm menuMusicToRaise(int sampleRate) { return renderMusic(sampleRate, menuScore(), true); }
Pcm gameMusicToRaise(int sampleRate) { return renderMusic(sampleRate, gameScore(), true); }

}  // namespace synth
