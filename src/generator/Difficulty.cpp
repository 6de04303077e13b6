#include "generator/Difficulty.h"

#include "generator/Deduction.h"

namespace generator {

const char* nameOf(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy: return "easy";
        case Difficulty::Medium: return "medium";
        case Difficulty::Hard: return "hard";
    }
    return "easy";
}

Difficulty classify(const Deduction::Work& work, int bulbs) {
    if (work.depth == Deduction::kForcedOnly) return bulbs <= kEasyMostBulbs ? Difficulty::Easy : Difficulty::Medium;
    if (work.depth >= Deduction::kDeeper || work.rounds >= kHardRounds || bulbs >= kHardLeastBulbs)
        return Difficulty::Hard;
    return Difficulty::Medium;
}

}  // namespace generator
