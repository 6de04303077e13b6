// The person-like tiers: each hand-made board below needs its one rule beside counting, no rule
// of a higher tier, and the tiers reach the board's one solution.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "levels/LevelCatalogue.h"
#include "solver/Reasoner.h"
#include "solver/Solver.h"

namespace {

solver::Puzzle puzzleOf(std::vector<std::string> rows) {
    rows.resize(levels::kRows, std::string(levels::kCols, '.'));
    levels::Layout layout;
    EXPECT_TRUE(levels::parseLayout(rows, layout));
    return solver::fromLayout(layout);
}

// Every rule a run used.
struct Rules : solver::StepListener {
    std::set<solver::Rule> used;
    bool heard(const solver::Step& step) override {
        used.insert(step.rule);
        return false;
    }
};

}  // namespace

TEST(Reasoner, EachBoardNeedsItsOneRule) {
    using solver::Rule;
    const struct {
        Rule rule;
        std::vector<std::string> rows;
    } boards[] = {
        {Rule::Counting, {"1........", "23..B....", ".3.2....."}},
        {Rule::Crossing, {"..2......", "1...2....", "B.4.3...."}},
        {Rule::Pair, {"B.1......", ".........", "2.1......"}},
        {Rule::Isolation, {"3.1......", "4B.......", "242......"}},
        {Rule::Reach, {"B.23.....", "..1......", "..23....."}},
        {Rule::LookAhead, {"....1....", ".3..3....", "142.B...."}},
    };
    for (const auto& b : boards) {
        const std::string what = solver::nameOf(b.rule);
        const solver::Puzzle p = puzzleOf(b.rows);
        solver::Counts only;
        ASSERT_EQ(solver::Solver(p).countSolutions(2, &only), 1) << what;
        const int tier = solver::tierOf(b.rule);

        // The tiers below this rule's stop short of the solution without breaking anything.
        if (tier > 1) {
            solver::Reasoner below(p);
            const solver::Reasoning r = below.run(tier - 1);
            EXPECT_FALSE(r.settled) << what;
            EXPECT_FALSE(r.broken) << what;
        }
        solver::Reasoner reasoner(p);
        Rules rules;
        const solver::Reasoning r = reasoner.run(3, &rules);
        ASSERT_TRUE(r.settled) << what;
        EXPECT_EQ(r.tier(), tier) << what;
        std::set<Rule> expected{Rule::Counting, b.rule};
        EXPECT_EQ(rules.used, expected) << what;
        for (size_t l = 0; l < p.links.size(); ++l) EXPECT_EQ(reasoner.settledCount(static_cast<int>(l)), only[l]) << what;
        EXPECT_EQ(r.crossings, b.rule == Rule::Crossing ? 1 : 0) << what;
    }
}

// Each step speaks of the pieces it rests on: the bulb counted, the laid cable's ends, the pair.
TEST(Reasoner, StepsNameTheirPieces) {
    struct Recorder : solver::StepListener {
        std::vector<solver::Step> steps;
        bool heard(const solver::Step& step) override {
            steps.push_back(step);
            return false;
        }
    };
    const solver::Puzzle p = puzzleOf({"..2......", "1...2....", "B.4.3...."});
    solver::Reasoner reasoner(p);
    Recorder recorder;
    reasoner.run(1, &recorder);
    ASSERT_FALSE(recorder.steps.empty());
    for (const solver::Step& s : recorder.steps) {
        ASSERT_FALSE(s.pieces.empty()) << solver::nameOf(s.rule);
        EXPECT_NE(s.after, s.before);
        EXPECT_EQ(s.after & ~s.before, 0) << "a step only takes counts away";
        const solver::Link& link = p.links[s.link];
        if (s.rule == solver::Rule::Counting) {
            EXPECT_TRUE(s.pieces[0] == link.a || s.pieces[0] == link.b) << "the bulb counted is an end";
        }
        if (s.rule == solver::Rule::Crossing) {
            ASSERT_GE(s.across, 0);
            const solver::Link& laid = p.links[s.across];
            EXPECT_EQ(s.pieces, (std::vector<int>{laid.a, laid.b}));
        }
    }
    // Stopping at the first step leaves the rest undone.
    struct First : solver::StepListener {
        bool heard(const solver::Step&) override { return true; }
    } first;
    solver::Reasoner again(p);
    const solver::Reasoning r = again.run(3, &first);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.tier1, 1);
    EXPECT_FALSE(r.settled);
}

// Facts from a board: a laid count no solution has breaks the tiers; one the solution has helps.
TEST(Reasoner, FactsFromTheBoard) {
    const solver::Puzzle p = puzzleOf({"....1....", ".3..3....", "142.B...."});
    solver::Counts only;
    ASSERT_EQ(solver::Solver(p).countSolutions(2, &only), 1);
    for (size_t l = 0; l < p.links.size(); ++l) {
        const int wrong = only[l] == 2 ? -1 : only[l] + 1;
        if (wrong < 0) continue;
        solver::Reasoner reasoner(p);
        reasoner.atLeast(static_cast<int>(l), wrong);
        EXPECT_FALSE(reasoner.run(3).settled) << "cable " << l + 1 << " at " << wrong;
    }
    solver::Reasoner helped(p);
    for (size_t l = 0; l < p.links.size(); ++l) helped.atLeast(static_cast<int>(l), only[l]);
    EXPECT_TRUE(helped.run(1).settled) << "the whole solution given leaves nothing to look ahead for";
}

// On the built-in levels the tiers never break (each has a solution) and, where they lay every
// cable, they lay a solution.
TEST(Reasoner, LevelsNeverBreak) {
    for (int n = 1; n <= levels::kLevelCount; ++n) {
        const solver::Puzzle p = solver::fromLayout(levels::layout(n));
        solver::Reasoner reasoner(p);
        const solver::Reasoning r = reasoner.run(3);
        EXPECT_FALSE(r.broken) << "level " << n;
        if (!r.settled) continue;
        solver::Counts counts;
        for (size_t l = 0; l < p.links.size(); ++l) counts.push_back(reasoner.settledCount(static_cast<int>(l)));
        EXPECT_TRUE(solver::Solver(p).isSolved(counts)) << "level " << n;
    }
}
