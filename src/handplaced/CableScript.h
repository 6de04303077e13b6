#pragma once
// A cable of a board laid out by hand; its crossings are listed in the scene.

#include <cstdint>
#include <vector>

#include "platform/GameObject.h"

class CableScript : public eng::Behaviour<CableScript> {
public:
    eng::GameObject* side1 = nullptr;
    eng::GameObject* side2 = nullptr;
    bool isPowerOn = false;
    int32_t cableSize = 0;
    std::vector<eng::GameObject*> OverCables = std::vector<eng::GameObject*>(10, nullptr);

    void update() override;
    void onTapRelease() override;
    void visitRefs(eng::RefVisitor& v) override;
};
