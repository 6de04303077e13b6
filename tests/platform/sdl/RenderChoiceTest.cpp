// Which renderer the window gets: accelerated where a GPU is, software without one or for pictures,
// and GLOWGRID_RENDERER forcing either.

#include <gtest/gtest.h>

#include "platform/sdl/RenderChoice.h"

using eng::sdl::RenderChoice;

namespace {

// Runs a table of machine facts through RenderChoice::decide and checks two results: software or
// not, and whether a problem is reported. facts() builds each row's input, with defaults so that a
// row spells out just what sets it apart. The rows also fix precedence: a picture stays in
// software even when "gpu" is asked for, while "gpu" alone wins over a missing device.
struct Case {
    const char* what;
    RenderChoice::Facts facts;
    bool software;
    bool problem;
};

RenderChoice::Facts facts(bool gpu, std::string asked = {}, bool picture = false, bool windowless = false,
                          bool sdlNamed = false) {
    RenderChoice::Facts f;
    f.graphicsDevice = gpu;
    f.asked = std::move(asked);
    f.pictureOnly = picture;
    f.windowless = windowless;
    f.sdlDriverNamed = sdlNamed;
    return f;
}

}  // namespace

TEST(RenderChoiceTest, EachMachineGetsItsPath) {
    const Case cases[] = {
        {"a GPU", facts(true), false, false},
        {"no GPU", facts(false), true, false},
        {"a picture only", facts(true, "", true), true, false},
        {"the offscreen driver", facts(true, "", false, true), true, false},
        {"software asked on a GPU", facts(true, "software"), true, false},
        {"gpu asked without a device", facts(false, "gpu"), false, false},
        {"gpu asked for a picture", facts(false, "gpu", true), true, false},
        {"SDL_RENDER_DRIVER without a device", facts(false, "", false, false, true), false, false},
        {"auto without a device", facts(false, "auto"), true, false},
        {"an unknown word on a GPU", facts(true, "fast"), false, true},
        {"an unknown word without one", facts(false, "fast"), true, true},
    };
    for (const Case& c : cases) {
        RenderChoice choice = RenderChoice::decide(c.facts);
        EXPECT_EQ(choice.software, c.software) << c.what;
        // An unknown word is reported but otherwise decided as if nothing had been asked: "fast"
        // gives acceleration with a device and software without one.
        EXPECT_EQ(!choice.problem.empty(), c.problem) << c.what << ": " << choice.problem;
    }
}

TEST(RenderChoiceTest, AnUnknownWordIsNamedInOneLine) {
    RenderChoice choice = RenderChoice::decide(facts(true, "vulkan"));
    // The word must come back in quotes, so the reader sees which setting was not understood.
    EXPECT_NE(choice.problem.find("'vulkan'"), std::string::npos);
    EXPECT_EQ(choice.problem.find('\n'), std::string::npos);
}
