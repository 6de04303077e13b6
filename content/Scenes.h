#pragma once
// The three scenes and the pieces they share.

#include "content/Content.h"
#include "content/Widgets.h"
#include "platform/Engine.h"
#include "shell/KeyboardPlay.h"

class GeneralFunctions;

namespace content {

void buildHomeScene(eng::Engine& e, const Settings& settings);
void buildLevelSelectScene(eng::Engine& e, const Settings& settings);
void buildGameScene(eng::Engine& e, const Settings& settings);

// Every scene with buttons holds one object of handlers, created first.
GeneralFunctions* generalFunctions(eng::Engine& e, const Settings& settings);
// The main camera, which keeps the scene's world in view on any screen shape.
eng::GameObject* mainCamera(eng::Engine& e);
// The music object with the menu and game tracks; only the first one made survives.
eng::GameObject* musicPlayer(eng::Engine& e);
// The settings panel, hidden when the scene opens, and a button that shows it.
eng::GameObject* settingsPanel(eng::Engine& e);
eng::GameObject* settingsButton(eng::Engine& e, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size,
                                ButtonStyle style);
// The home screen's round button that opens the statistics panel: the panel is made the first
// time it opens in a scene (the web build fetches its code only then) and filled from the store
// as it stands each time.
eng::GameObject* statsButton(eng::Engine& e, eng::GameObject* parent, eng::Vec2 pos);
// Play by keys, with its cursor and focus ring; made last in a scene, so the rings draw on top.
KeyboardPlay* keyboardPlay(eng::Engine& e);

}  // namespace content
