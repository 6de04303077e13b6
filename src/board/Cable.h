#pragma once
// A cable between two facing nodes. Its ends and crossings are fixed by the board; it shows its
// strands and power from the board's state of play and hands its taps to the board as moves.

#include <vector>
#include <cstdint>

#include "platform/Audio.h"
#include "platform/GameObject.h"

class LevelGenerator;

class Cable : public eng::Behaviour<Cable> {
public:
    eng::GameObject* side1 = nullptr;  // the left node of a horizontal cable, the upper of a vertical one
    eng::GameObject* side2 = nullptr;
    bool isPowerOn = false;
    int32_t cableSize = 0;  // strands: 0, 1 or 2
    int32_t index = 0;      // span in cells, minus one
    bool isVertival = false;
    int32_t no = 0;         // 1-based place in the board's cable list
    const eng::AudioClip* cableSound = nullptr;
    const eng::AudioClip* blockedSound = nullptr;   // a refused tap's soft answer; may be empty
    // The cables that cross this one; slots may be empty. Ten, or as many as cross it on a larger board.
    std::vector<eng::GameObject*> OverCables = std::vector<eng::GameObject*>(10);
    LevelGenerator* board = nullptr;  // whose state of play this cable shows and takes taps into

    void update() override;
    void updateCableState();
    void onTapRelease() override;
    // A press held or a right click marks an empty cable as having no strands, or takes the mark
    // off; on a laid cable it is no mark (its release is an ordinary tap).
    bool onHold() override;
    bool isMarked() const;
    void answerRefusal();  // a refused tap shown: it and the blocking cables flash, a sound plays
    void playTapEffects();  // an accepted tap's sound and buzz
    void visitRefs(eng::RefVisitor& v) override;
};
