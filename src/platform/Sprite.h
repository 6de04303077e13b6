#pragma once
// What the world layer draws: sprites and text in the board's plane.

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

// Draw order within the world: lower layers first; within a layer, farther z first.
class SpriteRenderer : public Behaviour<SpriteRenderer> {
public:
    // An art name (content/art/NAME.svg) or a shape drawn by the backend: "#rect", "#round" (rounded
    // rect, cornerRadius), "#disc", "#ring", "#dots" (a dotted line along the length), "#glow" (a soft
    // round light fading out to its edge), "#line" (a bar with round ends).
    std::string sprite;
    Color color = Color::white();
    Vec2 size{1, 1};  // in the object's own space, centred on it
    int layer = 0;
    float cornerRadius = 0;    // for "#round" and "#outline", as a fraction of the shorter side
    float stroke = 0;          // the line of "#ring" and "#outline" in the object's own units; 0: a thin one
    bool keepUpright = false;  // stands as it would on an unturned camera (art lit from above)
};

class WorldText : public Behaviour<WorldText> {
public:
    std::string text;
    Color color = Color::white();
    float size = 0.5f;  // glyph height in board units
    bool bold = false;
    int layer = 10;
    bool keepUpright = false;  // reads upright however the camera is turned
};

}  // namespace eng
