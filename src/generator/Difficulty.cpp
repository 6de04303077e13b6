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

std::optional<Difficulty> difficultyNamed(std::string_view word) {
    for (Difficulty d : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
        const std::string_view name = nameOf(d);
        if (word.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < word.size() && same; ++i) {
            const char c = word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
            same = c == name[i];
        }
        if (same) return d;
    }
    return std::nullopt;
}

Difficulty classify(const Deduction::Work& work, int bulbs) {
    if (work.depth == Deduction::kForcedOnly) return bulbs <= kEasyMostBulbs ? Difficulty::Easy : Difficulty::Medium;
    if (work.depth >= Deduction::kDeeper || work.rounds >= kHardRounds || bulbs >= kHardLeastBulbs)
        return Difficulty::Hard;
    return Difficulty::Medium;
}

}  // namespace generator
