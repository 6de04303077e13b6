#pragma once
// Boards with exactly one solution, made from a seed: the same seed and difficulty give the same
// layout everywhere.

#include <cstdint>

#include "generator/Difficulty.h"
#include "levels/LevelCatalogue.h"
#include "solver/Puzzle.h"

namespace generator {

// What the measure says of a board.
struct Rating {
    int bulbs = 0;
    int solutions = 0;  // counted up to the limit asked
    int depth = 0;      // Deduction's depth and rounds of trials
    int rounds = 0;
    int tier1 = 0;      // the person-like tiers' deductions and look-aheads until they stop
    int tier2 = 0;
    int lookahead = 0;
    int crossings = 0;     // crossing pairs their deductions used
    bool settled = false;  // they laid every cable
    Difficulty difficulty = Difficulty::Easy;  // by the tiers, see gradeOf
};

// Bulbs, solutions (up to `limit`), depth, tiers and difficulty of a layout.
Rating rate(const levels::Layout& layout, int limit = 2);
Rating rate(const solver::Puzzle& puzzle, int limit = 2);

// Pieces stand in all rows of the grid but this many, and all columns but this many.
constexpr int kSpareRows = 2;
constexpr int kSpareCols = 3;
bool usesTheSpace(const levels::Layout& layout);

// Candidate boards tried before the fallback; every difficulty finds one long before.
constexpr int kMaxAttempts = 4000;

// A board of `difficulty` with one battery, at least 8 bulbs, exactly one solution, pieces over
// the grid (usesTheSpace) and, above easy, crossings its deductions use: one for medium, two for
// hard. After `maxAttempts` candidates it falls back to a board kept for that difficulty, which
// is as sound, and says so in `fellBack`.
levels::Layout generate(Difficulty difficulty, std::uint64_t seed, int maxAttempts = kMaxAttempts,
                        bool* fellBack = nullptr);
// The same on a board of another size (a 7 by 9 one is the board above), its bulbs scaled to its
// cells; a seed names different boards on different sizes.
levels::Layout generate(Difficulty difficulty, std::uint64_t seed, levels::BoardSize size,
                        int maxAttempts = kMaxAttempts, bool* fellBack = nullptr);

}  // namespace generator
