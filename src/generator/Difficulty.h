#pragma once
// The three difficulties of generated boards, graded by the techniques a person needs.

#include "solver/Reasoner.h"

namespace generator {

enum class Difficulty { Easy, Medium, Hard };

constexpr int kDifficultyCount = 3;

// "easy", "medium", "hard".
const char* nameOf(Difficulty difficulty);

// The tier whose rules a board of this difficulty needs: easy 1 (counting), medium 2
// (connection), hard 3 (look-ahead).
constexpr int tierOf(Difficulty difficulty) { return static_cast<int>(difficulty) + 1; }

// easy when tier 1 settles the board, medium when tier 2 is needed and settles it, hard when the
// look-ahead is needed or the tiers do not settle it at all.
Difficulty gradeOf(const solver::Reasoning& tiers);

}  // namespace generator
