// Every built-in level is solvable in the real game, and the hint button leads to a solution.

#include <random>

#include "circuit/HintGiver.h"
#include "levels/LevelCatalogue.h"
#include "solver/Solver.h"
#include "tests/support/SceneFixture.h"

namespace {

class SolverProofTest : public SceneTest {
protected:
    void openAndSettle(int level) {
        openLevel(level);
        game.runFrames(1);
        if (level == 1) dismissHelp();
    }
    bool complete() const { return popup("LevelCompletePopUp").isShown(); }
};

TEST_F(SolverProofTest, TheSolversTapListCompletesEveryLevelInTheRealGame) {
    for (int level = 1; level <= levels::kLevelCount; ++level) {
        openAndSettle(level);
        auto solution = solver::solve(HintGiver::puzzleOf(board()));
        ASSERT_TRUE(solution.has_value()) << "level " << level;
        for (int no : solver::tapList(*solution)) {
            ASSERT_TRUE(tap(no)) << "level " << level << " cable " << no;
            game.runFrames(1);
        }
        game.runSeconds(1);
        EXPECT_TRUE(complete()) << "level " << level;
    }
}

TEST_F(SolverProofTest, PressingHintFromAnyReachableBoardCompletesTheLevel) {
    std::mt19937 rng(7);
    for (int level : {1, 4, 9, 17, 33, 50}) {
        for (int trial = 0; trial < 3; ++trial) {
            openAndSettle(level);
            // A board a player could reach: random taps, refused ones included.
            std::uniform_int_distribution<int> pick(1, static_cast<int>(board().cableList.size()));
            for (int i = 0; i < 40; ++i) tap(pick(rng));
            game.runFrames(5);
            if (complete()) continue;
            solver::Solver check(HintGiver::puzzleOf(board()));
            auto counts = [this] {
                solver::Counts c;
                for (eng::GameObject* o : board().cableList) c.push_back(o->getComponent<Cable>()->cableSize);
                return c;
            };
            int presses = 0;
            while (!check.isSolved(counts()) && presses < 400) {
                ASSERT_TRUE(game.pressButton("HintBtn")) << "level " << level;
                game.runFrames(1);
                ++presses;
            }
            game.runSeconds(1);
            EXPECT_TRUE(complete()) << "level " << level << " trial " << trial << " after " << presses;
            EXPECT_EQ(text("HintCountLbl"), "Hints used: " + std::to_string(presses));
        }
    }
}

TEST_F(SolverProofTest, AHintIsATapLikeAnyOther) {
    openAndSettle(2);
    EXPECT_EQ(text("HintCountLbl"), "Hints used: 0");
    EXPECT_FALSE(Timer::isTimerStarted);
    ASSERT_TRUE(game.pressButton("HintBtn"));
    EXPECT_TRUE(Timer::isTimerStarted);  // it starts the clock
    EXPECT_EQ(text("HintCountLbl"), "Hints used: 1");
    EXPECT_EQ(game.backend.soundCount("cable"), 1u);
    int laid = 0;
    for (eng::GameObject* c : board().cableList) laid += c->getComponent<Cable>()->cableSize;
    EXPECT_EQ(laid, 1);

    ASSERT_TRUE(game.pressButton("PauseBtn"));
    game.runSeconds(0.5);
    EXPECT_FALSE(game.pressButton("HintBtn"));  // the pause panel takes it
    EXPECT_EQ(text("HintCountLbl"), "Hints used: 1");
}

}  // namespace
