#pragma once
// A cable between two facing nodes. Its ends and crossings are fixed by the board; a tap and the
// power test follow the rules of a move (levels/MoveRules.h).

#include <array>
#include <cstdint>

#include "platform/Audio.h"
#include "platform/GameObject.h"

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
    std::array<eng::GameObject*, 10> OverCables{};  // the cables that cross this one; slots may be empty

    void update() override;
    void updateCableState();
    void onTapRelease() override;
    void answerRefusal();  // a refused tap shown: it and the blocking cables flash, a sound plays
    void visitRefs(eng::RefVisitor& v) override;
};
