// The screen as a screen reader and a keyboard meet it, in the real scenes: what it names, what a
// press on an item does, and what it says after each tap.

#include "access/AccessibleScreen.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "shell/KeyboardPlay.h"
#include "state/PlayerSettings.h"
#include "tests/support/SceneFixture.h"

namespace {

class AccessibleScreenTest : public SceneTest {
protected:
    AccessibleScreen screen;
    std::string said;  // everything said, in order

    void look(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            game.runFrames(1);
            std::string s = screen.look(game.engine);
            if (!s.empty()) said += (said.empty() ? "" : " ") + s;
        }
    }
    const AccessibleScreen::Item* item(const std::string& pattern) const {
        const std::regex re(pattern);
        for (const auto& it : screen.items)
            if (std::regex_match(it.name, re)) return &it;
        return nullptr;
    }
    // Presses the item named so, as the page's element would, and lets the board settle.
    void press(const std::string& pattern) {
        look();
        const AccessibleScreen::Item* it = item(pattern);
        ASSERT_NE(it, nullptr) << pattern;
        EXPECT_TRUE(screen.press(game.engine, it->id)) << pattern;
        look(30);
    }
};

TEST_F(AccessibleScreenTest, LevelOnePlayedThroughTheScreenAloneSaysEachTapAndTheEnd) {
    openLevel(1);
    look();
    EXPECT_EQ(screen.dialog, "How to play");
    press("Got it");
    EXPECT_EQ(screen.dialog, "");
    // Every cable of the board is a button named by its two ends; every bulb reads its count.
    for (int no = 1; no <= 7; ++no) EXPECT_NE(item("Cable " + std::to_string(no) + ": between .*"), nullptr) << no;
    EXPECT_NE(item("Cable 3: between Bulb 1 \\(0 of 1\\) at row 1, column 8 and Bulb 2 \\(0 of 2\\) at row 1, column 9, no strands"),
              nullptr);
    EXPECT_NE(item("Bulb 1 at row 1, column 8: 0 of 1, dark"), nullptr);
    EXPECT_NE(item("Battery at row 7, column 3"), nullptr);
    // The page's focus on a cable puts the keys' ring there.
    screen.focus(game.engine, item("Cable 5: .*")->id);
    EXPECT_EQ(game.engine.find("KeyboardPlay")->getComponent<KeyboardPlay>()->focus(), cable(5).gameObject());
    said.clear();
    press("Cable 3: .*");
    EXPECT_EQ(said, "Cable 3: 1 strand. Bulb 1 full. 0 of 7 lit.");
    EXPECT_EQ(cable(3).cableSize, 1);
    for (int no : {4, 5, 6, 6, 2, 7, 7, 1}) press("Cable " + std::to_string(no) + ": .*");
    EXPECT_TRUE(popup("LevelCompletePopUp").isShown());
    EXPECT_TRUE(said.ends_with("7 of 7 lit. Level complete.")) << said;
    EXPECT_NE(item("Next level"), nullptr) << "the popup's buttons alone";
    EXPECT_EQ(item("Cable 1: .*"), nullptr) << "the board behind the popup is not offered";
}

TEST_F(AccessibleScreenTest, SettingsAreSwitchesNamedByTheirCaptionsAndAPressTurnsOne) {
    drive.open("HomeScene");
    press("Settings");
    ASSERT_TRUE(popup("SettingsPanel").isShown());
    const AccessibleScreen::Item* contrast = item("High contrast");
    ASSERT_NE(contrast, nullptr);
    EXPECT_EQ(contrast->role, AccessibleScreen::Role::Switch);
    EXPECT_FALSE(contrast->checked);
    EXPECT_EQ(item("High contrast.+"), nullptr) << "the caption is not said twice";
    press("High contrast");
    EXPECT_TRUE(item("High contrast")->checked);
    EXPECT_EQ(store["highContrast"], 1);
}

// Level 6's cables 10 and 12 cross: with 12 laid, a tap on 10 is refused.
TEST_F(AccessibleScreenTest, ARefusedTapIsSaidOnlyWithShowRefusedTapsOn) {
    openLevel(6);
    look();
    press("Cable 12: .*");
    for (bool shown : {false, true}) {
        store["refusedCue"] = shown ? 1 : 0;
        said.clear();
        press("Cable 10: .*");
        EXPECT_EQ(cable(10).cableSize, 0);
        EXPECT_EQ(said, shown ? "Cable 10 refused: cable 12 is laid across it." : "") << shown;
    }
}

TEST_F(AccessibleScreenTest, TheDevicesOwnSettingsAreDefaultsUntilThePlayerChooses) {
    using S = PlayerSettings::Switch;
    game.backend.prefersReducedMotion = game.backend.prefersMoreContrast = true;
    EXPECT_TRUE(PlayerSettings::isOn(S::ReducedMotion));
    EXPECT_TRUE(PlayerSettings::isOn(S::HighContrast));
    PlayerSettings::set(S::HighContrast, false);
    EXPECT_FALSE(PlayerSettings::isOn(S::HighContrast)) << "a stored choice wins";
    game.backend.prefersReducedMotion = false;
    EXPECT_FALSE(PlayerSettings::isOn(S::ReducedMotion));
}

// A store the device refuses to write.
struct RefusingStorage : eng::MemoryStorage {
    bool canSave() const override { return false; }
};

TEST_F(AccessibleScreenTest, StorageThatCannotSaveIsToldOnTheHomeScreenOnce) {
    drive.open("HomeScene");
    EXPECT_EQ(text("StorageLbl"), "") << "no notice while the store keeps what it is given";
    look();
    EXPECT_EQ(said, "");
    RefusingStorage refusing;
    game.backend.store = &refusing;
    drive.open("HomeScene");
    EXPECT_EQ(text("StorageLbl"), AccessibleScreen::kCannotSave);
    look(3);
    drive.open("HomeScene");
    look(3);
    EXPECT_EQ(said, std::string(AccessibleScreen::kCannotSave) + ".");
    game.backend.store = &game.backend.memory;
}

}  // namespace

namespace {

// Upright, the hint's reason is drawn in two lines; a screen reader hears it as the one line it is,
// and a screen turned sideways draws it in one again.
TEST_F(AccessibleScreenTest, AHintsReasonDrawnInTwoLinesUprightReadsAsOneLine) {
    const std::string reason = "This 4 needs more than its other cables give: lay one here";
    game.backend.screenAspect = 390.0f / 844.0f;
    drive.openPuzzle("hard-6");
    press("Hint");
    EXPECT_NE(item(reason), nullptr);
    EXPECT_EQ(text("HintReasonLbl"), "This 4 needs more than its\nother cables give: lay one here");
    game.backend.screenAspect = 1.5f;
    look();
    EXPECT_EQ(text("HintReasonLbl"), reason);
    EXPECT_NE(item(reason), nullptr);
}

}  // namespace
