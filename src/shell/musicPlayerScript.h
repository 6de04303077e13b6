#pragma once
// The background music: one object survives every scene change and plays the menu track on the
// menu screens and the game track on the game screen, or nothing while sound is off.

#include <cstdint>
#include <vector>

#include "platform/GameObject.h"

class musicPlayerScript : public eng::Behaviour<musicPlayerScript> {
public:
    // Track objects: 0 the menu track, 1 the game track; any further ones are only switched off.
    std::vector<eng::GameObject*> musicList;

    void onCreate() override;
    void update() override;
    void visitRefs(eng::RefVisitor& v) override { v(musicList); }

    void activeMusicOnIndex(int32_t index);

private:
    void deactivateAll();
};
