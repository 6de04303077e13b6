#pragma once
// What one frame shows, read from the scene in drawing order, for any backend to draw: the world's
// sprites and texts under the main camera, then the UI in its draw order, with a dimmed backdrop
// under each popup that takes the screen. A backend compares two lists' hashes to know whether
// anything on the screen changed at all.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace eng {

class Engine;

// The main camera's view onto a screen of so many pixels, and the UI canvas on the same screen.
struct View {
    Vec2 centre{};
    float halfHeight = 5, halfWidth = 5;
    float roll = 0;                 // the world turned clockwise on the screen, in degrees
    float pixelsPerUnit = 1;        // board units
    float canvasPixelsPerUnit = 1;  // canvas units: the screen is always the same number high
    int width = 1, height = 1;

    static View of(int width, int height);  // from the main camera, or a default one
    Vec2 toPixels(Vec2 world) const;
    Vec2 canvasToPixels(Vec2 canvas) const;
    Vec2 toCanvas(float px, float py) const;
};

// Names starting with '#' are shapes the backend draws itself rather than art files.
bool isShapeName(const std::string& name);

// A dotted guide keeps its spacing in board units however far it is stretched.
inline constexpr float kDotSpacing = 0.22f;
int dotCount(float lengthUnits);

struct DrawList {
    struct Item {
        enum class Kind : uint8_t { Picture, Fill, Text };
        Kind kind = Kind::Fill;
        std::string name;      // art or shape name; the string for text
        float cx = 0, cy = 0;  // centre, in pixels, y down
        float w = 0, h = 0;    // unturned size in pixels; text: the box width and the em size
        float angle = 0;       // degrees clockwise on the screen
        bool flip = false;     // mirrored across its own x axis
        Color color{};         // in whole steps of 1/255, as the screen shows them
        float corner = 0;      // "#round" and "#outline"
        int dots = 0;          // "#dots"
        float stroke = 0;      // "#ring" and "#outline"
        bool bold = false;
        int align = 0;  // text: -1 left, 0 centre, 1 right within the box
    };

    std::vector<Item> items;
    Color background{0, 0, 0, 1};
    int width = 0, height = 0;
    uint64_t hash = 0;

    // `pressed` is the button under a finger that is down, drawn pressed until it lifts (0: none).
    static DrawList collect(const Engine& engine, int width, int height, uint64_t pressed = 0);
};

// A colour channel as the screen's 8 bits hold it.
uint8_t channelByte(float v);

}  // namespace eng
