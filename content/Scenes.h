#pragma once
// The three scenes and the pieces they share.

#include "content/Content.h"
#include "platform/Engine.h"

class GeneralFunctions;

namespace content {

void buildHomeScene(eng::Engine& e, const Settings& settings);
void buildLevelSelectScene(eng::Engine& e, const Settings& settings);
void buildGameScene(eng::Engine& e, const Settings& settings);

// Every scene with buttons holds one object of handlers, created first.
GeneralFunctions* generalFunctions(eng::Engine& e, const Settings& settings);
// The main camera; `wideShiftX` is where it looks on wide screens.
eng::GameObject* mainCamera(eng::Engine& e, float wideShiftX);
// The music object with the menu and game tracks; only the first one made survives.
eng::GameObject* musicPlayer(eng::Engine& e);

}  // namespace content
