#pragma once
// Sound through WebAudio: each clip becomes an audio buffer the first time it plays, one-shots
// play through a gain each, and every music track loops on its own source. Browsers let a page
// make sound only after a touch, a click or a key, so until then the tracks that should be
// playing are only remembered, and start from their beginning at the first touch.

#include <string>
#include <vector>

#include "platform/Callback.h"

namespace eng {
struct AudioClip;
}

namespace eng::web {

class WebAudio {
public:
    using LogFn = Callback<void(const std::string&)>;

    explicit WebAudio(LogFn log);

    void playOneShot(const AudioClip& clip, float volume);
    void startTrack(int trackId, const AudioClip& clip, float volume);
    void stopTrack(int trackId);

    // From inside a touch, click or key handler: makes or wakes the audio context.
    void unlock();
    // The clips' samples were made or replaced: the page takes them afresh.
    void clipsChanged();
    // A hidden page is silent, and sounds again when it is shown.
    void setHidden(bool hidden);
    bool unlocked() const { return unlocked_; }

private:
    int clipId(const AudioClip& clip);  // also hands the page the clip's current samples
    void handOver(int id, const AudioClip& clip);

    LogFn log_;
    std::vector<const AudioClip*> clips_;  // a clip's id is its place here, from 1: a handful of clips
    bool unlocked_ = false;
};

}  // namespace eng::web
