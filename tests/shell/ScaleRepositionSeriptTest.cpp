// Fitting objects to the screen's shape at creation, against the 1.5 aspect ratio of the layout.

#include <gtest/gtest.h>

#include <ostream>

#include "platform/Camera.h"
#include "platform/Headless.h"
#include "shell/ScaleRepositionSeript.h"
#include "state/GameManager.h"
#include "state/Timer.h"
#include "state/ProgramStart.h"

namespace {

struct FitCase {
    float aspect;
    bool scaleX, reposition, scaleY;
    eng::Vec3 position;  // world
    eng::Vec3 expectedScale, expectedPosition;
};
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << "aspect " << c.aspect << (c.scaleX ? ", scale x" : "") << (c.reposition ? ", reposition" : "")
        << (c.scaleY ? ", scale y" : "");
}

class AspectFitting : public ::testing::TestWithParam<FitCase> {
protected:
    void SetUp() override {
        state::resetAtProgramStart();
    }
    eng::HeadlessGame game;
};

// An object under a moved parent, so that the position is seen to scale about the world's origin.
TEST_P(AspectFitting, StretchesAndMovesAlongXByTheAspectOverOnePointFive) {
    const FitCase c = GetParam();
    game.backend.screenAspect = c.aspect;
    eng::GameObject* fitted = nullptr;
    game.engine.registerScene("S", [&](eng::Engine& e) {
        auto* cam = e.createObject("Main Camera");
        cam->tag = "MainCamera";
        cam->addComponent<eng::Camera>();
        auto* panel = e.createObject("Panel");
        panel->transform.localPosition = {1, 0, 0};
        fitted = e.createObject("Fitted", panel);
        fitted->transform.setPosition(c.position);
        auto* fit = fitted->addComponent<ScaleRepositionSeript>();
        fit->isXScalable = c.scaleX;
        fit->isRepositionable = c.reposition;
        fit->isYScalable = c.scaleY;
    });
    game.engine.loadSceneNow("S");

    EXPECT_FLOAT_EQ(fitted->getComponent<ScaleRepositionSeript>()->scaleFactor, c.aspect / 1.5f);
    const eng::Vec3 s = fitted->transform.localScale;
    const eng::Vec3 p = fitted->transform.position();
    EXPECT_FLOAT_EQ(s.x, c.expectedScale.x);
    EXPECT_FLOAT_EQ(s.y, c.expectedScale.y);
    EXPECT_FLOAT_EQ(s.z, c.expectedScale.z);
    EXPECT_FLOAT_EQ(p.x, c.expectedPosition.x);
    EXPECT_FLOAT_EQ(p.y, c.expectedPosition.y);
    EXPECT_FLOAT_EQ(p.z, c.expectedPosition.z);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, AspectFitting,
    ::testing::Values(FitCase{1.5f, true, true, true, {3, 2, 0}, {1, 1, 1}, {3, 2, 0}},
                      FitCase{2.0f, true, true, false, {3, 2, 0}, {1.3333334f, 1, 1}, {4, 2, 0}},
                      FitCase{2.0f, true, false, false, {3, 2, 0}, {1.3333334f, 1, 1}, {3, 2, 0}},
                      FitCase{1.2f, false, true, false, {5, 1, 0}, {1, 1, 1}, {4, 1, 0}},
                      FitCase{2.0f, false, false, true, {3, 2, 0}, {1, 1, 1}, {3, 2, 0}}));

}  // namespace
