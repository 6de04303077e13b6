#pragma once
// The drawn shapes ("#round", "#disc", ...) as small SVG documents at an exact pixel size, so they
// go through the same rasteriser as the art and come out white, to be tinted when drawn.

#include <memory>
#include <string>

#include "platform/DrawList.h"
#include "platform/sdl/SoftCanvas.h"

namespace eng::sdl {

struct ShapeParams {
    std::string shape;  // "#round", "#disc", "#ring", "#dots", "#glow", "#line", "#outline"
    int width = 1;      // pixels
    int height = 1;
    float cornerRadius = 0;  // "#round" and "#outline": a fraction of the shorter side
    int dots = 1;            // "#dots": how many along the longer side
    float strokePx = 2;      // "#ring" and "#outline": the line's width

    std::string key() const;  // identifies the picture for caching
};

// Shapes drawn without a picture ("#rect", a plain fill) or unknown names give an empty string.
std::string shapeSvg(const ShapeParams& p);
// The shapes whose edges are arcs and straight lines ("#round", "#line", "#disc", "#dots"),
// worked out pixel by pixel from their outline instead of through the SVG rasteriser: a panel the
// size of the screen is mostly rows of opaque white, filled without a look at each pixel. The
// same picture as the rasteriser's within its antialiasing. Null for any other shape.
std::unique_ptr<soft::Picture> shapePicture(const ShapeParams& p);
// The same shape in white with straight alpha, ARGB8888, for a texture. Null for any other shape.
SurfacePtr shapeSurface(const ShapeParams& p);
using eng::dotCount;
using eng::isShapeName;
using eng::kDotSpacing;

}  // namespace eng::sdl
