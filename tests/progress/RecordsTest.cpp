// Records of solved levels: kept when beaten, shown on the level-complete popup, the level-select
// screen and the home screen.

#include <climits>
#include <optional>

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
    EXPECT_EQ(text("SolveBestLbl"), "New best!");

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
    EXPECT_EQ(text("SolveBestLbl"), "New best!");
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

TEST_F(RecordsTest, HomeOffersToContinueAtTheFurthestOpenLevelOncePastTheFirst) {
    const std::pair<std::optional<int>, int> cases[] = {
        {std::nullopt, 0}, {1, 0}, {-3, 0}, {2, 2}, {7, 7}, {80, 50}};
    for (auto [stored, offered] : cases) {
        store.clear();
        if (stored) store = {{"isFirstRun", 1}, {"maxUnlockedLevelNo", *stored}};
        GameManager::reset();
        game.engine.loadSceneNow("HomeScene");
        game.runFrames(1);
        eng::GameObject* b = game.engine.find("ContinueLevelBtn");
        ASSERT_EQ(b != nullptr, offered > 0) << offered;
        if (!b) continue;
        EXPECT_EQ(text("ContinueLevelBtn label"), "Continue at level " + std::to_string(offered));
        pressAndWait("ContinueLevelBtn");
        EXPECT_EQ(game.engine.activeSceneName(), "GameScene");
        EXPECT_EQ(GameManager::levelNo, offered);
        EXPECT_EQ(text("levelNoLbl"), "Level : " + std::to_string(offered));
    }
    // Play keeps its own rule: the level chosen last, level 1 after program start.
    store = {{"isFirstRun", 1}, {"maxUnlockedLevelNo", 7}};
    GameManager::reset();
    game.engine.loadSceneNow("HomeScene");
    pressAndWait("PlayBtn");
    EXPECT_EQ(GameManager::levelNo, 1);
}

}  // namespace
