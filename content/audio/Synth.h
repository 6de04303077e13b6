#pragma once
// The game's sounds, synthesised when the game runs so no audio files ship with it.

#include <cstdint>
#include <vector>

namespace synth {

// Interleaved 16-bit PCM; `loops` tracks are seamless from their last frame back to their first.
struct Pcm {
    int sampleRate = 44100;
    int channels = 2;
    std::vector<int16_t> samples;  // interleaved
    bool loops = false;
    int raise = 1;  // above 1: the samples are at sampleRate / raise, to be raised as they play
};

Pcm cableClick(int sampleRate);  // the cable's tap: a short soft click
Pcm undoClick(int sampleRate);   // a tap taken back: the click reversed, softer
Pcm bulbChime(int sampleRate);   // a bulb lights: a small glassy chime that rings out
Pcm buttonTick(int sampleRate);  // UI buttons: a dry tick
Pcm blockedThud(int sampleRate);  // a refused tap: a soft low thud
Pcm menuMusic(int sampleRate);   // a slow, warm loop of four chords
Pcm gameMusic(int sampleRate);   // lighter and a little faster, never busy
// The same tracks at the quarter of the rate they are mixed at (raise 4), for a player that raises
// them to the full rate as they play.
Pcm menuMusicToRaise(int sampleRate);
Pcm gameMusicToRaise(int sampleRate);

}  // namespace synth
