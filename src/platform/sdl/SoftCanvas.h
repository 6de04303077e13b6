#pragma once
// Drawing straight into a surface of 32-bit pixels, for SDL's software renderer, whose blended
// copies cost several nanoseconds a pixel. Pictures are kept premultiplied by their alpha and
// tinted as they are blended, a few pixels at a time in vector registers, so a change of colour
// never makes a new copy of a picture.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace eng::sdl::soft {

// Whether pictures can be drawn straight into this surface: 32 bits, red, green, blue from the
// top byte down (XRGB8888 or ARGB8888), as SDL's window surfaces are on the desktop.
bool canDrawInto(const SDL_Surface* surface);

// A picture ready to be drawn straight: ARGB8888 premultiplied by its alpha, and for each row the
// part that shows and its longest run of opaque white, which is drawn without being read at all:
// the insides of the shapes are most of their pixels.
struct Picture {
    struct Row {
        int begin = 0, end = 0;            // pixels before `begin` and from `end` on are transparent
        int whiteBegin = 0, whiteEnd = 0;  // opaque white, within begin..end; never read
    };
    struct Free {
        void operator()(void* p) const { std::free(p); }
    };
    std::unique_ptr<void, Free> memory;  // where the pixels lie, when they are no surface's own
    SurfacePtr pixels;   // null for a white picture, kept as its alpha alone
    SurfacePtr storage;  // where the pixels lie, when that is another surface's memory
    std::vector<Row> rows;
    // A white picture (every channel its alpha: the shapes, the text, most art) takes a byte a
    // pixel, a quarter of the memory, and is spread to four bytes a few pixels at a time as it is
    // drawn. Its rows lie `w` bytes apart in `memory`.
    const uint8_t* alpha = nullptr;
    int w = 0, h = 0;

    int width() const { return pixels ? pixels->w : w; }
    int height() const { return pixels ? pixels->h : h; }
    // The premultiplied ARGB pixel at (x, y), whichever way it is kept.
    uint32_t at(int x, int y) const;
    size_t bytes() const;
};

// An empty white picture of w x h, its alpha all clear: to be written row by row.
std::unique_ptr<Picture> whitePicture(int w, int h);

// The picture of any surface, which it takes; null if it cannot be converted.
std::unique_ptr<Picture> prepare(SurfacePtr surface);

// Blends a picture with its top-left corner at (x, y) onto `dst`, each channel scaled by `tint`
// (straight, not premultiplied), within dst's clip rectangle.
void draw(SDL_Surface* dst, const Picture& picture, int x, int y, SDL_Color tint);

// Fills a rectangle, blending when the colour is translucent; within dst's clip rectangle.
void fill(SDL_Surface* dst, const SDL_Rect& rect, SDL_Color color);

}  // namespace eng::sdl::soft
