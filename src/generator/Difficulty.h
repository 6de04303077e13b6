#pragma once
// The three difficulties of generated boards and the rule that measures a board's.

#include "generator/Deduction.h"

namespace generator {

enum class Difficulty { Easy, Medium, Hard };

constexpr int kDifficultyCount = 3;

// "easy", "medium", "hard".
const char* nameOf(Difficulty difficulty);

// The rule, from the deduction a board needs (see Deduction) and its bulbs:
//   easy    forced moves alone solve it, and it has at most kEasyMostBulbs bulbs;
//   hard    trials of one cable are not enough, or it takes kHardRounds rounds of them, or it
//           needs them at all on a board of kHardLeastBulbs bulbs or more;
//   medium  everything between: forced moves on a bigger board, or one round of trials.
constexpr int kEasyMostBulbs = 14;
constexpr int kHardRounds = 2;
constexpr int kHardLeastBulbs = 22;
Difficulty classify(const Deduction::Work& work, int bulbs);

}  // namespace generator
