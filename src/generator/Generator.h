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
    Difficulty difficulty = Difficulty::Easy;
};

// Bulbs, solutions (up to `limit`), depth and difficulty of a layout.
Rating rate(const levels::Layout& layout, int limit = 2);
Rating rate(const solver::Puzzle& puzzle, int limit = 2);

// Candidate boards tried before the fallback; every difficulty finds one long before.
constexpr int kMaxAttempts = 4000;

// A board of `difficulty` with one battery, at least 8 bulbs and exactly one solution. After
// `maxAttempts` candidates it falls back to a board kept for that difficulty, which is as sound.
levels::Layout generate(Difficulty difficulty, std::uint64_t seed, int maxAttempts = kMaxAttempts);

}  // namespace generator
