#pragma once
// Sits on each cable after its Cable record and tells the board's keeper what a tap did: a strand
// count that changed is an accepted tap. A refused tap, or one while paused, changes nothing and
// is no step. A count changed some other way (the hint taps the cable itself) is told at the
// cable's next frame.

#include <cstdint>

#include "platform/GameObject.h"

class BoardKeeper;

class TapRecorder : public eng::Behaviour<TapRecorder> {
public:
    BoardKeeper* keeper = nullptr;

    void onCreate() override { resync(); }
    void onTapRelease() override;
    void update() override { notice(); }
    // The count was set by the history or by a board put back: there is nothing to tell.
    void resync();
    void visitRefs(eng::RefVisitor& v) override;

private:
    void notice();
    int32_t seen_ = 0;
};
