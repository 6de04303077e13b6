#pragma once
// How far a player's reasoning must reach to solve a board, measured with the solver's own
// propagation: the bulbs' sums, the crossing rule and the power rule applied until nothing moves.

#include <array>
#include <cstdint>

#include "solver/Puzzle.h"
#include "solver/Search.h"

namespace generator {

class Deduction {
public:
    static constexpr int kForcedOnly = 0;  // forced moves alone lay the whole board
    static constexpr int kOneTrial = 1;    // also trying one cable's count and following it through
    static constexpr int kDeeper = 2;      // neither is enough (or there is no solution at all)

    explicit Deduction(const solver::Puzzle& puzzle);

    struct Work {
        int depth = kDeeper;  // the least of the depths above that reaches a solution
        int rounds = 0;       // rounds of one-cable trials on the way (see measure())
    };
    Work measure();
    // Forced moves alone: true when they lay every cable.
    bool solvedByForcedMoves();

private:
    // An 11 by 13 board has at most 2 * 143 cables: each node has four sides, each cable two ends.
    static constexpr int kMaxLinks = 2 * levels::kMaxRows * levels::kMaxCols;
    using Ranges = std::array<std::uint8_t, 2 * kMaxLinks>;  // lo of every link, then hi

    // Every count open; false for a board bigger than any 7 by 9 one.
    bool open(Ranges& ranges) const;

    // Narrows `ranges` to what the forced moves leave; false on a contradiction.
    bool propagate(Ranges& ranges);
    bool settled(const Ranges& ranges) const;

    solver::Search search_;
    int links_ = 0;
};

}  // namespace generator
