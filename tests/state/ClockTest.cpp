// The six-minute clock on the real "GameScene".

#include "tests/support/SceneFixture.h"

namespace {

// The fixture opens level 2 and runs one frame before each test. Tests then move game time on by
// hand and compare the clock label with the static Timer and GameManager fields. A cable tap, a
// direct startTimer call or the resume button sets the clock going, while the pause button, a
// restart or reaching zero leaves it stopped.
class ClockTest : public SceneTest {
protected:
    void SetUp() override {
        openLevel(2);  // no help popup
        game.runFrames(1);
    }
    std::string clock() const { return text("TimeLbl"); }
};

TEST_F(ClockTest, FormatsMinutesAndTwoDigitSeconds) {
    struct Case {
        int seconds;
        const char* shown;
    };
    // Minutes round down and the seconds are what is left over, so -1 is minute -1 plus 59 seconds
    // and reads -1:59.
    for (Case c : {Case{360, "6:00"}, Case{359, "5:59"}, Case{61, "1:01"}, Case{60, "1:00"}, Case{59, "0:59"},
                   Case{9, "0:09"}, Case{0, "0:00"}, Case{-1, "-1:59"}})
        EXPECT_EQ(Timer::format(c.seconds), c.shown) << c.seconds;
}

TEST_F(ClockTest, StandsStillAtSixMinutesUntilTheFirstTap) {
    game.runSeconds(5);
    EXPECT_EQ(clock(), "6:00");
    EXPECT_EQ(Timer::totalSeconds, 360);
    tap(1);
    // Ticks keep the rhythm set when the clock object was made: the first second goes within one.
    game.runSeconds(1);
    EXPECT_EQ(clock(), "5:59");
    game.runSeconds(1);
    EXPECT_EQ(clock(), "5:58");
}

TEST_F(ClockTest, CountsDownThroughAMinuteToZeroAndShowsTheFailPopupOnce) {
    // Setting the seconds and starting the clock directly saves playing out the first five
    // minutes: 61 loses 1, 1 and then 59 to end at 0.
    Timer::totalSeconds = 61;
    Timer::startTimer();
    game.runSeconds(1);
    EXPECT_EQ(clock(), "1:00");
    game.runSeconds(1);
    EXPECT_EQ(clock(), "0:59");
    game.runSeconds(59);
    EXPECT_EQ(clock(), "0:00");
    EXPECT_EQ(Timer::totalSeconds, 0);
    EXPECT_FALSE(Timer::isTimerStarted);
    EXPECT_EQ(popup("LevelFailPopUp").toggleCount(), 1);
    game.runSeconds(5);
    EXPECT_EQ(clock(), "0:00");
    // Five seconds past zero the count is still 1, so the stopped clock has not toggled the popup
    // a second time.
    EXPECT_EQ(popup("LevelFailPopUp").toggleCount(), 1);
    EXPECT_TRUE(popup("LevelFailPopUp").isShown());
    EXPECT_FALSE(tap(1));  // the popup takes the tap: the clock cannot be started again
    EXPECT_FALSE(Timer::isTimerStarted);
}

TEST_F(ClockTest, PauseAndResumeKeepTheTime) {
    tap(1);
    // Ninety ticks fit in this time: 360 - 90 = 270, or 4:30. The extra half second keeps the
    // check off the edge of a tick.
    game.runSeconds(90.5);
    EXPECT_EQ(clock(), "4:30");
    ASSERT_TRUE(game.pressButton("PauseBtn"));
    EXPECT_TRUE(GameManager::isGamePaused);
    EXPECT_FALSE(Timer::isTimerStarted);
    game.runSeconds(30);
    EXPECT_EQ(clock(), "4:30");
    EXPECT_FALSE(tap(2));  // the pause panel takes it
    ASSERT_TRUE(game.pressButton("ResumeBtn"));
    EXPECT_TRUE(Timer::isTimerStarted);
    EXPECT_FALSE(GameManager::isGamePaused);
    game.runSeconds(1);
    EXPECT_EQ(clock(), "4:29");
}

TEST_F(ClockTest, ResumeStartsAClockThatNoTapHadStarted) {
    game.runSeconds(0.5);
    ASSERT_TRUE(game.pressButton("PauseBtn"));
    game.runSeconds(1);
    ASSERT_TRUE(game.pressButton("ResumeBtn"));
    EXPECT_TRUE(Timer::isTimerStarted);
    // The tick rhythm is not restarted by the resume, so a wait just over one second is sure to
    // hold a tick.
    game.runSeconds(1.01);
    EXPECT_EQ(clock(), "5:59");
}

TEST_F(ClockTest, RestartShowsSixMinutesWithTheClockStopped) {
    tap(1);
    game.runSeconds(10);
    EXPECT_NE(clock(), "6:00");
    ASSERT_TRUE(game.pressButton("PauseBtn"));
    game.runSeconds(0.5);
    ASSERT_TRUE(game.pressButton("RestartBtn"));
    game.runSeconds(0.6);
    EXPECT_EQ(clock(), "6:00");
    EXPECT_EQ(Timer::totalSeconds, 360);
    EXPECT_FALSE(Timer::isTimerStarted);
    EXPECT_FALSE(GameManager::isGamePaused);
    // The board is looked up afresh here, so this reads the cables as they stand after the
    // restart.
    EXPECT_EQ(board().cableList.front()->getComponent<Cable>()->cableSize, 0);
}

}  // namespace
