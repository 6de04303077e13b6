/*
 * Names difficulties and grades a board from the solver's reasoning; an unsettled board is hard
 * whatever tier it reached, because that is tested first.
 */
#include "generator/Difficulty.h"


namespace generator {

const char* nameOf(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy: return "easy";
        case Difficulty::Medium: return "medium";
        case Difficulty::Hard: return "hard";
    }
    return "easy";
}

Difficulty gradeOf(const solver::Reasoning& tiers) {
    if (!tiers.settled || tiers.tier() >= 3) return Difficulty::Hard;
    return tiers.tier() == 2 ? Difficulty::Medium : Difficulty::Easy;
}

}  // namespace generator
