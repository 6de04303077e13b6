// Play by keys on the real scenes: the cursor, the shortcuts, popups and menus.

#include <queue>
#include <set>

#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "shell/KeyboardPlay.h"
#include "tests/support/SceneFixture.h"

namespace {

// Plays the real scenes by named keys and checks where the focus went, which popup stands open and
// what became of the game's state. A key goes in through press, which also runs a frame, and its
// effect is read back from KeyboardPlay, the cursor, the focus ring or a popup. Waits by
// runSeconds let panels slide and scenes change before the next check. The last two tests press no
// keys and put points straight into KeyboardPlay::nearestInDirection, the rule for an arrow's next
// stop.
class KeyboardTest : public SceneTest {
protected:
    // Looked up on each call instead of kept, since a test may load one scene after another.
    // Nothing is checked for null, so the scene must hold a KeyboardPlay object.
    KeyboardPlay& keys() const { return *game.engine.find("KeyboardPlay")->getComponent<KeyboardPlay>(); }
    bool press(const std::string& key) {
        bool taken = game.key(key);
        game.runFrames(1);
        return taken;
    }
    bool cursorShown() const { return game.engine.find("KeyCursor")->getComponent<eng::SpriteRenderer>()->enabled; }
    bool focusRingShown() const { return game.engine.find("FocusRing")->getComponent<eng::UIImage>()->enabled; }
    std::string focusName() const { return keys().focus() ? keys().focus()->name : ""; }
    eng::Vec2 onScreen(eng::GameObject* o) const { return KeyboardPlay::screenPoint(o); }
    // The home screen, and the button there pressed by Tab and Enter: its panel slides in.
    void pressOnHome(const std::string& button, const std::string& panel) {
        game.engine.loadSceneNow("HomeScene");
        game.runFrames(1);
        press("Tab");
        for (int i = 0; i < 10 && focusName() != button; ++i) ASSERT_TRUE(press("Tab"));
        press("Enter");
        game.runSeconds(0.5);
        ASSERT_TRUE(popup(panel).isShown());
    }
    // Walks the cursor to the cable by arrows, each step the one that points most its way.
    void walkTo(int no) {
        eng::GameObject* target = cable(no).gameObject();
        for (int step = 0; step < 40 && keys().focus() != target; ++step) {
            // The step follows the longer part of the way left, with y growing upwards: (3, -2)
            // gives Right, (1, -2) gives Down, and a tie goes sideways. Something must already
            // have the focus here, as its screen point is asked for.
            eng::Vec2 d = onScreen(target) - onScreen(keys().focus());
            press(std::abs(d.x) >= std::abs(d.y) ? (d.x > 0 ? "Right" : "Left") : (d.y > 0 ? "Up" : "Down"));
        }
        ASSERT_EQ(keys().focus(), target) << "the arrows reach cable " << no;
    }
};

TEST_F(KeyboardTest, LevelOnePlayedByKeysAlone) {
    openLevel(1);
    game.runSeconds(0.5);
    EXPECT_FALSE(focusRingShown()) << "nothing shows before a key is used";
    // This Enter brings the focus into view without pressing the button; the second Enter closes
    // the help.
    ASSERT_TRUE(press("Enter"));  // the first key shows the focus on the help's button
    EXPECT_TRUE(focusRingShown());
    EXPECT_EQ(focusName(), "HelpOkBtn");
    ASSERT_TRUE(press("Enter"));
    game.runSeconds(0.5);
    ASSERT_FALSE(popup("HelpPopUp").blocksInput());

    ASSERT_TRUE(press("Right"));  // the cursor comes onto the board where it was last
    EXPECT_TRUE(cursorShown());
    for (int no : kLevel1Solution) {
        walkTo(no);
        ASSERT_TRUE(press("Space"));
        // The solution's last tap may already have brought up the popup, so either sign will do.
        EXPECT_TRUE(Timer::isTimerStarted || popup("LevelCompletePopUp").isShown())
            << "a key's tap starts the clock as a finger's does";
    }
    game.runFrames(10);
    ASSERT_TRUE(popup("LevelCompletePopUp").isShown());
    game.runSeconds(0.5);
    EXPECT_EQ(focusName(), "NextBtn") << "the popup that came takes the focus";
    ASSERT_TRUE(press("Enter"));
    game.runSeconds(0.6);
    EXPECT_EQ(GameManager::levelNo, 2);
}

TEST_F(KeyboardTest, ATouchHidesTheCursorAndTheNextKeyShowsItWhereItWas) {
    openLevel(2);
    game.runFrames(1);
    press("Right");
    press("Right");
    eng::GameObject* at = keys().focus();
    ASSERT_TRUE(cursorShown());
    tap(1);
    game.runFrames(1);
    EXPECT_FALSE(cursorShown());
    EXPECT_EQ(cable(1).cableSize, 1);
    press("Down");  // shows, does not move
    EXPECT_TRUE(cursorShown());
    EXPECT_EQ(keys().focus(), at);
}

TEST_F(KeyboardTest, ShortcutsPressTheButtonsOfTheirNames) {
    struct Case {
        const char* key;
        const char* popupAfter;  // shown after the key, or empty
    };
    openLevel(2);
    game.runFrames(1);
    // The rows run in order on one open level: a key opens the pause panel and the same key closes
    // it again. An empty popupAfter starts with its terminating zero, so the panel is then
    // expected away and the game unpaused.
    for (Case c : {Case{"P", "PausePanel"}, Case{"P", ""}, Case{"Escape", "PausePanel"}, Case{"Escape", ""}}) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(press(c.key));
        game.runSeconds(0.5);
        EXPECT_EQ(popup("PausePanel").isShown(), *c.popupAfter != 0);
        EXPECT_EQ(GameManager::isGamePaused, *c.popupAfter != 0);
        if (*c.popupAfter) {
            EXPECT_EQ(focusName(), "ResumeBtn") << "a shortcut's popup comes with the focus on it";
        }
    }
    ASSERT_TRUE(press("H"));
    EXPECT_EQ(text("HintCountLbl"), "Hints used: 1");
    // Undo and redo press "UndoBtn" and "RedoBtn" where the scene has them to press, and are
    // nobody's keys where it has not.
    struct Bound {
        const char* key;
        const char* button;
    };
    for (Bound b : {Bound{"Z", "UndoBtn"}, Bound{"Ctrl+Z", "UndoBtn"}, Bound{"Y", "RedoBtn"},
                    Bound{"Ctrl+Y", "RedoBtn"}, Bound{"Ctrl+Shift+Z", "RedoBtn"}}) {
        eng::GameObject* o = game.engine.find(b.button);
        auto* button = o ? o->getComponent<eng::UIButton>() : nullptr;
        // Worked out just before each press, because an earlier row's undo or redo may change what
        // can be pressed next. With the button absent, not interactable or shown as disabled, the
        // key must be refused.
        bool pressable = button && button->interactable && button->visual != eng::UIButton::Visual::Disabled;
        EXPECT_EQ(press(b.key), pressable) << b.key;
    }
}

TEST_F(KeyboardTest, OnMenusTheKeysMoveBetweenButtonsAndEscapeGoesBack) {
    store["maxUnlockedLevelNo"] = 12;
    game.engine.loadSceneNow("LevelSelectScene");
    game.runFrames(1);
    press("Right");
    EXPECT_EQ(focusName(), "12") << "the keys start on the furthest level open";
    // Right from 12 passes locked 13 and lands on 3, in the row above: further down, Up from 11
    // gives 1.
    press("Right");
    EXPECT_EQ(focusName(), "3") << "a locked level is passed by";
    press("Left");
    EXPECT_EQ(focusName(), "2");
    press("Down");
    press("Left");
    EXPECT_EQ(focusName(), "11");
    press("Up");
    EXPECT_EQ(focusName(), "1");
    press("Tab");
    EXPECT_EQ(focusName(), "2");
    press("Shift+Tab");
    EXPECT_EQ(focusName(), "1");
    ASSERT_TRUE(press("Escape"));
    game.runSeconds(0.6);
    ASSERT_EQ(game.engine.activeSceneName(), "HomeScene");

    press("Down");
    EXPECT_EQ(focusName(), "PlayBtn") << "the home screen's keys start on Play";
    press("Tab");
    EXPECT_NE(focusName(), "PlayBtn");
    press("Shift+Tab");
    EXPECT_EQ(focusName(), "PlayBtn");
    ASSERT_TRUE(press("Enter"));
    game.runSeconds(0.6);
    EXPECT_EQ(game.engine.activeSceneName(), "GameScene");
}

TEST_F(KeyboardTest, TheSettingsPanelIsPlayedByKeysToo) {
    pressOnHome("SettingsBtn", "SettingsPanel");
    EXPECT_EQ(focusName(), "MusicBtn");
    press("Down");
    EXPECT_EQ(focusName(), "EffectsBtn");
    press("Space");
    EXPECT_EQ(store["effectsOff"], 1);
    ASSERT_TRUE(press("Escape"));
    game.runSeconds(0.5);
    EXPECT_FALSE(popup("SettingsPanel").blocksInput());
    EXPECT_EQ(focusName(), "") << "the focus left with the panel";
}

TEST_F(KeyboardTest, EscapeClosesTheEndlessPanelAndTheCodeFieldGivesTheKeysBack) {
    pressOnHome("EndlessBtn", "EndlessPanel");
    // A field left by Escape gives the keys back to the panel, and Escape then closes it.
    auto* field = game.engine.find("CodeField")->getComponent<eng::UITextField>();
    game.engine.focusText(field);
    game.type("easy-1");
    // This Escape goes to the text field by pressKey, not through press: the field loses the focus
    // but keeps what was typed, and the panel is left for the next Escape to close.
    game.pressKey(eng::TextKey::Escape);
    EXPECT_EQ(game.engine.focusedText(), nullptr);
    EXPECT_EQ(field->text, "easy-1");
    ASSERT_TRUE(press("Escape"));
    game.runSeconds(0.5);
    EXPECT_FALSE(popup("EndlessPanel").blocksInput());
    EXPECT_EQ(game.engine.activeSceneName(), "HomeScene");
}

TEST_F(KeyboardTest, KeysThatMeanNothingAreNotTaken) {
    openLevel(2);
    game.runFrames(1);
    // A modifier makes it another key: H alone takes a hint and Right moves the cursor, yet Ctrl+H
    // and Alt+Right are refused.
    for (const char* k : {"Q", "Alt+Right", "Ctrl+H", "NoSuchKey", ""}) EXPECT_FALSE(game.key(k)) << k;
}

// Every cable of every level can be reached from every other by the arrows, on the screen the
// player has: the step rule leaves no cable out.
TEST_F(KeyboardTest, TheArrowsReachEveryCableOfEveryLevel) {
    for (int level = 1; level <= 50; ++level) {
        openLevel(level);
        std::vector<eng::Vec2> points;
        for (eng::GameObject* c : board().cableList) points.push_back(onScreen(c));
        const eng::Vec2 dirs[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        // A breadth-first search from each cable in turn. One start would not do, because a step
        // need not run both ways: Right from one cable may lead to a second whose own Left leads
        // to a third.
        for (size_t from = 0; from < points.size(); ++from) {
            std::set<int> seen{static_cast<int>(from)};
            std::queue<int> todo;
            todo.push(static_cast<int>(from));
            while (!todo.empty()) {
                int at = todo.front();
                todo.pop();
                for (eng::Vec2 d : dirs) {
                    int next = KeyboardPlay::nearestInDirection(points[static_cast<size_t>(at)], d, points);
                    // The insert reports true just the first time a cable is met, so each is
                    // queued once and the search ends. A negative result means the arrow leads
                    // nowhere.
                    if (next >= 0 && seen.insert(next).second) todo.push(next);
                }
            }
            ASSERT_EQ(seen.size(), points.size()) << "level " << level << " from cable " << from + 1;
        }
    }
}

TEST(KeyboardPlayStep, TheNearestAheadWinsAndStrayingSidewaysCostsFourTimes) {
    const std::vector<eng::Vec2> points = {{0, 0}, {2, 0}, {1, 0.4f}, {3, 3}, {-1, 0}, {0, -5}};
    struct Case {
        eng::Vec2 dir;
        int expected;
    };
    // The expected numbers are indexes into points, from 0. Going right, (2, 0) costs 2 and (1,
    // 0.4) costs 1 + 4 * 0.4 = 2.6, so index 1 wins. Going up, (1, 0.4) would cost 0.4 + 4 = 4.4
    // against 3 + 12 = 15 for (3, 3), yet index 3 is expected: the first lies more to the side
    // than ahead and gives way to one that does not.
    for (Case c : {Case{{1, 0}, 1}, Case{{-1, 0}, 4}, Case{{0, -1}, 5}, Case{{0, 1}, 3}}) {
        EXPECT_EQ(KeyboardPlay::nearestInDirection({0, 0}, c.dir, points), c.expected) << c.dir.x << "," << c.dir.y;
    }
    // Far off to the side counts only when nothing lies that way; nothing ahead is no step.
    EXPECT_EQ(KeyboardPlay::nearestInDirection({0, 0}, {1, 0}, {{1, 3}, {4, 1}}), 1);
    EXPECT_EQ(KeyboardPlay::nearestInDirection({0, 0}, {1, 0}, {{1, 3}}), 0);
    // One point lies behind and the other is the start itself. The search over the levels relies
    // on this, as its list of points includes the cable it steps from.
    EXPECT_EQ(KeyboardPlay::nearestInDirection({0, 0}, {1, 0}, {{-2, 0}, {0, 0}}), -1);
}

}  // namespace
