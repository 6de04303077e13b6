// Every built-in level is solvable in the real game, and the hint button leads to a solution.

#include <random>

#include "circuit/HintGiver.h"
#include "levels/LevelCatalogue.h"
#include "platform/Animator.h"
#include "solver/Solver.h"
#include "solver/Tutor.h"
#include "tests/support/SceneFixture.h"

namespace {

// Every level is played through the scene itself: the tests press the game's buttons and tap its
// cables, and the solver only reads the board it finds there.
class SolverProofTest : public SceneTest {
protected:
    // One frame runs after opening, before anything touches the board; level 1 also has its help
    // closed first.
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
        // The puzzle is read from the open board rather than the catalogue, so the solver's cable
        // numbers are the ones tap() takes.
        auto solution = solver::solve(HintGiver::puzzleOf(board()));
        ASSERT_TRUE(solution.has_value()) << "level " << level;
        // Crossing cables are not both laid in a solution, so from an empty board no tap here
        // should be refused.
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
            // The result of tap() is ignored, since a refusal is an expected part of random play.
            for (int i = 0; i < 40; ++i) tap(pick(rng));
            game.runFrames(5);
            // Random taps may happen to finish the level, which leaves nothing to hint at.
            if (complete()) continue;
            solver::Solver check(HintGiver::puzzleOf(board()));
            // Reads the strands in cableList order; isSolved() needs that to be the order of the
            // puzzle's links.
            auto counts = [this] {
                solver::Counts c;
                for (eng::GameObject* o : board().cableList) c.push_back(o->getComponent<Cable>()->cableSize);
                return c;
            };
            int presses = 0;
            // The cap ends the loop if hints go in circles, and the check on complete() then
            // reports it.
            while (!check.isSolved(counts()) && presses < 400) {
                ASSERT_TRUE(game.pressButton("HintBtn")) << "level " << level;
                game.runFrames(1);
                ++presses;
            }
            game.runSeconds(1);
            EXPECT_TRUE(complete()) << "level " << level << " trial " << trial << " after " << presses;
            // The presses start from 0 in each trial, so reopening a level must also set the label
            // back.
            EXPECT_EQ(text("HintCountLbl"), "Hints used: " + std::to_string(presses));
        }
    }
}

// The hint says why in one line by the board, for a while, and the pieces it rests on flash; on a
// generated board each press lays the first deduction's cable, toward its one solution.
TEST_F(SolverProofTest, TheHintSaysWhy) {
    drive.openPuzzle("hard-3");
    game.runFrames(1);
    const solver::Puzzle p = HintGiver::puzzleOf(board());
    const solver::Counts only = *solver::solve(p);
    EXPECT_EQ(text("HintReasonLbl"), "");
    solver::Tutor tutor(p);
    int presses = 0;
    while (!complete() && presses < 200) {
        // The tutor is asked before the press with the same strands the button will see, so its
        // advice foretells the cable, the line and the pieces.
        const solver::Advice a = tutor.advise(board().state().strands, false);
        ASSERT_EQ(a.kind, solver::Advice::Kind::Move);
        std::vector<int> flashes;
        // The flash is a number on the animator that must rise, so its value before the press is
        // kept for comparison.
        for (int n : a.pieces) flashes.push_back(board().bulbList[n]->getComponent<eng::Animator>()->getInteger("hint"));
        const int before = board().state().strands[a.cable - 1];
        ASSERT_TRUE(game.pressButton("HintBtn"));
        game.runFrames(1);
        ++presses;
        // Exactly one strand more, so a hint here does not take a cable round from 2 to 0; the
        // next check keeps it from passing the solution's count.
        EXPECT_EQ(board().state().strands[a.cable - 1], before + 1) << "press " << presses;
        EXPECT_LE(board().state().strands[a.cable - 1], only[a.cable - 1]);
        EXPECT_EQ(text("HintReasonLbl"), a.text);
        for (size_t i = 0; i < a.pieces.size(); ++i)
            EXPECT_GT(board().bulbList[a.pieces[i]]->getComponent<eng::Animator>()->getInteger("hint"), flashes[i]);
        // The pop-up gets half a second to show before complete() is asked again.
        game.runSeconds(0.5);
    }
    EXPECT_TRUE(complete());
    game.runSeconds(HintGiver::kReasonSeconds);
    EXPECT_EQ(text("HintReasonLbl"), "") << "the line goes after a while";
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
    // The sum over all cables is 1, so the hint laid one strand on one cable and touched nothing
    // else.
    for (eng::GameObject* c : board().cableList) laid += c->getComponent<Cable>()->cableSize;
    EXPECT_EQ(laid, 1);

    ASSERT_TRUE(game.pressButton("PauseBtn"));
    game.runSeconds(0.5);
    EXPECT_FALSE(game.pressButton("HintBtn"));  // the pause panel takes it
    EXPECT_EQ(text("HintCountLbl"), "Hints used: 1");
}

}  // namespace
