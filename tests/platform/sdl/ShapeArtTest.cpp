// The shapes worked out from their outlines come out as the SVG rasteriser draws them, within its
// antialiasing, and their rows' notes (what shows, what is opaque white) hold for every pixel.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sdl/ShapeArt.h"
#include "platform/sdl/SoftCanvas.h"

using namespace eng::sdl;

namespace {

uint32_t pixel(const soft::Picture& p, int x, int y) { return p.at(x, y); }

std::unique_ptr<soft::Picture> rasterised(const ShapeParams& p) {
    const std::string svg = shapeSvg(p);
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SurfacePtr s(IMG_LoadSizedSVG_RW(rw, p.width, p.height));
    SDL_RWclose(rw);
    return soft::prepare(std::move(s));
}

ShapeParams shape(const char* name, int w, int h, float corner = 0, int dots = 1) {
    ShapeParams p;
    p.shape = name;
    p.width = w;
    p.height = h;
    p.cornerRadius = corner;
    p.dots = dots;
    return p;
}

class ShapeArtTest : public ::testing::TestWithParam<ShapeParams> {};

}  // namespace

TEST_P(ShapeArtTest, LooksAsTheRasteriserDrawsItAndItsRowNotesHold) {
    const ShapeParams& p = GetParam();
    auto ours = shapePicture(p);
    auto theirs = rasterised(p);
    ASSERT_TRUE(ours);
    ASSERT_TRUE(theirs);
    ASSERT_EQ(ours->width(), theirs->width());
    ASSERT_EQ(ours->height(), theirs->height());
    long total = 0;
    int worst = 0;
    for (int y = 0; y < ours->height(); ++y) {
        const soft::Picture::Row& r = ours->rows[static_cast<size_t>(y)];
        for (int x = 0; x < ours->width(); ++x) {
            const uint32_t a = pixel(*ours, x, y), b = pixel(*theirs, x, y);
            // Premultiplied white: every channel is the alpha.
            ASSERT_EQ(a, (a >> 24) * 0x01010101u) << x << "," << y;
            if (x < r.begin || x >= r.end) {
                ASSERT_EQ(a, 0u) << x << "," << y;
            }
            if (x >= r.whiteBegin && x < r.whiteEnd) continue;  // opaque white, never read
            const int d = std::abs(static_cast<int>(a >> 24) - static_cast<int>(b >> 24));
            worst = std::max(worst, d);
            total += d;
        }
    }
    // For a texture, every pixel is written: white where the picture notes opaque white.
    SurfacePtr texture = shapeSurface(p);
    ASSERT_TRUE(texture);
    for (int y = 0; y < ours->height(); ++y) {
        const soft::Picture::Row& r = ours->rows[static_cast<size_t>(y)];
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(texture->pixels) + y * texture->pitch);
        for (int x = r.whiteBegin; x < r.whiteEnd; ++x) ASSERT_EQ(row[x], 0xffffffffu) << x << "," << y;
    }
    // Edges antialiased a little differently (the rasteriser's circles are curves close to
    // circles, sampled more coarsely), nothing else: under 1 % on the average pixel.
    EXPECT_LE(worst, 48);
    EXPECT_LE(static_cast<double>(total) / (ours->width() * ours->height()), 2.5);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeArtTest,
                         ::testing::Values(shape("#round", 1158, 912, 0.06f), shape("#round", 90, 40, 0.5f),
                                           shape("#round", 33, 47, 0.2f), shape("#round", 20, 20, 0),
                                           shape("#line", 300, 9), shape("#line", 7, 120), shape("#disc", 115, 115),
                                           shape("#disc", 60, 24), shape("#dots", 741, 7, 0, 35),
                                           shape("#dots", 7, 493, 0, 24)));
