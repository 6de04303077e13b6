// Hints that say why: along the solutions of generated boards every hint agrees with the one
// solution, names no tier above the board's grade, and says so in one short line.

#include <gtest/gtest.h>

#include <string>

#include "generator/Generator.h"
#include "levels/LevelCatalogue.h"
#include "levels/MoveRules.h"
#include "solver/Tutor.h"

namespace {

using generator::Difficulty;

// A line that fits under the board on an upright phone.
constexpr size_t kShortLine = 62;

}  // namespace

TEST(Tutor, HintsAlongTheSolutionAgreeWithItAndStayWithinTheGrade) {
    for (Difficulty d : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard})
        for (std::uint64_t seed : {0u, 1u, 2u, 3u, 41u}) {
            const std::string what = std::string(generator::nameOf(d)) + "-" + std::to_string(seed);
            const solver::Puzzle p = solver::fromLayout(generator::generate(d, seed));
            const solver::Counts only = *solver::solve(p);
            solver::Tutor tutor(p);
            // Along the solution as a player lays it, and then by the hints alone.
            solver::Counts board(p.links.size(), 0);
            const std::vector<int> taps = solver::tapList(only);
            for (size_t step = 0; step < 3 * taps.size() + 3; ++step) {
                const solver::Advice a = tutor.advise(board, false);
                if (a.kind == solver::Advice::Kind::Solved) break;
                ASSERT_EQ(a.kind, solver::Advice::Kind::Move) << what;
                ASSERT_FALSE(a.bySolution) << what << ": one solution, so some tier always has a deduction";
                EXPECT_EQ(a.tap, a.cable) << what;
                EXPECT_EQ(a.strands, only[a.cable - 1]) << what << " cable " << a.cable;
                EXPECT_NE(board[a.cable - 1], only[a.cable - 1]) << what << ": the hint moves the board";
                EXPECT_GE(a.tier, 1) << what;
                EXPECT_LE(a.tier, generator::tierOf(d)) << what << ": " << a.text;
                EXPECT_EQ(a.tier, solver::tierOf(a.rule));
                EXPECT_FALSE(a.pieces.empty()) << what;
                EXPECT_FALSE(a.text.empty()) << what;
                EXPECT_LE(a.text.size(), kShortLine) << a.text;
                // The first half of the way the player lays the solution; then follows the hints.
                const int cable = step < taps.size() / 2 ? taps[step] : a.tap;
                board[cable - 1] = rules::nextStrands(board[cable - 1]);
            }
            EXPECT_EQ(board, only) << what;
        }
}

TEST(Tutor, ABrokenBoardNamesTheCableToTakeBack) {
    const solver::Puzzle p = solver::fromLayout(generator::generate(Difficulty::Medium, 5));
    const solver::Counts only = *solver::solve(p);
    solver::Tutor tutor(p);
    int checked = 0;
    for (size_t l = 0; l < only.size() && checked < 4; ++l) {
        if (only[l] != 0) continue;
        solver::Counts board(p.links.size(), 0);
        board[l] = 1;
        const solver::Advice a = tutor.advise(board, false);
        ASSERT_EQ(a.kind, solver::Advice::Kind::Wrong) << "cable " << l + 1;
        EXPECT_EQ(a.cable, static_cast<int>(l) + 1);
        EXPECT_EQ(a.tap, static_cast<int>(l) + 1) << "the button takes it back first";
        EXPECT_FALSE(a.text.empty());
        ++checked;
    }
    EXPECT_GT(checked, 0);
    EXPECT_EQ(tutor.advise(only, false).kind, solver::Advice::Kind::Solved);
}

// The built-in levels keep the cable their hint has always tapped; where no tier reaches it (most
// levels have many solutions) the hint says it is one way on.
TEST(Tutor, TheLevelsKeepTheirHintsCable) {
    for (int level : {1, 2, 3, 5, 9, 20, 50}) {
        const solver::Puzzle p = solver::fromLayout(levels::layout(level));
        solver::Tutor tutor(p);
        solver::Solver today(p);
        solver::Counts board(p.links.size(), 0);
        for (int press = 0; press < 200; ++press) {
            const solver::Hint h = today.hint(board);
            const solver::Advice a = tutor.advise(board, true);
            if (h.tap == 0) {
                EXPECT_EQ(a.kind, solver::Advice::Kind::Solved) << "level " << level;
                break;
            }
            ASSERT_EQ(a.tap, h.tap) << "level " << level << " press " << press;
            EXPECT_EQ(a.cable, h.tap);
            EXPECT_EQ(a.strands, h.nearest[h.tap - 1]);
            EXPECT_EQ(a.bySolution, a.tier == 0);
            if (a.bySolution) {
                EXPECT_EQ(a.text.rfind("One way on: ", 0), 0u) << a.text;
            }
            EXPECT_LE(a.text.size(), kShortLine) << a.text;
            board[h.tap - 1] = rules::nextStrands(board[h.tap - 1]);
        }
        EXPECT_TRUE(today.isSolved(board)) << "level " << level;
    }
}
