// Circuit play on the real "GameScene": counts, power, taps, sounds and the completion watcher.

#include "platform/Animator.h"
#include "tests/support/SceneFixture.h"

namespace {

class CircuitTest : public SceneTest {
protected:
    void SetUp() override {
        openLevel(1);
        game.runFrames(1);
        dismissHelp();
    }
    bool lit(const std::string& name) const { return node(name).isLightOn; }
    // Level 6's first pair of crossing cables: one across the board, one down it.
    std::pair<Cable*, Cable*> crossingPair() {
        openLevel(6);
        game.runFrames(1);
        Cable* across = nullptr;
        Cable* down = nullptr;
        for (eng::GameObject* o : board().cableList) {
            auto* c = o->getComponent<Cable>();
            for (eng::GameObject* x : c->OverCables)
                if (x) (c->isVertival ? down : across) = c;
        }
        return {across, down};
    }
    void solveLevel1() {
        taps(kLevel1Solution);
        game.runFrames(10);
    }
};

TEST_F(CircuitTest, SolvingLevelOneLightsEveryBulbAndShowsTheCompletePopupOnce) {
    for (const char* n : {"07", "08", "12", "18", "23", "32", "63"}) EXPECT_FALSE(lit(n));
    solveLevel1();
    for (const char* n : {"07", "08", "12", "18", "23", "32", "63"}) EXPECT_TRUE(lit(n)) << n;
    for (int no = 1; no <= 7; ++no) EXPECT_TRUE(cable(no).isPowerOn) << no;
    EXPECT_EQ(node("12").currentConnections, 3);
    EXPECT_EQ(node("12").maxConnLbl->text, "3");
    EXPECT_EQ(node("12").curConnLbl->text, "3");
    EXPECT_TRUE(popup("LevelCompletePopUp").isShown());
    EXPECT_FALSE(Timer::isTimerStarted);
    EXPECT_EQ(logCount("Sending True"), 1u);
    // Every check before that logged the seven bulbs and nothing else.
    EXPECT_EQ(logCount("7") + 1, game.backend.logLines.size());
    EXPECT_EQ(game.backend.logLines.back(), "Sending True");

    // Later steps log nothing, even if a bulb goes dark; the popup was toggled once.
    size_t lines = game.backend.logLines.size();
    game.sendTapRelease(cable(3).gameObject());
    game.runSeconds(1);
    EXPECT_FALSE(lit("07"));
    EXPECT_EQ(game.backend.logLines.size(), lines);
    EXPECT_EQ(popup("LevelCompletePopUp").toggleCount(), 1);
}

TEST_F(CircuitTest, ASatisfiedGroupCutOffFromTheBatteryStaysLit) {
    solveLevel1();
    // The battery, 32, 12, 18, 08, 07 form a chain. Over-filling 32 darkens it; the group beyond
    // it keeps its light, since each of its cables still has both ends satisfied and one lit.
    game.sendTapRelease(cable(2).gameObject());
    game.runFrames(10);
    EXPECT_EQ(node("32").currentConnections, 4);
    EXPECT_FALSE(lit("32"));
    EXPECT_FALSE(cable(2).isPowerOn);
    EXPECT_FALSE(cable(6).isPowerOn);
    for (const char* n : {"12", "18", "08", "07"}) EXPECT_TRUE(lit(n)) << n;
}

TEST_F(CircuitTest, ABulbOverItsNumberBlocksPowerThroughAllItsCables) {
    solveLevel1();
    // The battery's cable to 63 now carries two: 63 has four of three. (Straight to the cable:
    // the level-complete popup takes taps.)
    game.sendTapRelease(cable(1).gameObject());
    game.runFrames(10);
    EXPECT_FALSE(lit("63"));
    EXPECT_FALSE(cable(1).isPowerOn);
    EXPECT_FALSE(cable(7).isPowerOn);
    EXPECT_FALSE(lit("23"));
}

TEST_F(CircuitTest, TwoSatisfiedBulbsAwayFromTheBatteryStayDark) {
    taps({4, 4});  // 08 and 18 both need two
    game.runFrames(10);
    EXPECT_EQ(node("08").currentConnections, 2);
    EXPECT_EQ(node("18").currentConnections, 2);
    EXPECT_FALSE(cable(4).isPowerOn);
    EXPECT_FALSE(lit("08"));
    EXPECT_FALSE(lit("18"));
}

TEST_F(CircuitTest, PowerFromTheBatteryNeedsTheOtherEndSatisfied) {
    taps({7, 7});  // 63 has two of three
    tap(1);        // now three: satisfied, and the battery feeds it
    game.runFrames(3);
    EXPECT_TRUE(cable(1).isPowerOn);
    EXPECT_TRUE(lit("63"));
    EXPECT_TRUE(lit("23"));
}

TEST_F(CircuitTest, TapsCycleZeroOneTwoZeroWithASoundEachWhileSoundIsOn) {
    for (int expect : {1, 2, 0}) {
        EXPECT_TRUE(tap(5));
        EXPECT_EQ(cable(5).cableSize, expect);
    }
    EXPECT_EQ(game.backend.soundCount("cable"), 3u);
    store["isSoundOn"] = 1;
    tap(5);
    EXPECT_EQ(cable(5).cableSize, 1);
    EXPECT_EQ(game.backend.soundCount("cable"), 3u);
}

TEST_F(CircuitTest, FirstTapStartsTheClockAndAPausedTapDoesNothing) {
    EXPECT_FALSE(Timer::isTimerStarted);
    GameManager::isGamePaused = true;
    game.sendTapRelease(cable(5).gameObject());
    EXPECT_EQ(cable(5).cableSize, 0);
    EXPECT_FALSE(Timer::isTimerStarted);
    EXPECT_EQ(game.backend.soundCount("cable"), 0u);
    GameManager::isGamePaused = false;
    tap(5);
    EXPECT_TRUE(Timer::isTimerStarted);
    EXPECT_EQ(cable(5).cableSize, 1);
}

TEST_F(CircuitTest, AnimationParametersLagTheirStateByAFrame) {
    tap(3);
    EXPECT_EQ(cable(3).gameObject()->getComponent<eng::Animator>()->getInteger("cableSize"), 0);
    game.runFrames(1);
    EXPECT_EQ(cable(3).gameObject()->getComponent<eng::Animator>()->getInteger("cableSize"), 1);
    game.runFrames(3);
    ASSERT_FALSE(lit("07"));  // 07 is satisfied but nothing powers it
    taps({4, 5, 6, 6, 2});
    game.runFrames(20);
    ASSERT_TRUE(lit("07"));
    // The bulb's "isOn" shows the lit flag of its previous update.
    auto* anim = node("07").gameObject()->getComponent<eng::Animator>();
    EXPECT_TRUE(anim->getBool("isOn"));
}

TEST_F(CircuitTest, LightSoundAndTintOnlyWhileSoundIsOn) {
    store["isSoundOn"] = 1;
    taps({7, 7});
    tap(1);
    game.runFrames(5);
    ASSERT_TRUE(lit("63"));
    auto* tween = node("63").gameObject()->getComponent<eng::ColorTween>();
    EXPECT_FALSE(tween->enabled);
    EXPECT_EQ(game.backend.soundCount("chime"), 0u);

    store["isSoundOn"] = 0;
    game.runFrames(1);
    EXPECT_TRUE(tween->enabled);
    EXPECT_EQ(game.backend.soundCount("chime"), 2u);  // 63 and 23, each once
    game.runSeconds(1);
    EXPECT_EQ(game.backend.soundCount("chime"), 2u);

    tap(1);  // 63 over-filled: dark, untinted, and it chimes again when it lights again
    game.runFrames(3);
    EXPECT_FALSE(lit("63"));
    EXPECT_FALSE(tween->enabled);
    EXPECT_EQ(node("63").gameObject()->getComponent<eng::SpriteRenderer>()->color, eng::Color::white());
    taps({1, 1});
    game.runFrames(3);
    EXPECT_TRUE(lit("63"));
    EXPECT_EQ(game.backend.soundCount("chime"), 4u);
}

TEST_F(CircuitTest, TheBatteryLeavesTheWatchersSetInItsFirstFrame) {
    const Bulb& battery = node("Battery");
    EXPECT_EQ(battery.gameObject()->tag, "Untagged");
    EXPECT_FALSE(battery.isLightOn);
    EXPECT_EQ(battery.currentConnections, 0);
    EXPECT_EQ(game.engine.findWithTag("bulb").size(), 7u);
}

TEST_F(CircuitTest, ACableAcrossALaidCableRefusesTapsButStartsTheClock) {
    auto [across, down] = crossingPair();
    ASSERT_TRUE(across && down);
    EXPECT_TRUE(game.tap(down->gameObject()));
    EXPECT_EQ(down->cableSize, 1);
    Timer::stopTimer();
    size_t clicks = game.backend.soundCount("cable");
    EXPECT_TRUE(game.tap(across->gameObject()));  // it reaches the cable, which refuses it
    EXPECT_EQ(across->cableSize, 0);
    EXPECT_EQ(game.backend.soundCount("cable"), clicks);
    EXPECT_TRUE(Timer::isTimerStarted);
    game.tap(down->gameObject());
    game.tap(down->gameObject());
    EXPECT_EQ(down->cableSize, 0);
    game.tap(across->gameObject());
    EXPECT_EQ(across->cableSize, 1);
}

TEST_F(CircuitTest, ATapTheBoardTakesBuzzesOnceWhileVibrationIsOnARefusedOneNever) {
    auto [across, down] = crossingPair();
    ASSERT_TRUE(across && down);
    store["isSoundOn"] = 1;  // the buzz has its own switch, apart from sound
    game.tap(down->gameObject());
    EXPECT_EQ(game.backend.buzzes.size(), 1u);
    game.tap(across->gameObject());  // refused: the cable down lies across it
    EXPECT_EQ(across->cableSize, 0);
    EXPECT_EQ(game.backend.buzzes.size(), 1u);
    GameManager::setVibrationOn(false);
    EXPECT_EQ(store["isVibrationOff"], 1);
    game.tap(down->gameObject());
    EXPECT_EQ(down->cableSize, 2);
    EXPECT_EQ(game.backend.buzzes.size(), 1u);
    GameManager::setVibrationOn(true);
    game.tap(down->gameObject());
    EXPECT_EQ(game.backend.buzzes.size(), 2u);
}

TEST_F(CircuitTest, AShownPopupTakesEveryTapSoTheBoardCannotBePlayedUnderIt) {
    solveLevel1();
    game.runSeconds(1);
    ASSERT_TRUE(popup("LevelCompletePopUp").isShown());
    EXPECT_FALSE(tap(1));
    EXPECT_EQ(cable(1).cableSize, 1);
    EXPECT_FALSE(Timer::isTimerStarted);
}

}  // namespace
