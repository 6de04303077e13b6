#include "platform/MergePolicy.h"

#include <algorithm>

namespace eng {

namespace {

using Keep = MergePolicy::Keep;

struct Rule {
    std::string_view key;  // a key ending in '*' stands for every key that begins with the rest
    Keep keep;
};

// The stored keys. A new key goes here with its rule; the first rule that matches holds.
constexpr Rule kRules[] = {
    {"isFirstRun", Keep::Higher},          // once marked, marked
    {"maxUnlockedLevelNo", Keep::Higher},  // progress
    {"TopScore", Keep::Higher},            // a record
    {"isSoundOn", Keep::Latest},           // a setting
    {"best.*", Keep::Lower},               // a solve's seconds times 1000 plus its hints: lower is better
    {"relaxedBest.*", Keep::Lower},        // the same, played without the clock
    {"board.*", Keep::Latest},             // a board left unfinished, as the player left it last
    {"lastKeptLevel", Keep::Latest},       // and the level it was on
    // Endless play: puzzles solved and the next unsolved seed per difficulty only ever rise; the
    // daily streak and its last day go together, as the last one written left them.
    {"solvedEasy", Keep::Higher},
    {"solvedMedium", Keep::Higher},
    {"solvedHard", Keep::Higher},
    {"nextSeedEasy", Keep::Higher},
    {"nextSeedMedium", Keep::Higher},
    {"nextSeedHard", Keep::Higher},
    {"dailyStreak", Keep::Latest},
    {"dailyLastSolved", Keep::Latest},
    {"musicOff", Keep::Latest},            // the player's settings beside the sound switch
    {"effectsOff", Keep::Latest},         {"relaxedMode", Keep::Latest},
    {"reducedMotion", Keep::Latest},      {"highContrast", Keep::Latest},
    {"isVibrationOff", Keep::Latest},     // a phone's buzz, switched apart from the sound
    {"refusedCue", Keep::Latest},         // a refused tap shown and heard
};

constexpr Keep kUnlisted = Keep::Higher;

bool matches(std::string_view pattern, std::string_view key) {
    if (!pattern.empty() && pattern.back() == '*')
        return key.substr(0, pattern.size() - 1) == pattern.substr(0, pattern.size() - 1);
    return key == pattern;
}

}  // namespace

MergePolicy::Keep MergePolicy::of(std::string_view key) {
    for (const Rule& r : kRules)
        if (matches(r.key, key)) return r.keep;
    return kUnlisted;
}

int MergePolicy::merge(std::string_view key, int mine, int theirs) {
    switch (of(key)) {
        case Keep::Higher:
            return std::max(mine, theirs);
        case Keep::Lower:
            return std::min(mine, theirs);
        case Keep::Latest:
            break;
    }
    return mine;
}

}  // namespace eng
