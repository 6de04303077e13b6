#pragma once
// A node of a board laid out by hand: linked in the scene, with no battery flag, sound or tint.

#include <cstdint>

#include "platform/GameObject.h"
#include "platform/Sprite.h"

class BulbScript : public eng::Behaviour<BulbScript> {
public:
    eng::GameObject* topSide = nullptr;
    eng::GameObject* downSide = nullptr;
    eng::GameObject* leftSide = nullptr;
    eng::GameObject* rightSide = nullptr;
    eng::WorldText* maxConnLbl = nullptr;
    eng::WorldText* curConnLbl = nullptr;
    int32_t maxConnections = 2;
    int32_t currentConnections = 0;
    bool isLightOn = false;

    void update() override;
    void visitRefs(eng::RefVisitor& v) override;
};
