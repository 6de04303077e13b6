// The settings panel on the real scenes: each switch kept in the store and in force at once.

#include "content/Palette.h"
#include "platform/MergePolicy.h"
#include "platform/Sprite.h"
#include "state/PlayerSettings.h"
#include "tests/support/SceneFixture.h"

namespace {

class SettingsTest : public SceneTest {
protected:
    void openHome() {
        game.engine.loadSceneNow("HomeScene");
        game.runFrames(1);
    }
    // Shows the panel, presses one of its switches, closes it again.
    void flip(const std::string& button) {
        ASSERT_TRUE(game.pressButton("SettingsBtn"));
        game.runSeconds(0.5);
        ASSERT_TRUE(popup("SettingsPanel").isShown());
        ASSERT_TRUE(game.pressButton(button));
        ASSERT_TRUE(game.pressButton("SettingsCloseBtn"));
        game.runSeconds(0.5);
        ASSERT_FALSE(popup("SettingsPanel").blocksInput());
    }
    void openLevelOne() {
        openLevel(1);
        game.runFrames(1);
        dismissHelp();
    }
    bool musicPlays() const { return !game.backend.playingTracks.empty(); }
    size_t sounds(const std::string& clip) const { return game.backend.soundCount(clip); }

public:
    // What each switch does, seen in play (public: the table of cases names them).
    void musicIsSilent() {
        game.runFrames(1);
        EXPECT_FALSE(musicPlays());
        size_t ticks = sounds("button");
        game.pressButton("SettingsBtn");  // effects still heard
        EXPECT_EQ(sounds("button"), ticks + 1);
    }

    void effectsAreSilent() {
        openLevelOne();
        taps({3});
        EXPECT_EQ(cable(3).cableSize, 1);
        EXPECT_EQ(sounds("cable"), 0u);
        EXPECT_TRUE(musicPlays());
    }

    void theClockIsGone() {
        openLevelOne();
        EXPECT_FALSE(GameManager::isTimeTrialMode);
        taps({3});
        EXPECT_FALSE(Timer::isTimerStarted);
        auto* clock = game.engine.find("TimeLbl")->getComponent<eng::UIText>();
        EXPECT_FALSE(clock->enabled);
        EXPECT_EQ(text("TimeCaption"), "relaxed");
    }

    void theScreenStandsStill() {
        openLevel(1);
        game.runFrames(1);
        EXPECT_FLOAT_EQ(popup("HelpPopUp").progress(), 1.0f) << "the help appears, it does not slide";
        game.pressButton("HelpOkBtn");
        game.runFrames(1);
        EXPECT_FALSE(popup("HelpPopUp").blocksInput());
        taps(kLevel1Solution);
        game.runSeconds(1.3);
        EXPECT_TRUE(node("12").gameObject()->getComponent<eng::ColorTween>()->enabled);
        EXPECT_EQ(node("12").gameObject()->getComponent<eng::SpriteRenderer>()->color, eng::Color::white())
            << "a lit bulb does not pulse";
    }

    void tapsDoNotBuzz() {
        openLevelOne();
        const size_t buzzes = game.backend.buzzes.size(), clicks = sounds("cable");
        taps({3});
        EXPECT_EQ(cable(3).cableSize, 1);
        EXPECT_EQ(game.backend.buzzes.size(), buzzes);
        EXPECT_EQ(sounds("cable"), clicks + 1) << "the sound has a switch of its own";
    }

    void litAndDarkReadApart() {
        openLevelOne();
        taps({3, 4, 6, 6, 2, 7, 7, 1});  // all but 12 to 18: 32, 23 and 63 lit, the rest dark
        game.runFrames(10);
        auto ringOf = [&](const char* n) {
            return node(n).gameObject()->findChild("ContrastRing")->getComponent<eng::SpriteRenderer>();
        };
        auto glassOf = [&](const char* n) { return node(n).gameObject()->getComponent<eng::SpriteRenderer>(); };
        ASSERT_TRUE(node("63").isLightOn);
        ASSERT_FALSE(node("07").isLightOn);
        EXPECT_EQ(ringOf("63")->color.a, 1.0f) << "lit: a bright ring";
        EXPECT_EQ(ringOf("07")->color.a, 0.0f) << "dark: none";
        EXPECT_EQ(glassOf("07")->color, palette::kContrastDark) << "dark glass is dimmed";
    }
};

struct SwitchCase {
    const char* button;
    const char* storeKey;
    int storedOn;  // what the store holds once the switch is pressed from its default
    void (SettingsTest::*effect)();
};

TEST_F(SettingsTest, EachSwitchIsKeptAndTakesEffectAtOnce) {
    const SwitchCase cases[] = {
        {"MusicBtn", "musicOff", 1, &SettingsTest::musicIsSilent},
        {"EffectsBtn", "effectsOff", 1, &SettingsTest::effectsAreSilent},
        {"RelaxedBtn", "relaxedMode", 1, &SettingsTest::theClockIsGone},
        {"MotionBtn", "reducedMotion", 1, &SettingsTest::theScreenStandsStill},
        {"ContrastBtn", "highContrast", 1, &SettingsTest::litAndDarkReadApart},
        {"VibrationBtn", "isVibrationOff", 1, &SettingsTest::tapsDoNotBuzz},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.button);
        store.clear();
        GameManager::reset();
        openHome();
        EXPECT_TRUE(musicPlays());
        flip(c.button);
        EXPECT_EQ(store[c.storeKey], c.storedOn);
        (this->*c.effect)();
        // Pressed again the switch is back as the game plays without it.
        openHome();
        flip(c.button);
        EXPECT_EQ(store[c.storeKey], 0);
        EXPECT_TRUE(GameManager::isTimeTrialMode);
        EXPECT_FALSE(game.engine.reducedMotion);
    }
}

TEST_F(SettingsTest, TheSoundSwitchSilencesMusicAndEffectsWhateverTheirOwnSwitches) {
    openHome();
    ASSERT_TRUE(game.pressButton("soundBtn"));
    game.runFrames(1);
    EXPECT_FALSE(musicPlays());
    EXPECT_TRUE(PlayerSettings::isOn(PlayerSettings::Switch::Music));
    EXPECT_FALSE(PlayerSettings::isMusicHeard());
    EXPECT_FALSE(PlayerSettings::areEffectsHeard());
    openLevelOne();
    taps({3});
    EXPECT_EQ(sounds("cable"), 0u);
    EXPECT_EQ(store["isSoundOn"], 1);
}

TEST_F(SettingsTest, RelaxedPlayRunsPastSixMinutesWithTheHintAndCompletionWorking) {
    store["relaxedMode"] = 1;
    openLevelOne();
    taps({3});
    game.runSeconds(400);
    EXPECT_FALSE(popup("LevelFailPopUp").blocksInput());
    EXPECT_EQ(Timer::totalSeconds, 360);
    // A pause and a resume do not start a clock either.
    ASSERT_TRUE(game.pressButton("PauseBtn"));
    game.runSeconds(0.5);
    ASSERT_TRUE(game.pressButton("ResumeBtn"));
    game.runSeconds(400);
    EXPECT_FALSE(Timer::isTimerStarted);
    EXPECT_FALSE(popup("LevelFailPopUp").blocksInput());
    ASSERT_TRUE(game.pressButton("HintBtn"));
    EXPECT_EQ(text("HintCountLbl"), "1 hint");
    for (int i = 0; i < 12 && !popup("LevelCompletePopUp").isShown(); ++i) {
        game.pressButton("HintBtn");
        game.runFrames(10);
    }
    EXPECT_TRUE(popup("LevelCompletePopUp").isShown());
}

TEST_F(SettingsTest, RelaxedChosenInThePausePanelStopsTheRunningClockThere) {
    openLevelOne();
    taps({3});
    game.runSeconds(3);
    ASSERT_TRUE(Timer::isTimerStarted);
    ASSERT_TRUE(game.pressButton("PauseBtn"));
    game.runSeconds(0.5);
    ASSERT_TRUE(game.pressButton("SettingsBtn"));
    game.runSeconds(0.5);
    ASSERT_TRUE(game.pressButton("RelaxedBtn"));
    ASSERT_TRUE(game.pressButton("SettingsCloseBtn"));
    game.runSeconds(0.5);
    ASSERT_TRUE(popup("PausePanel").isShown()) << "closing the settings goes back to the pause panel";
    ASSERT_TRUE(game.pressButton("ResumeBtn"));
    game.runSeconds(400);
    EXPECT_FALSE(GameManager::isTimeTrialMode);
    EXPECT_FALSE(popup("LevelFailPopUp").blocksInput());
    EXPECT_EQ(text("TimeCaption"), "relaxed");
}

}  // namespace

namespace {

// Two windows on one store: the setting written last is the one kept, as with the sound switch.
TEST(PlayerSettingsStore, EverySwitchIsKeptAsTheLastOneWritten) {
    for (PlayerSettings::Switch s : PlayerSettings::kAll)
        EXPECT_EQ(eng::MergePolicy::of(PlayerSettings::storeKey(s)), eng::MergePolicy::Keep::Latest)
            << PlayerSettings::storeKey(s);
}

}  // namespace
