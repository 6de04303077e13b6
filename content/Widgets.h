#pragma once
// Building blocks for authoring the screens: labels, buttons, cards and popups. Names and texts
// come as C strings: a call passes a literal's address, not a string made and dropped around it.

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Ui.h"

namespace content {

enum class ButtonStyle { Primary, Secondary, Round };

// A UI piece: a box on the canvas, relative to its parent.
eng::GameObject* uiObject(eng::Engine& e, const char* name, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size);
eng::UIText* label(eng::Engine& e, const char* name, eng::GameObject* parent, eng::Vec2 pos, const char* text,
                   float size, eng::Color color, bool bold = false);
eng::UIImage* image(eng::Engine& e, const char* name, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size,
                    const char* sprite, eng::Color color);
// A button with a caption (Primary, Secondary) or an icon (Round); `onPress` runs on a tap release.
eng::GameObject* button(eng::Engine& e, const char* name, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size,
                        ButtonStyle style, const char* captionOrIcon, eng::Callback<void()> onPress);
// A popup: a card that slides in from above, hidden when the scene opens. On an upright screen it
// stands scaled to the screen's width unless given a place of its own.
eng::GameObject* popup(eng::Engine& e, const char* name, eng::Vec2 size, const char* title);

// A piece's place on an upright screen (its sideways place is the one it was authored at).
eng::UprightPlacement* upright(eng::GameObject* piece, eng::Vec2 pos, float scale = 1);
// The same for a piece found by name; a scene without it is left as it is.
eng::UprightPlacement* upright(eng::Engine& e, const char* name, eng::Vec2 pos, float scale = 1);
// Named pieces' places on an upright screen, a table for a whole screen; missing ones are skipped.
struct UprightSpot {
    const char* name;
    eng::Vec2 pos;
    float scale = 1;
    eng::Vec2 size{};  // the box upright; zero keeps the sideways one
};
void upright(eng::Engine& e, std::initializer_list<UprightSpot> spots);
// A piece shown only on one kind of screen: authored hidden when it is for upright screens only.
void onlyUpright(eng::GameObject* piece);
void onlySideways(eng::GameObject* piece);

}  // namespace content
