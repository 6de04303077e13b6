// Fitting objects to the screen's shape at creation, against the 1.5 aspect ratio of the layout.

#include <gtest/gtest.h>

#include <ostream>

#include "platform/Camera.h"
#include "platform/Headless.h"
#include "platform/Ui.h"
#include "shell/ScaleRepositionSeript.h"
#include "state/GameManager.h"
#include "state/Timer.h"
#include "state/ProgramStart.h"

namespace {

// Loads a small scene at a chosen screen aspect and checks how ScaleRepositionSeript changes an
// object's scale and position, using the aspect divided by 1.5 as its factor. The first suite
// tries the flags on sideways screens, right after loading. The second adds an UprightPlacement to
// the piece and turns the screen while the scene is live, so the fit and the upright place
// alternate on one transform.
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
    // Set before loading, because the fit is worked out from the aspect as the object is created.
    game.backend.screenAspect = c.aspect;
    eng::GameObject* fitted = nullptr;
    game.engine.registerScene("S", [&](eng::Engine& e) {
        auto* cam = e.createObject("Main Camera");
        cam->tag = "MainCamera";
        cam->addComponent<eng::Camera>();
        auto* panel = e.createObject("Panel");
        panel->transform.localPosition = {1, 0, 0};
        fitted = e.createObject("Fitted", panel);
        // The parent stands at x = 1, so world x = 3 is local x = 2. At aspect 2 the factor is 4/3
        // and world x becomes 4; scaling the local x instead would end at about 3.67.
        fitted->transform.setPosition(c.position);
        auto* fit = fitted->addComponent<ScaleRepositionSeript>();
        fit->isXScalable = c.scaleX;
        fit->isRepositionable = c.reposition;
        fit->isYScalable = c.scaleY;
    });
    game.engine.loadSceneNow("S");

    // Expected in every case, also in the last one, where neither of the x flags makes use of it.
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

// At 1.5 the factor is 1 and nothing moves. Below that the layout shrinks: 1.2 / 1.5 = 0.8 takes x
// from 5 to 4. Scale and position along y and z come out unchanged throughout, also with
// isYScalable set.
INSTANTIATE_TEST_SUITE_P(
    Screens, AspectFitting,
    ::testing::Values(FitCase{1.5f, true, true, true, {3, 2, 0}, {1, 1, 1}, {3, 2, 0}},
                      FitCase{2.0f, true, true, false, {3, 2, 0}, {1.3333334f, 1, 1}, {4, 2, 0}},
                      FitCase{2.0f, true, false, false, {3, 2, 0}, {1.3333334f, 1, 1}, {3, 2, 0}},
                      FitCase{1.2f, false, true, false, {5, 1, 0}, {1, 1, 1}, {4, 1, 0}},
                      FitCase{2.0f, false, false, true, {3, 2, 0}, {1, 1, 1}, {3, 2, 0}}));

}  // namespace

namespace {

// A fitted piece with a place of its own on upright screens is fitted to the first sideways screen
// it meets, and keeps that fit from then on, as a piece created sideways keeps its creation's fit.
class FitAndTurn : public ::testing::Test {
protected:
    void SetUp() override { state::resetAtProgramStart(); }
    eng::HeadlessGame game;
    eng::GameObject* piece = nullptr;
    // The aspect decides how the screen stands: 0.5 is upright, 1.2 and more is sideways. The
    // piece is authored at x = 6, so a fit at aspect 2 puts it at 6 * 4/3 = 8.
    void open(float aspect) {
        game.backend.screenAspect = aspect;
        game.engine.registerScene("S", [this](eng::Engine& e) {
            auto* cam = e.createObject("Main Camera");
            cam->tag = "MainCamera";
            cam->addComponent<eng::Camera>();
            piece = e.createObject("Panel");
            piece->transform.localPosition = {6, 1, 0};
            auto* fit = piece->addComponent<ScaleRepositionSeript>();
            fit->isXScalable = true;
            fit->isRepositionable = true;
            piece->addComponent<eng::UprightPlacement>()->position = {0, -4};
        });
        game.engine.loadSceneNow("S");
    }
    // Changes the aspect of the live scene without reloading; a frame has to run before the piece
    // responds.
    void turn(float aspect) {
        game.backend.screenAspect = aspect;
        game.runFrames(1);
    }
    eng::Vec3 at() const { return piece->transform.localPosition; }
    float scaleX() const { return piece->transform.localScale.x; }
};

TEST_F(FitAndTurn, CreatedUprightItIsFittedWhenTheScreenFirstStandsSideways) {
    open(0.5f);
    EXPECT_EQ(at(), (eng::Vec3{0, -4, 0}));
    // No fit has been made yet, so the factor still holds 1 and not 0.5 / 1.5.
    EXPECT_FLOAT_EQ(piece->getComponent<ScaleRepositionSeript>()->scaleFactor, 1);
    turn(2.0f);
    EXPECT_FLOAT_EQ(at().x, 8);
    EXPECT_FLOAT_EQ(scaleX(), 1.3333334f);
    turn(0.5f);
    EXPECT_EQ(at(), (eng::Vec3{0, -4, 0}));
    // The upright screen takes the stretch off again as well as the position; the next sideways
    // turn has to bring both back.
    EXPECT_FLOAT_EQ(scaleX(), 1);
    turn(1.2f);  // back sideways on another shape: the one fit stands
    // A new fit at 1.2 would give 6 * 0.8 = 4.8, and a second one on top of the first 8 * 0.8 =
    // 6.4.
    EXPECT_FLOAT_EQ(at().x, 8);
    EXPECT_FLOAT_EQ(scaleX(), 1.3333334f);
}

TEST_F(FitAndTurn, CreatedSidewaysItKeepsItsCreationFitThroughTurns) {
    open(2.0f);
    EXPECT_FLOAT_EQ(at().x, 8);
    turn(0.5f);
    EXPECT_EQ(at(), (eng::Vec3{0, -4, 0}));
    turn(1.5f);
    // At aspect 1.5 a new fit would have factor 1 and leave x at 6, so 8 proves that the one made
    // at creation was kept.
    EXPECT_FLOAT_EQ(at().x, 8);
    EXPECT_FLOAT_EQ(scaleX(), 1.3333334f);
    EXPECT_FLOAT_EQ(piece->getComponent<ScaleRepositionSeript>()->scaleFactor, 2.0f / 1.5f);
}

}  // namespace
