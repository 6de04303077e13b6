// Records of solved levels: kept when beaten, shown on the level-complete popup, the level-select
// screen and the home screen.

#include <climits>
#include <map>
#include <optional>

#include "content/Palette.h"
#include "levels/LevelCatalogue.h"
#include "platform/Ui.h"
#include "state/ProgramStart.h"
#include "tests/support/SceneFixture.h"

namespace {

class RecordsTest : public SceneTest {
protected:
    void pressAndWait(const std::string& name) {
        ASSERT_TRUE(game.pressButton(name)) << name;
        game.runSeconds(0.6);
    }
    // Level 1 solved `waitSeconds` after the first tap; the seconds the clock took, or none.
    void solveLevel1(double waitSeconds) {
        openLevel(1);
        game.runFrames(1);
        dismissHelp();
        taps({3});
        game.runSeconds(waitSeconds);
        taps({4, 5, 6, 6, 2, 7, 7, 1});
        game.runSeconds(1);
        ASSERT_TRUE(popup("LevelCompletePopUp").isShown());
    }
    int usedOnTheClock() const { return 360 - Timer::totalSeconds; }
    float starAlpha(int level) const {
        return game.engine.find(std::to_string(level) + " star")->getComponent<eng::UIImage>()->color.a;
    }
};

TEST_F(RecordsTest, ASolveIsTimedAndKeptWhenItBeatsTheBest) {
    // The headless game runs the same frames every time, so every solve below takes the same time.
    solveLevel1(20);
    const int used = usedOnTheClock();
    EXPECT_GE(used, 20);
    EXPECT_LE(used, 21);
    EXPECT_EQ(store.at("best.level-1"), used * 1000);
    EXPECT_EQ(text("SolveTimeLbl"), "Time " + Timer::format(used));
    EXPECT_EQ(text("SolveBestLbl"), "First solve") << "no new best: there was none to beat";

    struct Case {
        const char* name;
        int before;  // the stored record: seconds times 1000 plus hints
        bool newBest;
        std::string bestLine;
    };
    const Case cases[] = {
        {"a slower record", (used + 100) * 1000, true, "New best! It was " + Timer::format(used + 100)},
        {"as fast with a hint", used * 1000 + 1, true, "New best! It was " + Timer::format(used)},
        {"as fast, no hints", used * 1000, false, "Best " + Timer::format(used)},
        {"a faster record", 5000, false, "Best 0:05"},
    };
    for (const Case& c : cases) {
        store = {{"isFirstRun", 1}, {"maxUnlockedLevelNo", 1}, {"best.level-1", c.before}};
        state::resetAtProgramStart();
        solveLevel1(20);
        ASSERT_EQ(usedOnTheClock(), used) << c.name;
        EXPECT_EQ(store.at("best.level-1"), c.newBest ? used * 1000 : c.before) << c.name;
        EXPECT_EQ(text("SolveBestLbl"), c.bestLine) << c.name;
        EXPECT_FALSE(store.count("relaxedBest.level-1")) << c.name;
    }
}

TEST_F(RecordsTest, TheHintsOfTheBestSolveGoWithItsTime) {
    openLevel(1);
    game.runFrames(1);
    dismissHelp();
    int hints = 0;
    while (!popup("LevelCompletePopUp").isShown() && hints < 30) {
        ASSERT_TRUE(game.pressButton("HintBtn"));
        ++hints;
        game.runFrames(20);
    }
    ASSERT_TRUE(popup("LevelCompletePopUp").isShown());
    EXPECT_EQ(store.at("best.level-1"), usedOnTheClock() * 1000 + hints);
    EXPECT_EQ(text("SolveTimeLbl"), "Time " + Timer::format(usedOnTheClock()) + ", " + std::to_string(hints) + " hints");
}

TEST_F(RecordsTest, RelaxedSolvesAreKeptApartFromTimedOnes) {
    store["best.level-1"] = 5000;
    store["relaxedMode"] = 1;  // the settings' relaxed play
    solveLevel1(30);
    const int seconds = store.at("relaxedBest.level-1") / 1000;
    EXPECT_GE(seconds, 30);
    EXPECT_LE(seconds, 31);
    EXPECT_EQ(store.at("relaxedBest.level-1") % 1000, 0);
    EXPECT_EQ(store.at("best.level-1"), 5000);  // the timed record is not touched
    EXPECT_EQ(text("SolveTimeLbl"), "Time " + Timer::format(seconds) + ", relaxed");
    EXPECT_EQ(text("SolveBestLbl"), "First solve") << "no new best: there was none to beat";
}

TEST_F(RecordsTest, TheLevelSelectMarksSolvedLevelsWithAStarAndTheBestTime) {
    for (bool relaxed : {false, true}) {
        store = {{"isFirstRun", 1},
                 {"maxUnlockedLevelNo", 6},
                 {"best.level-3", 83002},
                 {"relaxedBest.level-5", 40000},
                 {"best.level-9", 10000},
                 {"best.level-4", -7}};  // no value the game writes: no record
        store["relaxedMode"] = relaxed;
        GameManager::reset();
        game.engine.loadSceneNow("LevelSelectScene");
        game.runFrames(1);
        for (int level = 1; level <= levels::kLevelCount; ++level) {
            const bool solved = level == 3 || level == 5 || level == 9;
            EXPECT_EQ(starAlpha(level), solved ? 1.0f : 0.0f) << level;
        }
        EXPECT_EQ(text("3 best"), relaxed ? "" : "1:23");
        EXPECT_EQ(text("5 best"), relaxed ? "0:40" : "");
        EXPECT_EQ(text("9 best"), relaxed ? "" : "0:10");  // solved once, locked since: the mark stays
        EXPECT_EQ(text("4 best"), "");
        EXPECT_EQ(text("1 best"), "");
        // The number moves up to make room on a solved button only.
        EXPECT_GT(game.engine.find("3 label")->transform.localPosition.y,
                  game.engine.find("1 label")->transform.localPosition.y);
    }
}

TEST_F(RecordsTest, TheOpenCountStaysWithinTheLevelsWhateverTheStoreHolds) {
    const std::pair<int, const char*> cases[] = {
        {-5, "1 of 50 levels open"}, {1, "1 of 50 levels open"}, {12, "12 of 50 levels open"},
        {50, "50 of 50 levels open"}, {99, "50 of 50 levels open"}, {INT32_MIN, "1 of 50 levels open"}};
    for (auto [stored, line] : cases) {
        store = {{"isFirstRun", 1}, {"maxUnlockedLevelNo", stored}};
        game.engine.loadSceneNow("LevelSelectScene");
        EXPECT_EQ(text("ProgressLbl"), line) << stored;
    }
}

// The home screen's way on: the level after a solved furthest level, moved on to exactly as the
// complete popup's Next does; else the board kept last; else the furthest level not solved yet.
TEST_F(RecordsTest, HomeOffersTheWayOnAsItsBrightButton) {
    // Level 3 left with a cable laid: its board is kept, and named as the one kept last.
    store = {{"isFirstRun", 1}, {"maxUnlockedLevelNo", 7}};
    openLevel(3);
    game.runFrames(1);
    taps({1});
    game.engine.loadSceneNow("HomeScene");
    std::map<std::string, int> keptLevel3;
    for (const auto& [key, value] : store)
        if (key.rfind("board.", 0) == 0 || key == "lastKeptLevel") keptLevel3[key] = value;
    ASSERT_EQ(keptLevel3["lastKeptLevel"], 3);

    struct Case {
        const char* name;
        std::map<std::string, int> store;
        bool withKeptLevel3;
        const char* caption;  // nullptr: no offer
        int opens;            // the level it opens, and the progress after it
        int progress;
    };
    const Case cases[] = {
        {"a fresh start", {}, false, nullptr, 0, 0},
        {"level 1 open, not solved", {{"maxUnlockedLevelNo", 1}}, false, nullptr, 0, 0},
        {"level 1 solved, left", {{"maxUnlockedLevelNo", 1}, {"best.level-1", 9000}}, false, "Next: level 2", 2, 2},
        {"level 7 open", {{"maxUnlockedLevelNo", 7}}, false, "Continue at level 7", 7, 7},
        {"level 7 solved", {{"maxUnlockedLevelNo", 7}, {"relaxedBest.level-7", 9000}}, false, "Next: level 8", 8, 8},
        {"a kept board", {{"maxUnlockedLevelNo", 7}}, true, "Continue at level 3", 3, 7},
        {"a kept board, the furthest solved", {{"maxUnlockedLevelNo", 7}, {"best.level-7", 9000}}, true,
         "Next: level 8", 8, 8},
        {"the last level solved", {{"maxUnlockedLevelNo", 50}, {"best.level-50", 9000}}, false,
         "Continue at level 49", 49, 50},
        {"progress past the last", {{"maxUnlockedLevelNo", 80}}, false, "Continue at level 50", 50, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store = c.store;
        store["isFirstRun"] = 1;
        if (c.withKeptLevel3) store.insert(keptLevel3.begin(), keptLevel3.end());
        GameManager::reset();
        game.engine.loadSceneNow("HomeScene");
        game.runFrames(1);
        eng::GameObject* b = game.engine.find("ContinueLevelBtn");
        ASSERT_EQ(b != nullptr, c.caption != nullptr);
        // The way on is the bright button when there is one, Play the outlined one beside it.
        const eng::Color play = game.engine.find("PlayBtn")->getComponent<eng::UIImage>()->color;
        EXPECT_EQ(play, c.caption ? palette::kSecondaryFace : palette::kAccent);
        if (!b) continue;
        EXPECT_EQ(b->getComponent<eng::UIImage>()->color, palette::kAccent);
        EXPECT_EQ(text("ContinueLevelBtn label"), c.caption);
        pressAndWait("ContinueLevelBtn");
        EXPECT_EQ(game.engine.activeSceneName(), "GameScene");
        EXPECT_EQ(GameManager::levelNo, c.opens);
        EXPECT_EQ(text("levelNoLbl"), "Level : " + std::to_string(c.opens));
        EXPECT_EQ(store["maxUnlockedLevelNo"], c.progress);
    }
    // Play keeps its own rule: the level chosen last, level 1 after program start.
    store = {{"isFirstRun", 1}, {"maxUnlockedLevelNo", 7}};
    GameManager::reset();
    game.engine.loadSceneNow("HomeScene");
    pressAndWait("PlayBtn");
    EXPECT_EQ(GameManager::levelNo, 1);
}

// A solve left by Levels, by Home or by closing the game opens nothing new: the next level opens
// only once the player moves on, from the home screen's "Next: level 2" as from the popup's Next.
TEST_F(RecordsTest, ASolveLeftAnyWayIsMovedOnFromTheHomeScreen) {
    const char* leaves[] = {"Levels", "Home", "quit"};
    for (const char* leave : leaves) {
        SCOPED_TRACE(leave);
        store = {{"isFirstRun", 1}};
        GameManager::reset();
        solveLevel1(2);
        if (std::string(leave) == "Levels") {
            pressAndWait("CompleteLevelsBtn");
            EXPECT_EQ(game.engine.activeSceneName(), "LevelSelectScene");
            EXPECT_EQ(starAlpha(1), 1.0f);
            EXPECT_NE(game.engine.find("1 next"), nullptr) << "the solved level is marked as the way on";
            EXPECT_FALSE(game.engine.find("2")->getComponent<eng::UIButton>()->interactable);
            pressAndWait("HomeBtn");
        } else if (std::string(leave) == "Home") {
            game.engine.loadSceneNow("HomeScene");
        } else {
            game.engine.close();  // the window closes, saving what leaving saves
            GameManager::reset();  // a new process
            game.engine.loadSceneNow("HomeScene");
        }
        game.runFrames(1);
        EXPECT_LE(store["maxUnlockedLevelNo"], 1) << "never before the player moves on";
        EXPECT_EQ(game.engine.activeSceneName(), "HomeScene");
        EXPECT_EQ(text("ContinueLevelBtn label"), "Next: level 2");
        pressAndWait("ContinueLevelBtn");
        EXPECT_EQ(store["maxUnlockedLevelNo"], 2);
        EXPECT_EQ(GameManager::levelNo, 2);
        EXPECT_EQ(text("levelNoLbl"), "Level : 2");
    }
}

}  // namespace
