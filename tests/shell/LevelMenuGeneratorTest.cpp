// The level-select screen as it opens: every button numbered, those past the stored progress
// locked and shown disabled.

#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <cstdint>
#include <optional>
#include <string>

#include "levels/LevelCatalogue.h"
#include "platform/Camera.h"
#include "platform/Headless.h"
#include "platform/Ui.h"
#include "shell/GeneralFunctions.h"
#include "shell/LevelMenuGenerator.h"
#include "state/GameManager.h"
#include "state/Timer.h"
#include "state/ProgramStart.h"

namespace {

// Builds the level-select screen with one button per level, lets the generator prepare it as the
// scene is created, and checks labels, locks and stored progress. A second test presses a locked
// and an unlocked button and watches whether the game scene opens. A button plays the number in
// its label, so the generator's numbering and the parsing in GeneralFunctions are tried together.
// The store must be filled before the scene is loaded, since opening decides the locks.
class LevelMenuGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        state::resetAtProgramStart();
        game.engine.registerScene("LevelSelectScene", [this](eng::Engine& e) { buildLevelSelect(e); });
        game.engine.registerScene("GameScene", [this](eng::Engine& e) {
            ++gameOpened;
            e.createObject("GeneralFunctions")->addComponent<GeneralFunctions>();
        });
    }

    // The generator stands first: the buttons it prepares all exist by the time creation runs.
    // Each button is bound, as authored, to play the level its own label names.
    void buildLevelSelect(eng::Engine& e) {
        e.createObject("Menu")->addComponent<LevelMenuGenerator>();
        auto* cam = e.createObject("Main Camera");
        cam->tag = "MainCamera";
        cam->addComponent<eng::Camera>();
        auto* gf = e.createObject("GeneralFunctions")->addComponent<GeneralFunctions>();
        for (int i = 1; i <= levels::kLevelCount; ++i) {
            auto* o = e.createObject(std::to_string(i));
            // Ten to a row, 1.2 apart: button 1 stands at (-6, 3), button 10 at (4.8, 3), and
            // button 11 starts the next row at (-6, 1.8).
            o->transform.localPosition = {-6.0f + 1.2f * ((i - 1) % 10), 3.0f - 1.2f * ((i - 1) / 10), 0};
            o->addComponent<eng::UIRect>();
            auto* label = e.createObject("Text", o)->addComponent<eng::UIText>();
            // The placeholder is no number, so a label that the generator skipped fails the check
            // and could not open a level either.
            label->text.assign(1, '?');  // not = "?": GCC 12 at -O3 warns falsely of an overlap
            o->addComponent<eng::UIButton>()->onClick.push_back([gf, label] { gf->playThisLevel(label->text); });
        }
    }

    eng::UIButton& button(int i) { return *game.engine.find(std::to_string(i))->getComponent<eng::UIButton>(); }
    // child(0) is the Text object, the one child each button is built with.
    const std::string& label(int i) {
        return game.engine.find(std::to_string(i))->child(0)->getComponent<eng::UIText>()->text;
    }

    eng::HeadlessGame game;
    std::map<std::string, int>& store = game.backend.memory.values;
    int gameOpened = 0;
};

struct ProgressCase {
    std::optional<int> stored;  // none: a fresh store
    int unlocked;               // buttons 1..unlocked stay enabled
    int storedAfter;
};
void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing");
}

class LevelSelectOpening : public LevelMenuGeneratorTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(LevelSelectOpening, NumbersEveryButtonAndLocksThosePastTheProgress) {
    const ProgressCase c = GetParam();
    // The fresh case leaves the store empty; the others set isFirstRun so that opening does not
    // count as a first start.
    if (c.stored) store = {{"isFirstRun", 1}, {"maxUnlockedLevelNo", *c.stored}};
    game.engine.loadSceneNow("LevelSelectScene");

    for (int i = 1; i <= levels::kLevelCount; ++i) {
        SCOPED_TRACE("button " + std::to_string(i));
        EXPECT_EQ(label(i), std::to_string(i));
        const bool locked = i > c.unlocked;
        EXPECT_EQ(button(i).interactable, !locked);
        EXPECT_EQ(button(i).visual, locked ? eng::UIButton::Visual::Disabled : eng::UIButton::Visual::Normal);
    }
    EXPECT_EQ(store.at("maxUnlockedLevelNo"), c.storedAfter);
}

// 64 enables the 50 buttons there are and stays 64 in the store, while 0 and the negative numbers
// are raised to 1 there, so level 1 is always open.
INSTANTIATE_TEST_SUITE_P(Progress, LevelSelectOpening,
                         ::testing::Values(ProgressCase{std::nullopt, 1, 1}, ProgressCase{1, 1, 1},
                                           ProgressCase{12, 12, 12}, ProgressCase{50, 50, 50},
                                           ProgressCase{64, 50, 64}, ProgressCase{0, 1, 1},
                                           ProgressCase{-5, 1, 1}, ProgressCase{INT32_MIN, 1, 1}));

TEST_F(LevelMenuGeneratorTest, AnUnlockedButtonPlaysItsLevelAndALockedOneDoesNothing) {
    store = {{"isFirstRun", 1}, {"maxUnlockedLevelNo", 12}};
    game.engine.loadSceneNow("LevelSelectScene");

    // The press itself succeeds on a locked button. The refusal shows in what follows: 0.6 s
    // outlasts the half-second scene change, yet no game opens and the level keeps its starting
    // value of 1.
    ASSERT_TRUE(game.pressButton("13"));
    game.runSeconds(0.6);
    EXPECT_EQ(gameOpened, 0);
    EXPECT_EQ(GameManager::levelNo, 1);

    ASSERT_TRUE(game.pressButton("12"));
    game.runSeconds(0.6);
    EXPECT_EQ(gameOpened, 1);
    EXPECT_EQ(GameManager::levelNo, 12);
}

}  // namespace
