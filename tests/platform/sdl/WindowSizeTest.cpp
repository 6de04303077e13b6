// The desktop window opened without a size of its own: the most it may be, at its shape, fitted to
// the screen's usable area.

#include <gtest/gtest.h>

#include "platform/sdl/SdlBackend.h"

namespace {

using Size = eng::sdl::SdlBackend::Size;

TEST(WindowSizeTest, TheWindowKeepsItsShapeAndFitsTheScreensUsableArea) {
    struct Case {
        Size area, window;
    };
    const Case cases[] = {
        {{1920, 1050}, {1500, 1000}},  // room to spare: never larger than asked
        {{3840, 2110}, {1500, 1000}},
        {{1280, 770}, {1155, 770}},    // a laptop's 1280x800 less its panel: the height decides
        {{1366, 728}, {1092, 728}},
        {{1024, 768}, {1024, 682}},    // the width decides
        {{1080, 1860}, {1080, 720}},   // a screen stood upright
        {{1500, 1000}, {1500, 1000}},  // exactly
    };
    for (const Case& c : cases) {
        const Size got = eng::sdl::SdlBackend::fitted({1500, 1000}, c.area);
        EXPECT_EQ(got, c.window) << c.area.width << "x" << c.area.height;
        EXPECT_NEAR(static_cast<double>(got.width) / got.height, 1.5, 0.005);
    }
}

}  // namespace
