#pragma once
// A node of the board: a numbered bulb or the battery. Its set-up fields are filled by the board;
// every frame it counts the strands that reach it and lights from a powered cable, on the board's
// state of play, and shows what it finds.

#include <cstdint>

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"

namespace model {
class BoardState;
}

class Bulb : public eng::Behaviour<Bulb> {
public:
    int32_t row = 0;  // 0-based, 0 at the top
    int32_t col = 0;  // 0-based, 0 at the left
    eng::GameObject* topSide = nullptr;  // the cable on each side, or none
    eng::GameObject* downSide = nullptr;
    eng::GameObject* leftSide = nullptr;
    eng::GameObject* rightSide = nullptr;
    eng::WorldText* maxConnLbl = nullptr;
    eng::WorldText* curConnLbl = nullptr;
    int32_t maxConnections = 2;
    int32_t currentConnections = 0;
    bool isLightOn = false;
    bool isBattery = false;
    const eng::AudioClip* lightSound = nullptr;
    model::BoardState* boardState = nullptr;  // the board's state of play, which this node shows
    int32_t node = -1;                        // this node's place in it

    void update() override;
    void setCurrentConnections();
    void updateBulbState();
    void visitRefs(eng::RefVisitor& v) override;

    bool isSatisfied() const { return currentConnections == maxConnections; }

private:
    bool isPlayed = false;  // the lighting effects have started for the current lit period
};
