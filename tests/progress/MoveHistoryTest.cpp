// Undo and redo on the real "GameScene": steps are accepted taps, the power rule does the rest.

#include "tests/support/SceneFixture.h"
#include "circuit/HintGiver.h"
#include "platform/Ui.h"
#include "progress/MoveHistory.h"
#include "state/PlayerSettings.h"

namespace {

class MoveHistoryTest : public SceneTest {
protected:
    void open(int level) {
        openLevel(level);
        game.runFrames(1);
        if (level == 1) dismissHelp();
    }
    eng::UIButton& button(const std::string& name) const {
        return *game.engine.find(name)->getComponent<eng::UIButton>();
    }
    bool enabled(const std::string& name) const {
        const eng::UIButton& b = button(name);
        EXPECT_EQ(b.interactable, b.visual != eng::UIButton::Visual::Disabled) << name << " is drawn as it acts";
        return b.interactable;
    }
    void press(const std::string& name, int frames = 10) {
        ASSERT_TRUE(game.pressButton(name)) << name;
        game.runFrames(frames);
    }
    // What stands between the player and the board: the pause panel, the pause flag alone (as a key
    // or another screen may set it), or the level-failed popup.
    enum class Cover { PausePanel, PauseFlag, OutOfTime };
    void cover(Cover c, bool on) {
        switch (c) {
            case Cover::PausePanel: press(on ? "PauseBtn" : "ResumeBtn", 30); break;
            case Cover::PauseFlag: GameManager::isGamePaused = on; break;
            case Cover::OutOfTime: game.runSeconds(on ? 362 : 0); ASSERT_TRUE(popup("LevelFailPopUp").isShown()); break;
        }
    }
    std::vector<int> strands() const {
        std::vector<int> out;
        for (eng::GameObject* c : board().cableList) out.push_back(c->getComponent<Cable>()->cableSize);
        return out;
    }
};

TEST_F(MoveHistoryTest, UndoDarkensALitChainThroughItsOwnFramesAndRedoLightsItAgain) {
    open(1);
    // The battery feeds 63 (3) through cable 1, and 63 feeds 23 (2) through cable 7.
    taps({7, 7, 1}, 5);
    game.runFrames(10);
    ASSERT_TRUE(node("63").isLightOn);
    ASSERT_TRUE(node("23").isLightOn);
    const size_t chimes = game.backend.soundCount("chime");
    const int32_t seconds = Timer::totalSeconds;
    ASSERT_TRUE(Timer::isTimerStarted);

    press("UndoBtn", 0);
    EXPECT_EQ(cable(1).cableSize, 0);
    EXPECT_TRUE(node("63").isLightOn);  // nothing changes before the pieces' own frames
    game.runFrames(1);
    EXPECT_TRUE(node("23").isLightOn);  // the dark spreads a frame at a time
    game.runFrames(5);
    EXPECT_FALSE(node("63").isLightOn);
    EXPECT_FALSE(node("23").isLightOn);
    EXPECT_EQ(game.backend.soundCount("undo"), 1u);

    press("RedoBtn");
    EXPECT_EQ(cable(1).cableSize, 1);
    EXPECT_TRUE(node("63").isLightOn);
    EXPECT_TRUE(node("23").isLightOn);
    EXPECT_EQ(game.backend.soundCount("chime"), chimes + 2);  // both light again, as in play
    // The clock is neither started, stopped nor changed by either.
    EXPECT_TRUE(Timer::isTimerStarted);
    EXPECT_EQ(Timer::totalSeconds, seconds);
}

TEST_F(MoveHistoryTest, UndoGoesBackAsFarAsTheBoardOpenedAndANewTapEndsRedo) {
    open(2);
    EXPECT_FALSE(enabled("UndoBtn"));
    EXPECT_FALSE(enabled("RedoBtn"));
    const std::vector<int> fresh = strands();
    taps({1, 1, 2});
    const std::vector<int> played = strands();
    EXPECT_TRUE(enabled("UndoBtn"));
    for (int i = 0; i < 5; ++i) press("UndoBtn", 1);  // two presses more than there are steps
    EXPECT_EQ(strands(), fresh);
    EXPECT_FALSE(enabled("UndoBtn"));
    EXPECT_TRUE(enabled("RedoBtn"));
    for (int i = 0; i < 3; ++i) press("RedoBtn", 1);
    EXPECT_EQ(strands(), played);
    press("UndoBtn", 1);
    taps({3});
    EXPECT_FALSE(enabled("RedoBtn"));
    press("RedoBtn", 1);
    EXPECT_EQ(cable(2).cableSize, 0);
    EXPECT_EQ(cable(3).cableSize, 1);
}

TEST_F(MoveHistoryTest, ARefusedTapIsNoStepAndAHintsTapIsOne) {
    open(6);
    // Cables 10 and 12 cross: with 12 laid, a tap on 10 is refused.
    taps({12, 10});
    EXPECT_EQ(cable(10).cableSize, 0);
    press("UndoBtn");
    EXPECT_EQ(cable(12).cableSize, 0);
    EXPECT_FALSE(enabled("UndoBtn"));

    const std::vector<int> before = strands();
    press("HintBtn");
    ASSERT_NE(strands(), before);
    press("UndoBtn");
    EXPECT_EQ(strands(), before);
    EXPECT_EQ(text("HintCountLbl"), "Hints used: 1");  // the hint was used all the same
    press("RedoBtn");
    EXPECT_NE(strands(), before);
}

TEST_F(MoveHistoryTest, NothingMovesWhilePausedOrUnderAPopup) {
    // A level each: a board left behind would be offered back on its level.
    for (auto [c, level] : {std::pair{Cover::PausePanel, 2}, {Cover::PauseFlag, 3}, {Cover::OutOfTime, 4}}) {
        open(level);
        taps({1, 1});
        press("UndoBtn", 1);
        cover(c, true);
        MoveHistory* history = MoveHistory::inScene();
        ASSERT_NE(history, nullptr);
        EXPECT_FALSE(history->undo()) << static_cast<int>(c);
        EXPECT_FALSE(history->redo()) << static_cast<int>(c);
        EXPECT_EQ(cable(1).cableSize, 1) << static_cast<int>(c);
        if (c == Cover::OutOfTime) continue;  // the level is over for good
        cover(c, false);
        EXPECT_TRUE(history->redo()) << static_cast<int>(c);
        EXPECT_EQ(cable(1).cableSize, 2) << static_cast<int>(c);
    }
}

TEST_F(MoveHistoryTest, UndoAndRedoClickOnlyWithEffectsHeard) {
    struct Case {
        bool sound, effects;
        size_t clicks;
        int level;  // a level each: a board left behind would be offered back on its level
    };
    for (Case c : {Case{true, true, 1, 2}, Case{true, false, 0, 3}, Case{false, true, 0, 4}}) {
        GameManager::setSoundOn(c.sound);
        PlayerSettings::set(PlayerSettings::Switch::Effects, c.effects);
        open(c.level);
        taps({1});
        game.backend.sounds.clear();
        press("UndoBtn", 1);
        press("RedoBtn", 1);
        EXPECT_EQ(game.backend.soundCount("undo"), c.clicks) << c.sound << c.effects;
        EXPECT_EQ(game.backend.soundCount("cable"), c.clicks) << c.sound << c.effects;
    }
}

TEST_F(MoveHistoryTest, RestartClearsUndoAndRedo) {
    open(2);
    taps({1, 2});
    press("UndoBtn");
    press("PauseBtn", 30);
    press("RestartBtn", 40);
    EXPECT_FALSE(enabled("UndoBtn"));
    EXPECT_FALSE(enabled("RedoBtn"));
    EXPECT_FALSE(popup("ResumePopUp").isShown());  // a restart starts fresh, with nothing to continue
}

}  // namespace
