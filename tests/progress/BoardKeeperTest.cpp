// The unfinished board kept between openings of "GameScene", as a player leaves and comes back.

#include <functional>
#include <map>
#include <optional>

#include "circuit/HintGiver.h"
#include "platform/Ui.h"
#include "progress/MoveHistory.h"
#include "progress/SavedBoard.h"
#include "state/ProgramStart.h"
#include "tests/support/SceneFixture.h"

namespace {

class BoardKeeperTest : public SceneTest {
protected:
    void open(int level) {
        openLevel(level);
        game.runFrames(1);
    }
    // The program closes as a window does, and starts again on the same store.
    void closeAndReopen(int level) {
        game.engine.close();
        state::resetAtProgramStart();
        open(level);
    }
    void press(const std::string& name, int frames = 30) {
        ASSERT_TRUE(game.pressButton(name)) << name;
        game.runFrames(frames);
    }
    std::vector<int> strands() const {
        std::vector<int> out;
        for (eng::GameObject* c : board().cableList) out.push_back(c->getComponent<Cable>()->cableSize);
        return out;
    }
    std::vector<std::string> keptKeys(const std::string& id) const {
        std::vector<std::string> out;
        for (auto& [key, value] : store)
            if (key.rfind("board." + id + ".", 0) == 0) out.push_back(key);
        return out;
    }
    // A board of level 2 left in the middle: three cables laid, ten seconds on the clock, one hint.
    std::vector<int> leaveLevel2() {
        open(2);
        taps({1, 1, 4});
        game.runSeconds(10);
        press("HintBtn", 5);
        std::vector<int> left = strands();
        closeAndReopen(2);
        return left;
    }
};

TEST_F(BoardKeeperTest, AQuitInTheMiddleOfALevelComesBackWithItsBoardAndTheClockStopped) {
    open(2);
    taps({1, 1, 4});
    game.runSeconds(10);
    press("HintBtn", 5);
    const std::vector<int> left = strands();
    const int32_t secondsLeft = Timer::totalSeconds;
    const std::string clock = text("TimeLbl");
    ASSERT_LT(secondsLeft, 351);
    closeAndReopen(2);

    // Opening the level offers the board; the board behind stays fresh until the answer.
    EXPECT_TRUE(popup("ResumePopUp").isShown());
    const auto laid = std::count_if(left.begin(), left.end(), [](int n) { return n > 0; });
    EXPECT_EQ(text("ResumeLbl"), clock + " left, " + std::to_string(laid) + " cables laid, 1 hint");
    EXPECT_EQ(strands(), std::vector<int>(left.size(), 0));
    EXPECT_FALSE(tap(1));
    press("ContinueBtn");
    EXPECT_FALSE(popup("ResumePopUp").isShown());
    EXPECT_EQ(strands(), left);
    EXPECT_EQ(Timer::totalSeconds, secondsLeft);
    EXPECT_EQ(text("TimeLbl"), clock);
    EXPECT_EQ(text("HintCountLbl"), "Hints used: 1");
    EXPECT_TRUE(node("Battery").isBattery);
    game.runSeconds(5);
    EXPECT_EQ(Timer::totalSeconds, secondsLeft);  // paused until the next tap
    EXPECT_FALSE(Timer::isTimerStarted);
    EXPECT_FALSE(MoveHistory::inScene()->canUndo());  // undo goes back as far as the board reopened
    tap(7);
    game.runSeconds(2.5);
    EXPECT_TRUE(Timer::isTimerStarted);
    EXPECT_LT(Timer::totalSeconds, secondsLeft);
}

TEST_F(BoardKeeperTest, EveryAcceptedTapIsKeptAtOnceAndARefusedOneIsNot) {
    open(6);
    tap(12);
    game.runFrames(1);
    const std::map<std::string, int> afterOne = store;
    ASSERT_FALSE(keptKeys("level-6").empty());
    tap(10);  // refused: cable 12 is laid across it
    game.runFrames(1);
    EXPECT_EQ(store, afterOne);
    tap(12);
    game.runFrames(1);
    EXPECT_NE(store, afterOne);
    // A crash now loses nothing: what the store holds is the board as it stands.
    const std::vector<int> now = strands();
    game.backend.logLines.clear();
    std::map<std::string, int> saved = store;
    state::resetAtProgramStart();
    game.engine.close();
    store = saved;  // no save on the way out
    open(6);
    press("ContinueBtn");
    EXPECT_EQ(strands(), now);
}

TEST_F(BoardKeeperTest, EscapeOnTheOfferGoesBackAndThrowsNothingAway) {
    // Escape goes back, as the offer's close button does: no key throws a kept board away unasked.
    const std::vector<int> left = leaveLevel2();
    ASSERT_TRUE(popup("ResumePopUp").isShown());
    EXPECT_TRUE(drive.key("Escape"));
    game.runFrames(40);
    EXPECT_EQ(game.engine.activeSceneName(), "HomeScene");
    open(2);
    ASSERT_TRUE(popup("ResumePopUp").isShown());
    press("ContinueBtn");
    EXPECT_EQ(strands(), left);
}

TEST_F(BoardKeeperTest, StartOverOpensTheLevelFreshAndForgetsTheKeptBoard) {
    leaveLevel2();
    ASSERT_TRUE(popup("ResumePopUp").isShown());
    press("StartOverBtn");
    EXPECT_FALSE(popup("ResumePopUp").isShown());
    EXPECT_EQ(strands(), std::vector<int>(board().cableList.size(), 0));
    EXPECT_EQ(text("TimeLbl"), "6:00");
    EXPECT_EQ(text("HintCountLbl"), "Hints used: 0");
    EXPECT_TRUE(keptKeys("level-2").empty());
    closeAndReopen(2);
    EXPECT_FALSE(popup("ResumePopUp").isShown());
}

TEST_F(BoardKeeperTest, ASolvedOrFailedBoardIsNotKept) {
    struct Case {
        const char* name;
        bool solve;
    };
    for (Case c : {Case{"solved", true}, Case{"failed", false}}) {
        store.clear();
        open(1);
        dismissHelp();
        if (c.solve) taps(kLevel1Solution);
        else taps({3});
        game.runSeconds(c.solve ? 1 : 361);
        ASSERT_TRUE(popup(c.solve ? "LevelCompletePopUp" : "LevelFailPopUp").isShown()) << c.name;
        EXPECT_TRUE(keptKeys("level-1").empty()) << c.name;
        press(c.solve ? "CompleteLevelsBtn" : "FailLevelsBtn", 40);
        EXPECT_TRUE(keptKeys("level-1").empty()) << c.name;
    }
}

TEST_F(BoardKeeperTest, ALevelOpenedWhileAnotherIsKeptKeepsBoth) {
    leaveLevel2();
    press("StartOverBtn");  // level 2 afresh: nothing kept for it now
    taps({2});
    closeAndReopen(3);
    EXPECT_FALSE(popup("ResumePopUp").isShown());
    taps({1});
    closeAndReopen(2);
    EXPECT_TRUE(popup("ResumePopUp").isShown());
    EXPECT_FALSE(keptKeys("level-3").empty());
}

TEST_F(BoardKeeperTest, ADamagedKeptBoardIsDroppedWithOneLogLine) {
    struct Damage {
        const char* name;
        std::function<void(std::map<std::string, int>&)> apply;
    };
    const Damage damages[] = {
        {"the check value", [](auto& s) { s["board.level-2.check"] += 1; }},
        {"a strand value", [](auto& s) { s["board.level-2.s0"] += 1; }},
        {"strands beyond the last cable", [](auto& s) { s["board.level-2.cables"] -= 1; }},
        {"a key lost", [](auto& s) { s.erase("board.level-2.s0"); }},
        {"a clock out of range", [](auto& s) { s["board.level-2.left"] = 0; }},
        {"a mode that is no flag", [](auto& s) { s["board.level-2.relaxed"] = 7; }},
        {"a negative strand value", [](auto& s) { s["board.level-2.s0"] = -1; }},
    };
    const std::string line = "the kept board of level-2 does not match the level";
    for (const Damage& d : damages) {
        store.clear();
        leaveLevel2();
        game.engine.close();
        d.apply(store);
        game.backend.logLines.clear();
        state::resetAtProgramStart();
        open(2);
        EXPECT_FALSE(popup("ResumePopUp").isShown()) << d.name;
        EXPECT_TRUE(keptKeys("level-2").empty()) << d.name;
        EXPECT_EQ(strands(), std::vector<int>(board().cableList.size(), 0)) << d.name;
        size_t said = std::count_if(game.backend.logLines.begin(), game.backend.logLines.end(),
                                    [&](const std::string& l) { return l.rfind(line, 0) == 0; });
        EXPECT_EQ(said, 1u) << d.name;
    }
}

TEST_F(BoardKeeperTest, ABoardKeptForAnotherLayoutIsDropped) {
    // Whole and checked, but made for other cables: a board kept by another version of the catalogue.
    leaveLevel2();
    const char* problem = nullptr;
    std::optional<SavedBoard> kept = SavedBoard::read("level-2", problem);
    ASSERT_TRUE(kept) << (problem ? problem : "");
    kept->write("level-3");
    closeAndReopen(3);
    EXPECT_FALSE(popup("ResumePopUp").isShown());
    EXPECT_EQ(logCount("the kept board of level-3 does not match the level (made for another board); it is dropped "
                       "and the level opens fresh"),
              1u);
    EXPECT_TRUE(keptKeys("level-3").empty());
    EXPECT_FALSE(keptKeys("level-2").empty());
}

}  // namespace

namespace {

// The offer shows the kept board's clock behind it; going back from it, by its close button, by
// Escape (a phone's back gesture in the browser) returns to the menu the player came from and
// keeps the board for later.
TEST_F(BoardKeeperTest, TheOfferShowsTheKeptClockAndGoingBackKeepsTheBoard) {
    struct Case {
        const char* from;     // the menu the level is opened from
        const char* opener;   // the button there that opens level 2
        const char* back;     // how the player goes back
    };
    const Case cases[] = {{"LevelSelectScene", "2", "ResumeCloseBtn"},
                          {"LevelSelectScene", "2", "key:Escape"},
                          {"HomeScene", "ContinueLevelBtn", "ResumeCloseBtn"},
                          {"HomeScene", "ContinueLevelBtn", "key:Escape"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.back);
        store.clear();
        store["isFirstRun"] = 1;
        store["maxUnlockedLevelNo"] = 2;
        leaveLevel2();
        const int32_t secondsLeft = store.at("board.level-2.left");
        ASSERT_LT(secondsLeft, 360);
        std::map<std::string, int> kept;
        for (const std::string& k : keptKeys("level-2")) kept[k] = store.at(k);

        game.engine.loadSceneNow(c.from);
        game.runFrames(1);
        press(c.opener);
        ASSERT_EQ(game.engine.activeSceneName(), "GameScene");
        ASSERT_TRUE(popup("ResumePopUp").isShown());
        EXPECT_EQ(text("TimeLbl"), Timer::format(secondsLeft)) << "the kept time behind the offer";
        if (std::string(c.back) == "key:Escape") ASSERT_TRUE(game.engine.keyPress("Escape"));
        else press(c.back, 0);
        game.runSeconds(0.6);
        EXPECT_EQ(game.engine.activeSceneName(), c.from);
        for (const auto& [k, v] : kept) EXPECT_EQ(store[k], v) << k;

        // Opened again, it is offered again, whole.
        open(2);
        ASSERT_TRUE(popup("ResumePopUp").isShown());
        press("StartOverBtn");
        EXPECT_EQ(text("TimeLbl"), "6:00") << "started over: the whole clock";
        EXPECT_TRUE(keptKeys("level-2").empty());
    }
}

}  // namespace
