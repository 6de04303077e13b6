#pragma once
// Sound clips and music tracks.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

// Interleaved 16-bit samples, made once per run (a clip may have none until then) and kept.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 2;
    bool loops = false;
    std::vector<int16_t> samples;
    // From 2 to 8: the samples are at sampleRate / raise, a quarter of the memory for music, which
    // holds nothing that high; the desktop's mixer raises them to sampleRate as they play.
    int raise = 1;
};

// A track object: its clip plays from the beginning when the object becomes active and stops
// when it is deactivated.
class MusicTrack : public Behaviour<MusicTrack> {
public:
    const AudioClip* clip = nullptr;
    float volume = 1.0f;

    bool isPlaying() const { return playing_; }

private:
    friend class Engine;
    bool playing_ = false;
    int trackId_ = 0;
};

// A clip played once, heard at a point; the game plays its sounds at the camera. Nothing for no clip.
void playClipAtPoint(const AudioClip* clip, Vec3 point, float volume = 1.0f);

}  // namespace eng
