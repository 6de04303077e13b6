// The settings panel on the real scenes: each switch kept in the store and in force at once.

#include "content/Palette.h"
#include "platform/MergePolicy.h"
#include "platform/Sprite.h"
#include "state/PlayerSettings.h"
#include "tests/support/SceneFixture.h"

namespace {

// Plays through the real scenes by presses and taps, then reads the outcome from the store, the
// popups, the cables and the fake backend's record of sounds, tracks and buzzes. The public
// methods each expect one switch already flipped and the home scene in front with the panel
// closed, which is how flip leaves it.
class SettingsTest : public SceneTest {
protected:
    void openHome() {
        game.engine.loadSceneNow("HomeScene");
        game.runFrames(1);
    }
    // Shows the panel, presses one of its switches (or its words: the row is one switch), closes it again.
    void flip(const std::string& button, bool byWords = false) {
        // An ASSERT in this helper ends only the helper, so the calling test goes on to its own
        // checks.
        ASSERT_TRUE(game.pressButton("SettingsBtn"));
        game.runSeconds(0.5);
        ASSERT_TRUE(popup("SettingsPanel").isShown());
        if (byWords) {
            const eng::GameObject* words = game.engine.find(button + " caption");
            ASSERT_NE(words, nullptr);
            const eng::Vec2 at = words->getComponent<eng::UIRect>()->canvasCentre();
            // The point at the middle of the words must pick the switch itself, not the caption
            // object; only then does the raw press and lift below count as pressing the switch.
            ASSERT_EQ(game.engine.pick(at).object, game.engine.find(button));
            game.engine.pointerDown(at);
            game.engine.pointerUp(at);
        } else {
            ASSERT_TRUE(game.pressButton(button));
        }
        ASSERT_TRUE(game.pressButton("SettingsCloseBtn"));
        game.runSeconds(0.5);
        ASSERT_FALSE(popup("SettingsPanel").blocksInput());
    }
    void openLevelOne() {
        // Level 1 opens with its help popup up, so it is dismissed here before a test taps cables.
        openLevel(1);
        game.runFrames(1);
        dismissHelp();
    }
    bool musicPlays() const { return !game.backend.playingTracks.empty(); }
    // The cable must have a "Glow" child: the result is dereferenced without a check.
    eng::GameObject& glowOf(int no) const { return *cable(no).gameObject()->findChild("Glow"); }
    size_t sounds(const std::string& clip) const { return game.backend.soundCount(clip); }

public:
    // What each switch does, seen in play (public: the table of cases names them).
    void musicIsSilent() {
        game.runFrames(1);
        EXPECT_FALSE(musicPlays());
        // A difference is taken because flip has already pressed buttons by now.
        size_t ticks = sounds("button");
        game.pressButton("SettingsBtn");  // effects still heard
        EXPECT_EQ(sounds("button"), ticks + 1);
    }

    void effectsAreSilent() {
        openLevelOne();
        taps({3});
        EXPECT_EQ(cable(3).cableSize, 1);
        // This zero is a total, not a difference. It fits the table's order, where the music case
        // before this one presses buttons but taps no cable.
        EXPECT_EQ(sounds("cable"), 0u);
        EXPECT_TRUE(musicPlays());
    }

    void theClockIsGone() {
        openLevelOne();
        EXPECT_FALSE(GameManager::isTimeTrialMode);
        taps({3});
        // The first tap on a cable is what starts the clock in timed play, so this is checked
        // after a tap.
        EXPECT_FALSE(Timer::isTimerStarted);
        // The clock's place shows how far the board is: bulbs lit of all.
        game.runFrames(2);
        EXPECT_EQ(text("TimeLbl"), "0/7");
        EXPECT_EQ(text("TimeCaption"), "bulbs lit");
        // With the tap on 3 above, this lays the whole solution: one strand each on 1 to 5, two
        // each on 6 and 7, nine taps in all. Cable 1 joins the battery and comes last, and the ten
        // frames after it let the power spread to all seven bulbs.
        taps({4, 5, 6, 6, 2, 7, 7});
        tap(1);
        game.runFrames(10);
        EXPECT_EQ(text("TimeLbl"), "7/7");
    }

    void theScreenStandsStill() {
        // Opened without openLevelOne, which would dismiss the help popup whose appearing and
        // closing are checked here.
        openLevel(1);
        game.runFrames(1);
        EXPECT_FLOAT_EQ(popup("HelpPopUp").progress(), 1.0f) << "the help appears, it does not slide";
        game.pressButton("HelpOkBtn");
        game.runFrames(1);
        EXPECT_FALSE(popup("HelpPopUp").blocksInput());
        // The light along a cable is all there at once; the power still spreads a frame at a time
        // (the battery feeds 63 through cable 1, and 63 feeds 23 through cable 7).
        taps({7, 7});
        // Cable 7 already has both its strands, so once this tap joins the battery the power can
        // pass from 63 on to 23.
        tap(1);
        // -1 means not lit yet; the "< 0" tests below keep only the first frame in which each bulb
        // is seen lit.
        int frame63 = -1, frame23 = -1;
        for (int f = 0; f < 20; ++f) {
            game.runFrames(1);
            for (int no : {1, 7}) {
                const float light = glowOf(no).transform.localScale.x;
                // The glow's x scale is how much of the cable is lit, and the exact comparison is
                // meant: any value between 0 and 1 would be a light still sliding.
                EXPECT_TRUE(light == 0.0f || light == 1.0f) << "cable " << no << " at frame " << f << ": " << light;
            }
            if (frame63 < 0 && node("63").isLightOn) frame63 = f;
            if (frame23 < 0 && node("23").isLightOn) frame23 = f;
        }
        EXPECT_GE(frame63, 0);
        // This also fails if 23 never lights, since -1 cannot be greater than a frame63 of 0 or
        // more.
        EXPECT_GT(frame23, frame63) << "the light reaches 23 after 63";
        EXPECT_EQ(glowOf(7).transform.localScale.x, 1.0f);
        taps({3, 4, 5, 6, 6, 2});  // the rest of level 1's solution
        game.runSeconds(1.3);
        // The tween must be enabled, or the white colour checked next could just mean that no
        // pulse had begun.
        EXPECT_TRUE(node("12").gameObject()->getComponent<eng::ColorTween>()->enabled);
        EXPECT_EQ(node("12").gameObject()->getComponent<eng::SpriteRenderer>()->color, eng::Color::white())
            << "a lit bulb does not pulse";
    }

    void tapsDoNotBuzz() {
        openLevelOne();
        // Earlier cases in the table have tapped cables in this same test, so both counts are
        // compared with where they stand now.
        const size_t buzzes = game.backend.buzzes.size(), clicks = sounds("cable");
        taps({3});
        EXPECT_EQ(cable(3).cableSize, 1);
        EXPECT_EQ(game.backend.buzzes.size(), buzzes);
        EXPECT_EQ(sounds("cable"), clicks + 1) << "the sound has a switch of its own";
    }

    void refusedTapsAreShown() {
        openLevel(6);  // cables 10 and 12 cross
        game.runFrames(1);
        taps({10, 12});
        // Cable 10 is laid first, so the tap on 12 is the one refused: it keeps 0 strands, sounds
        // "blocked" once and shows the cue on its own glow.
        EXPECT_EQ(cable(12).cableSize, 0);
        EXPECT_EQ(sounds("blocked"), 1u);
        EXPECT_GT(glowOf(12).getComponent<eng::SpriteRenderer>()->color.a, 0.5f);
    }

    void litAndDarkReadApart() {
        openLevelOne();
        // Cable 5 is the one left out of the solution. That gives one board with all three kinds
        // of cable: 5 unlaid, 3 laid but without power, and 1 powered.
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
        // Unlaid cables keep their dotted guide; laid ones are grey lines, powered ones white and thicker.
        bool unlaid = false, laid = false, powered = false;
        for (eng::GameObject* o : board().cableList) {
            const Cable& c = *o->getComponent<Cable>();
            auto part = [&](const char* n) { return o->findChild(n)->getComponent<eng::SpriteRenderer>(); };
            SCOPED_TRACE("cable " + std::to_string(c.no));
            if (c.cableSize == 0) {
                unlaid = true;
                EXPECT_EQ(part("Guide")->color.a, 1.0f);
                EXPECT_EQ(part("StrandA")->color.a, 0.0f);
                continue;
            }
            EXPECT_EQ(part("Guide")->color.a, 0.0f);
            EXPECT_EQ(part("StrandA")->color, c.isPowerOn ? palette::kContrastLit : palette::kContrastWire);
            (c.isPowerOn ? powered : laid) = true;
        }
        // Without these flags the loop could pass on a board that lacked one of the kinds, its
        // checks never having run.
        EXPECT_TRUE(unlaid && laid && powered) << "the board shows each kind of cable";
        EXPECT_GT(cable(1).gameObject()->findChild("StrandA")->getComponent<eng::SpriteRenderer>()->size.y,
                  cable(3).gameObject()->findChild("StrandA")->getComponent<eng::SpriteRenderer>()->size.y)
            << "a powered wire is thicker than a dark one";
    }
};

struct SwitchCase {
    const char* button;
    const char* storeKey;
    int storedOn;  // what the store holds once the switch is pressed from its default
    // Called on the running fixture straight after the switch is flipped on, with the home scene
    // still loaded.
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
        {"RefusedCueBtn", "refusedCue", 1, &SettingsTest::refusedTapsAreShown},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.button);
        // All cases share one fixture, so the store and GameManager's static state are put back to
        // their defaults before each.
        store.clear();
        GameManager::reset();
        openHome();
        EXPECT_TRUE(musicPlays());
        // Pressed by its words here and by the button itself on the way back, so both ways of
        // pressing are tried for every switch.
        flip(c.button, true);
        EXPECT_EQ(store[c.storeKey], c.storedOn);
        (this->*c.effect)();
        // Pressed again the switch is back as the game plays without it.
        openHome();
        flip(c.button);
        EXPECT_EQ(store[c.storeKey], 0);
        // Checked after every case, not only after the relaxed and motion ones, so a switch that
        // disturbs another's setting shows up too.
        EXPECT_TRUE(GameManager::isTimeTrialMode);
        EXPECT_FALSE(game.engine.reducedMotion);
    }
}

TEST_F(SettingsTest, TheSoundSwitchSilencesMusicAndEffectsWhateverTheirOwnSwitches) {
    openHome();
    ASSERT_TRUE(game.pressButton("soundBtn"));
    game.runFrames(1);
    EXPECT_FALSE(musicPlays());
    // The music switch itself stays on; what is heard depends on the sound switch as well.
    EXPECT_TRUE(PlayerSettings::isOn(PlayerSettings::Switch::Music));
    EXPECT_FALSE(PlayerSettings::isMusicHeard());
    EXPECT_FALSE(PlayerSettings::areEffectsHeard());
    openLevelOne();
    taps({3});
    EXPECT_EQ(sounds("cable"), 0u);
    // The value runs against the key's name: 1 is stored once the sound is off.
    EXPECT_EQ(store["isSoundOn"], 1);
}

TEST_F(SettingsTest, RelaxedPlayRunsPastSixMinutesWithTheHintAndCompletionWorking) {
    // Written to the store before the scene opens, so this covers a setting kept from earlier
    // rather than one pressed in the panel.
    store["relaxedMode"] = 1;
    openLevelOne();
    taps({3});
    // 400 seconds is longer than the 360 on the clock, so a running clock would have run out and
    // brought up the fail popup; the total must still be the full 360.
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
    EXPECT_EQ(text("HintCountLbl"), "Hints used: 1");
    // Hints are pressed until the level completes, with ten frames each for the power to spread.
    // The limit of 12 ends the loop if the board never completes, and the check after it then
    // fails.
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
    // The clock has to be running first, or the later checks would not show that the switch
    // stopped it.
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
    // About 357 seconds were left at the pause, so a clock that ran on after the resume would
    // reach zero within these 400.
    game.runSeconds(400);
    EXPECT_FALSE(GameManager::isTimeTrialMode);
    EXPECT_FALSE(popup("LevelFailPopUp").blocksInput());
    EXPECT_EQ(text("TimeCaption"), "bulbs lit");
    EXPECT_EQ(text("TimeLbl"), "0/7");
    // Back against the clock, the clock shows where it stood at once.
    PlayerSettings::set(PlayerSettings::Switch::Relaxed, false);
    game.runFrames(2);
    // Compared with the timer's own value, not a fixed time, since the exact remainder depends on
    // the frames run before the pause.
    EXPECT_EQ(text("TimeLbl"), Timer::format(Timer::totalSeconds));
    EXPECT_EQ(text("TimeCaption"), "time left");
}

}  // namespace

namespace {

// Two windows on one store: the setting written last is the one kept, as with the sound switch.
TEST(PlayerSettingsStore, EverySwitchIsKeptAsTheLastOneWritten) {
    // Runs over kAll, so a switch added to that list is checked here without a change to the test.
    for (PlayerSettings::Switch s : PlayerSettings::kAll)
        EXPECT_EQ(eng::MergePolicy::of(PlayerSettings::storeKey(s)), eng::MergePolicy::Keep::Latest)
            << PlayerSettings::storeKey(s);
}

}  // namespace
