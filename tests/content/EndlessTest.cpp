// Endless play through the real scenes: the home screen's panel, today's puzzle, the code field,
// generated boards built as levels are, and the progress kept for them beside the levels'.

#include "tests/support/SceneFixture.h"
#include "circuit/HintGiver.h"
#include "generator/PuzzleCode.h"
#include "platform/Engine.h"
#include "platform/MergePolicy.h"
#include "shell/EndlessMenu.h"
#include "solver/Solver.h"
#include "endless/EndlessPlay.h"
#include "endless/PlayedBoard.h"

namespace {

class EndlessTest : public SceneTest {
protected:
    void start() { game.engine.loadSceneNow(content::kFirstScene); }
    void pressAndWait(const std::string& button) {
        ASSERT_TRUE(game.pressButton(button)) << button << " on " << scene();
        game.runSeconds(0.6);
    }
    const std::string& scene() const { return game.engine.activeSceneName(); }
    void openPanel() {
        ASSERT_EQ(scene(), "HomeScene");
        ASSERT_TRUE(game.pressButton("EndlessBtn"));
        game.runSeconds(0.5);
        ASSERT_TRUE(popup("EndlessPanel").isShown());
    }
    // Lays the board's one solution by tapping its cables, then lets the power spread.
    void solveByTaps() {
        solver::Solver s(HintGiver::puzzleOf(board()));
        solver::Counts first;
        ASSERT_EQ(s.countSolutions(2, &first), 1) << text("levelNoLbl");
        for (int no : solver::tapList(first)) {
            ASSERT_TRUE(tap(no)) << "cable " << no;
            game.runFrames(1);
        }
        game.runSeconds(1.5);
    }
    int stored(const std::string& key) const { return store.count(key) ? store.at(key) : 0; }
};

TEST_F(EndlessTest, TodaysPuzzleSolvedThenTheNextOfItsDifficulty) {
    store["isFirstRun"] = 1;
    store["maxUnlockedLevelNo"] = 3;
    game.backend.date = 20261224;  // a Thursday: medium
    start();
    openPanel();
    EXPECT_EQ(text("MediumSolvedLbl"), "0 solved");
    EXPECT_EQ(text("DailyStreakLbl"), "") << "no streak yet, no line";

    pressAndWait("TodayBtn");
    ASSERT_EQ(scene(), "GameScene");
    EXPECT_EQ(text("levelNoLbl"), "Daily · Thu 24 Dec");
    EXPECT_EQ(text("PuzzleCodeLbl"), "daily-2026-12-24");
    EXPECT_FALSE(popup("HelpPopUp").isShown());
    EXPECT_EQ(text("TimeLbl"), "6:00");
    solveByTaps();
    ASSERT_TRUE(popup("LevelCompletePopUp").isShown());
    EXPECT_EQ(text("LevelCompletePopUp title"), "Puzzle solved!");
    EXPECT_EQ(text("NextBtn label"), "Next puzzle");
    EXPECT_EQ(stored("solvedMedium"), 1);
    EXPECT_EQ(stored("dailyStreak"), 1);
    EXPECT_EQ(stored("dailyLastSolved"), 20261224);

    // Next: the first unsolved medium seed, then the one after it.
    for (const char* code : {"medium-0", "medium-1"}) {
        pressAndWait("NextBtn");
        ASSERT_EQ(scene(), "GameScene");
        EXPECT_EQ(text("PuzzleCodeLbl"), code);
        solveByTaps();
        ASSERT_TRUE(popup("LevelCompletePopUp").isShown()) << code;
    }
    EXPECT_EQ(stored("solvedMedium"), 3);
    EXPECT_EQ(stored("nextSeedMedium"), 2);
    EXPECT_EQ(stored("maxUnlockedLevelNo"), 3);  // the levels' progress is never touched

    // Restarting a solved puzzle and solving it again counts it once.
    pressAndWait("CompleteRestartBtn");
    solveByTaps();
    EXPECT_EQ(stored("solvedMedium"), 3);

    pressAndWait("NextBtn");
    EXPECT_EQ(text("PuzzleCodeLbl"), "medium-2");
    ASSERT_TRUE(game.pressButton("PauseBtn"));
    game.runSeconds(0.5);
    pressAndWait("HomeBtn");
    openPanel();
    EXPECT_EQ(text("MediumSolvedLbl"), "3 solved");
    EXPECT_EQ(text("EasySolvedLbl"), "0 solved");
    EXPECT_EQ(text("DailyStreakLbl"), "1-day streak");

    // Play still opens the level it always did.
    ASSERT_TRUE(game.pressButton("EndlessCloseBtn"));
    game.runSeconds(0.5);
    pressAndWait("PlayBtn");
    EXPECT_EQ(text("levelNoLbl"), "Level : 1");
}

// A generated puzzle is titled as a person says it, its code shown small beside; a solved one's
// Levels, and an out-of-time one's, go back to the endless puzzles.
TEST_F(EndlessTest, TitlesReadAsSpokenAndLevelsGoesBackToTheEndlessPanel) {
    const struct {
        const char* code;
        const char* title;
    } titles[] = {{"hard-42", "Hard · 42"},
                  {"easy-0", "Easy · 0"},
                  {"medium-4294967295", "Medium · 4294967295"},
                  {"daily-2027-01-04", "Daily · Mon 4 Jan"},
                  {"daily-2000-02-29", "Daily · Tue 29 Feb"}};
    for (const auto& t : titles) {
        ASSERT_TRUE(EndlessPlay::choose(t.code));
        game.engine.loadSceneNow("GameScene");
        EXPECT_EQ(text("levelNoLbl"), t.title);
        EXPECT_EQ(text("PuzzleCodeLbl"), t.code);
    }
    // The code stands on its own line sideways only: near square and upright the row has no room.
    for (float aspect : {1.0f, 0.5f}) {
        game.backend.screenAspect = aspect;
        game.engine.loadSceneNow("GameScene");
        game.runFrames(1);
        const eng::GameObject* code = game.engine.find("PuzzleCodeLbl");
        EXPECT_TRUE(!code || !code->activeInHierarchy()) << aspect;
        EXPECT_EQ(text("levelNoLbl"), "Daily · Tue 29 Feb");
    }
    game.backend.screenAspect = 1.5f;
    PlayedBoard::playLevel();
    game.engine.loadSceneNow("GameScene");
    EXPECT_EQ(game.engine.find("PuzzleCodeLbl"), nullptr) << "a level has no code";

    store["isFirstRun"] = 1;
    for (const char* leave : {"CompleteLevelsBtn", "FailLevelsBtn"}) {
        SCOPED_TRACE(leave);
        start();
        openPanel();
        pressAndWait("EasyBtn");
        ASSERT_EQ(scene(), "GameScene");
        if (std::string(leave) == "CompleteLevelsBtn") {
            solveByTaps();
            ASSERT_TRUE(popup("LevelCompletePopUp").isShown());
        } else {
            ASSERT_TRUE(tap(1));
            game.runSeconds(361);
            ASSERT_TRUE(popup("LevelFailPopUp").isShown());
        }
        pressAndWait(leave);
        EXPECT_EQ(scene(), "HomeScene");
        EXPECT_TRUE(popup("EndlessPanel").isShown());
    }
    // A level's Levels still opens the level select.
    openLevel(1);
    game.runFrames(1);
    dismissHelp();
    for (int no : kLevel1Solution) tap(no), game.runFrames(1);
    game.runSeconds(1);
    pressAndWait("CompleteLevelsBtn");
    EXPECT_EQ(scene(), "LevelSelectScene");
}

TEST_F(EndlessTest, EachDifficultyOpensItsNextUnsolvedSeed) {
    store["isFirstRun"] = 1;
    store["nextSeedHard"] = 41;
    start();
    const struct {
        const char* button;
        const char* code;
    } cases[] = {{"EasyBtn", "easy-0"}, {"MediumBtn", "medium-0"}, {"HardBtn", "hard-41"}};
    for (const auto& c : cases) {
        openPanel();
        pressAndWait(c.button);
        ASSERT_EQ(scene(), "GameScene");
        EXPECT_EQ(text("PuzzleCodeLbl"), c.code);
        EXPECT_EQ(GameManager::levelNo, 1);
        pressAndWait("PauseBtn");
        pressAndWait("HomeBtn");
    }
}

// A generated puzzle's solve is a record of its difficulty, kept apart from the levels' records:
// any easy puzzle beats or misses the best easy time, as a level's solve does its own.
TEST_F(EndlessTest, GeneratedSolvesAreRecordsOfTheirDifficulty) {
    store["isFirstRun"] = 1;
    start();
    struct Case {
        const char* button;
        double wait;  // seconds after the first look before the solve starts
        const char* key;
        bool kept;         // the solve is the record now
        const char* line;  // how the popup's best line begins
    };
    const Case cases[] = {{"EasyBtn", 30, "best.easy", true, "First solve"},
                          {"MediumBtn", 30, "best.medium", true, "First solve"},
                          {"EasyBtn", 60, "best.easy", false, "Best "},
                          {"EasyBtn", 0, "best.easy", true, "New best! It was "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " after " + std::to_string(c.wait));
        openPanel();
        pressAndWait(c.button);
        ASSERT_EQ(scene(), "GameScene");
        const int before = stored(c.key);
        ASSERT_TRUE(tap(1));  // the clock starts, and the solve's own taps lay cable 1 back as they need
        game.runSeconds(c.wait);
        ASSERT_TRUE(tap(1));
        ASSERT_TRUE(tap(1));
        game.runFrames(1);
        solveByTaps();
        ASSERT_TRUE(popup("LevelCompletePopUp").isShown());
        const int used = 360 - Timer::totalSeconds;
        EXPECT_EQ(text("SolveTimeLbl"), "Time " + Timer::format(used));
        EXPECT_EQ(text("SolveBestLbl").rfind(c.line, 0), 0u) << text("SolveBestLbl");
        EXPECT_EQ(stored(c.key), c.kept ? used * 1000 : before);
        pressAndWait("CompleteLevelsBtn");
        ASSERT_EQ(scene(), "HomeScene");
        ASSERT_TRUE(popup("EndlessPanel").isShown()) << "back among the endless puzzles";
        ASSERT_TRUE(game.pressButton("EndlessCloseBtn"));
        game.runSeconds(0.5);
    }
    for (const auto& [key, value] : store) EXPECT_NE(key.rfind("best.level-", 0), 0u) << key;
}

// An unfinished generated board is kept under its difficulty, offered back when that puzzle opens
// again, and dropped for another puzzle of the same difficulty: the store never grows with codes.
TEST_F(EndlessTest, AnUnfinishedPuzzleIsKeptUnderItsDifficulty) {
    store["isFirstRun"] = 1;
    start();
    openPanel();
    pressAndWait("EasyBtn");
    ASSERT_TRUE(tap(1));
    game.runFrames(1);
    pressAndWait("PauseBtn");
    pressAndWait("HomeBtn");
    size_t kept = 0;
    for (const auto& [key, value] : store) {
        EXPECT_NE(key.rfind("board.level-", 0), 0u) << key;
        kept += key.rfind("board.easy.", 0) == 0;
    }
    EXPECT_GT(kept, 0u);

    openPanel();
    pressAndWait("EasyBtn");
    EXPECT_TRUE(popup("ResumePopUp").isShown());
    pressAndWait("ContinueBtn");
    EXPECT_EQ(cable(1).cableSize, 1);

    // Another easy board, as a board kept by a version whose codes named other boards: the kept one
    // does not fit it, and is dropped with one line.
    game.backend.logLines.clear();
    ASSERT_TRUE(EndlessPlay::choose("easy-9"));
    game.engine.loadSceneNow("GameScene");
    EXPECT_FALSE(popup("ResumePopUp").isShown());
    EXPECT_EQ(logCount("the kept board of easy does not match the level (made for another board); it is dropped and "
                       "the level opens fresh"),
              1u);
}

TEST_F(EndlessTest, TheCodeFieldTakesTypingAndPastingAndRefusesWhatIsNoCode) {
    start();
    openPanel();
    EXPECT_EQ(text("CodeFieldText"), "type or paste a code");
    ASSERT_TRUE(game.tap("CodeField"));
    EXPECT_TRUE(game.backend.keyboardShown);
    game.type("hard-");
    game.runFrames(1);
    EXPECT_EQ(text("CodeFieldText"), "hard-_");
    game.pressKey(eng::TextKey::Enter);
    game.runSeconds(0.6);
    EXPECT_EQ(scene(), "HomeScene");  // nothing opens
    EXPECT_EQ(text("CodeMsgLbl"), EndlessMenu::kCodeHint);
    EXPECT_FALSE(game.backend.keyboardShown);

    // Typed characters the field cannot draw are dropped; backspace takes the last one away.
    ASSERT_TRUE(game.tap("CodeField"));
    game.type("4\xc3\xa9" "2x");
    game.pressKey(eng::TextKey::Backspace);
    game.runFrames(1);
    EXPECT_EQ(text("CodeFieldText"), "hard-42_");
    // A tap elsewhere takes the keyboard away and keeps the text; Open opens it.
    pressAndWait("CodeGoBtn");
    EXPECT_FALSE(game.backend.keyboardShown);
    ASSERT_EQ(scene(), "GameScene");
    EXPECT_EQ(text("PuzzleCodeLbl"), "hard-42");

    // Pasted, with blanks, capitals and leading zeros, and submitted with Enter.
    pressAndWait("PauseBtn");
    pressAndWait("HomeBtn");
    openPanel();
    ASSERT_TRUE(game.tap("CodeField"));
    game.engine.textReplaced(" EASY-0007\n");
    game.pressKey(eng::TextKey::Enter);
    game.runSeconds(0.6);
    ASSERT_EQ(scene(), "GameScene");
    EXPECT_EQ(text("PuzzleCodeLbl"), "easy-7");
}

// What is played is chosen once and carried: the scene's layout is the board made when the code was
// chosen, the same one however often it is asked for, and a level chosen after it drops it.
TEST_F(EndlessTest, ThePlayedPuzzleIsMadeOnceAndCarriedToTheScene) {
    ASSERT_TRUE(EndlessPlay::choose("  HARD-0042 "));
    ASSERT_TRUE(PlayedBoard::puzzle());
    EXPECT_EQ(PlayedBoard::codeText(), "hard-42");
    const levels::Layout* first = &LevelGenerator::currentLayout();
    game.engine.loadSceneNow("GameScene");
    EXPECT_EQ(&LevelGenerator::currentLayout(), first);
    EXPECT_EQ(first->rows(), generator::PuzzleCode::parse("hard-42")->layout().rows());
    EXPECT_EQ(text("PuzzleCodeLbl"), "hard-42");
    drive.openLevel(7);
    EXPECT_FALSE(PlayedBoard::isPuzzle());
    EXPECT_EQ(LevelGenerator::currentLayout().rows(), levels::layout(7).rows());
}

// Boards at the edges of the sizes are built whole, titled with their size, and complete in the
// real game when their one solution is tapped in as a finger would.
TEST_F(EndlessTest, BoardsOfTheEdgeSizesCompleteInTheGame) {
    const struct {
        const char* code;
        int rows, cols;
        const char* title;
    } boards[] = {{"easy-5x5-1", 5, 5, "5x5 · Easy · 1"},
                  {"hard-11x13-3", 11, 13, "11x13 · Hard · 3"},
                  {"medium-6x12-7", 6, 12, "6x12 · Medium · 7"},
                  {"easy-11x5-2", 11, 5, "11x5 · Easy · 2"},
                  {"hard-9x11-42", 9, 11, "Large · Hard · 42"}};
    for (const auto& b : boards) {
        SCOPED_TRACE(b.code);
        drive.openPuzzle(b.code);
        EXPECT_EQ(text("levelNoLbl"), b.title);
        ASSERT_EQ(board().gridArray.size(), static_cast<size_t>(b.rows));
        EXPECT_EQ(board().gridArray.back().size(), static_cast<size_t>(b.cols));
        // The cells stand whole inside the frame a 7 by 9 board fills.
        const float half = board().placement().cell / 2 - 1e-3f;
        for (const auto& row : board().gridArray)
            for (eng::GameObject* cell : row) {
                const eng::Vec3 p = cell->transform.position();
                EXPECT_GE(p.x - half, -6.6f - 0.65f);
                EXPECT_LE(p.x + half, 3.8f + 0.65f);
                EXPECT_LE(p.y + half, 3.89f + 0.65f);
                EXPECT_GE(p.y - half, -3.91f - 0.65f);
            }
        EXPECT_NE(board().gridArray[0][0]->name, board().gridArray[0][1]->name);
        solveByTaps();
        EXPECT_TRUE(popup("LevelCompletePopUp").isShown());
    }
}

// The panel's sizes: the choice is kept, Easy, Medium and Hard open boards of it, and what a
// solve of another size keeps goes under keys of its own, the 7 by 9 board's left as they were.
TEST_F(EndlessTest, TheSizeChosenOnThePanelIsPlayedAndKeptApart) {
    start();
    openPanel();
    EXPECT_EQ(EndlessPlay::chosenSize(), (levels::BoardSize{7, 9})) << "Standard until one is chosen";
    pressAndWait("LargeBtn");
    EXPECT_EQ(game.backend.store->getList(EndlessPlay::kSizeKey), (std::vector<int>{9, 11}));
    pressAndWait("EasyBtn");
    ASSERT_EQ(scene(), "GameScene");
    EXPECT_EQ(text("levelNoLbl"), "Large · Easy · 0");
    EXPECT_EQ(board().rows(), 9);
    EXPECT_EQ(board().cols(), 11);
    solveByTaps();
    ASSERT_TRUE(popup("LevelCompletePopUp").isShown());
    EXPECT_EQ(store["solvedEasy.9x11"], 1);
    EXPECT_EQ(store["nextSeedEasy.9x11"], 1);
    EXPECT_TRUE(store.count("best.easy.9x11"));
    for (const char* standard : {"solvedEasy", "nextSeedEasy", "best.easy"}) EXPECT_FALSE(store.count(standard)) << standard;
    // Next stays on the size and the difficulty; the panel's counts are the size's.
    pressAndWait("NextBtn");
    EXPECT_EQ(text("levelNoLbl"), "Large · Easy · 1");
    EXPECT_EQ(board().rows(), 9);
    EXPECT_EQ(EndlessPlay::chosenSize(), (levels::BoardSize{9, 11}));
}

// The board of a code goes through the level's own set-up: battery first, bulbs in reading order,
// the same cables and crossings as the layout gives.
TEST_F(EndlessTest, GeneratedBoardsAreBuiltAsLevelsAre) {
    for (const char* code : {"easy-0", "hard-42", "daily-2026-12-26"}) {
        GameManager::levelNo = 1;
        ASSERT_TRUE(EndlessPlay::choose(code));
        game.engine.loadSceneNow("GameScene");
        EXPECT_EQ(text("PuzzleCodeLbl"), code);
        EXPECT_FALSE(popup("HelpPopUp").isShown()) << code;
        const solver::Puzzle built = HintGiver::puzzleOf(board());
        const solver::Puzzle laid = solver::fromLayout(generator::PuzzleCode::parse(code)->layout());
        ASSERT_EQ(built.nodes.size(), laid.nodes.size()) << code;
        for (size_t i = 0; i < laid.nodes.size(); ++i) {
            EXPECT_EQ(built.nodes[i].row, laid.nodes[i].row) << code << " node " << i;
            EXPECT_EQ(built.nodes[i].col, laid.nodes[i].col) << code << " node " << i;
            EXPECT_EQ(built.nodes[i].battery, laid.nodes[i].battery) << code << " node " << i;
            if (!laid.nodes[i].battery) {
                EXPECT_EQ(built.nodes[i].required, laid.nodes[i].required) << code << " node " << i;
            }
        }
        ASSERT_EQ(built.links.size(), laid.links.size()) << code;
        for (size_t i = 0; i < laid.links.size(); ++i) {
            EXPECT_EQ(built.links[i].a, laid.links[i].a) << code << " cable " << i + 1;
            EXPECT_EQ(built.links[i].b, laid.links[i].b) << code << " cable " << i + 1;
            EXPECT_EQ(built.links[i].vertical, laid.links[i].vertical) << code << " cable " << i + 1;
            EXPECT_EQ(built.links[i].crosses, laid.links[i].crosses) << code << " cable " << i + 1;
        }
    }
}

// The streak across midnights, month ends, a leap day and a year's end; a missed day resets it.
TEST_F(EndlessTest, TheDailyStreakCountsDaysInARow) {
    start();
    const struct {
        int date;
        bool solveToday;
        int streak;  // shown after that day's step
    } days[] = {
        {20260130, true, 1},   {20260131, true, 2},  {20260131, true, 2},  // one day, counted once
        {20260201, false, 2},                                              // not yet missed
        {20260202, false, 0},                                              // 1 February was missed
        {20260202, true, 1},   {20260228, true, 1},  {20260301, true, 2},
        {20280228, true, 1},   {20280229, true, 2},  {20280301, true, 3},
        {20281231, true, 1},   {20290101, true, 2},  {20290102, false, 2},
        {20290103, false, 0},
    };
    for (const auto& d : days) {
        game.backend.date = d.date;
        if (d.solveToday) EndlessPlay::recordSolved(EndlessPlay::todaysCode());
        EXPECT_EQ(EndlessPlay::streak(), d.streak) << d.date;
    }
    // An earlier day's puzzle counts as solved but keeps no streak going.
    const int before = EndlessPlay::solved(generator::dailyDifficulty({2029, 1, 2}));
    EndlessPlay::recordSolved("daily-2029-01-02");
    EXPECT_EQ(EndlessPlay::streak(), 0);
    EXPECT_EQ(EndlessPlay::solved(generator::dailyDifficulty({2029, 1, 2})), before + 1);
    EXPECT_EQ(stored("maxUnlockedLevelNo"), 1);
}

// The store of a process killed at one of its writes: that write and every later one never land.
class KilledStore : public eng::Storage {
public:
    explicit KilledStore(eng::Storage& kept) : kept_(kept) {}
    int writes = 0;            // writes asked for since armed
    int killAt = -1;           // the write at which the process dies; -1 never
    bool armed = false;
    std::optional<int> get(const std::string& key) const override { return kept_.get(key); }
    void set(const std::string& key, int value) override {
        if (lands()) kept_.set(key, value);
    }
    void remove(const std::string& key) override {
        if (lands()) kept_.remove(key);
    }
    List getList(const std::string& key) const override { return kept_.getList(key); }
    void write(const std::vector<Change>& changes, const std::vector<ListChange>& lists) override {
        if (lands()) kept_.write(changes, lists);
    }

private:
    bool lands() {
        if (!armed) return true;
        const int at = writes++;
        return killAt < 0 || at < killAt;
    }
    eng::Storage& kept_;
};

// A solve's progress (the next seed, the count, the streak and its day, the best time) lands whole
// or not at all, wherever a kill falls among the writes from the solving tap on.
TEST_F(EndlessTest, ASolveIsKeptWholeOrNotAtAllWhereverAKillFalls) {
    const struct {
        const char* code;
        std::vector<std::string> keys;  // what the solve changes
    } cases[] = {
        {"easy-5", {"nextSeedEasy", "solvedEasy", "best.easy"}},
        {"daily-2026-12-24", {"dailyStreak", "dailyLastSolved", "solvedMedium", "best.medium"}},
    };
    KilledStore killed(game.backend.memory);
    game.backend.store = &killed;
    for (const auto& c : cases) {
        const std::map<std::string, int> before = {{"isFirstRun", 1},  {"nextSeedEasy", 5},
                                                   {"solvedEasy", 5},  {"dailyStreak", 3},
                                                   {"solvedMedium", 7}, {"dailyLastSolved", 20261223}};
        game.backend.date = 20261224;
        std::map<std::string, int> after;
        int writes = 0;
        for (int killAt = -1; killAt < writes; ++killAt) {
            SCOPED_TRACE(std::string(c.code) + " killed at write " + std::to_string(killAt));
            store = before;
            killed.armed = false;
            killed.writes = 0;
            killed.killAt = killAt;
            GameManager::levelNo = 1;
            ASSERT_TRUE(EndlessPlay::choose(c.code));
            game.engine.loadSceneNow("GameScene");
            solver::Solver s(HintGiver::puzzleOf(board()));
            solver::Counts first;
            ASSERT_EQ(s.countSolutions(2, &first), 1);
            const std::vector<int> taps = solver::tapList(first);
            for (size_t i = 0; i < taps.size(); ++i) {
                killed.armed = i + 1 == taps.size();
                ASSERT_TRUE(tap(taps[i])) << "cable " << taps[i];
                game.runFrames(1);
            }
            game.runSeconds(1.5);
            ASSERT_TRUE(popup("LevelCompletePopUp").isShown());
            game.engine.loadSceneNow(content::kFirstScene);  // the scene left: nothing more to write
            std::map<std::string, int> now;
            for (const std::string& key : c.keys)
                if (store.count(key)) now[key] = store.at(key);
            if (killAt < 0) {
                writes = killed.writes;
                after = now;
                ASSERT_GT(writes, 0);
                for (const std::string& key : c.keys)
                    EXPECT_TRUE(after.count(key) && (!before.count(key) || after[key] != before.at(key))) << key;
                continue;
            }
            std::map<std::string, int> old;
            for (const std::string& key : c.keys)
                if (before.count(key)) old[key] = before.at(key);
            EXPECT_TRUE(now == old || now == after);
        }
    }
    game.backend.store = &game.backend.memory;
}

// Two windows on one store: the counts and seeds only ever rise, the streak goes with its last day.
TEST(EndlessStore, KeysMergeAsProgressAndTheStreakAsWritten) {
    using Keep = eng::MergePolicy::Keep;
    for (generator::Difficulty d : {generator::Difficulty::Easy, generator::Difficulty::Medium,
                                    generator::Difficulty::Hard}) {
        EXPECT_EQ(eng::MergePolicy::of(EndlessPlay::solvedKey(d)), Keep::Higher);
        EXPECT_EQ(eng::MergePolicy::of(EndlessPlay::nextSeedKey(d)), Keep::Higher);
    }
    EXPECT_EQ(eng::MergePolicy::of(EndlessPlay::kStreakKey), Keep::Latest);
    EXPECT_EQ(eng::MergePolicy::of(EndlessPlay::kLastDailyKey), Keep::Latest);
}

}  // namespace
