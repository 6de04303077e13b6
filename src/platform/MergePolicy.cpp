#include "platform/MergePolicy.h"

#include <algorithm>

#include "numbers/IntegerText.h"
#include "numbers/SortRising.h"

namespace eng {

namespace {

using Keep = MergePolicy::Keep;

struct Rule {
    std::string_view key;  // a key ending in '*' stands for every key that begins with the rest
    Keep keep;
    unsigned char most = 0;  // a list: how many of its newest values it keeps
    bool sorted = false;     // a list kept in rising order (days), not in the order values came
    char joint = ',';        // between a list's numbers as written: 'x' for a size, "9x11"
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
    // Records a player looks back on: the last solve times in milliseconds per difficulty (and
    // size), oldest first; the daily's solved days of this month and the one before (YYYYMMDD),
    // which two months' days always fit; the longest streak ever.
    {"recent.*", Keep::Union, 30},
    {"relaxedRecent.*", Keep::Union, 30},
    {"dailyDays", Keep::Union, 62, true},
    {"dailyLongest", Keep::Higher},
    {"musicOff", Keep::Latest},            // the player's settings beside the sound switch
    {"effectsOff", Keep::Latest},         {"relaxedMode", Keep::Latest},
    {"reducedMotion", Keep::Latest},      {"highContrast", Keep::Latest},
    {"isVibrationOff", Keep::Latest},     // a phone's buzz, switched apart from the sound
    {"refusedCue", Keep::Latest},         // a refused tap shown and heard
    {"endlessSize", Keep::Latest, 2, false, 'x'},  // the endless panel's size, rows by columns
};

constexpr Keep kUnlisted = Keep::Higher;

bool matches(std::string_view pattern, std::string_view key) {
    if (!pattern.empty() && pattern.back() == '*')
        return key.substr(0, pattern.size() - 1) == pattern.substr(0, pattern.size() - 1);
    return key == pattern;
}

const Rule* ruleOf(std::string_view key) {
    for (const Rule& r : kRules)
        if (matches(r.key, key)) return &r;
    return nullptr;
}

}  // namespace

MergePolicy::Keep MergePolicy::of(std::string_view key) {
    const Rule* r = ruleOf(key);
    return r ? r->keep : kUnlisted;
}

bool MergePolicy::isList(std::string_view key) {
    const Rule* r = ruleOf(key);
    return r && (r->keep == Keep::Union || r->joint != ',');
}

size_t MergePolicy::mostKept(std::string_view key) {
    const Rule* r = ruleOf(key);
    return r && r->keep == Keep::Union ? r->most : 0;
}

MergePolicy::List MergePolicy::merge(std::string_view key, const List& mine, const List& theirs) {
    if (of(key) == Keep::Latest) return mine;  // a size: the last one written
    List out = theirs;
    for (int v : mine)
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    if (const Rule* r = ruleOf(key); r && r->sorted) sortRising(out, true);
    const size_t most = mostKept(key);
    if (out.size() > most) out.erase(out.begin(), out.end() - static_cast<std::ptrdiff_t>(most));
    return out;
}

void MergePolicy::sortRising(List& values, bool once) { numbers::sortRising(values, once); }

std::string MergePolicy::listText(const List& values) { return listText({}, values); }

std::optional<MergePolicy::List> MergePolicy::readList(std::string_view text) { return readList({}, text); }

std::string MergePolicy::listText(std::string_view key, const List& values) {
    const Rule* r = ruleOf(key);
    const char joint[2] = {r ? r->joint : ',', '\0'};
    std::string text;
    for (int v : values) text.append(text.empty() ? "" : joint).append(numbers::integerText(v));
    return text;
}

std::optional<MergePolicy::List> MergePolicy::readList(std::string_view key, std::string_view text) {
    const Rule* r = ruleOf(key);
    const char joint = r ? r->joint : ',';
    List out;
    while (true) {
        const size_t comma = text.find(joint);
        std::optional<int32_t> v = numbers::readInteger(text.substr(0, comma), {.plusSign = true});
        if (!v) return std::nullopt;
        out.push_back(*v);
        if (comma == std::string_view::npos) return out;
        text.remove_prefix(comma + 1);
    }
}

int MergePolicy::merge(std::string_view key, int mine, int theirs) {
    switch (of(key)) {
        case Keep::Higher:
            return std::max(mine, theirs);
        case Keep::Lower:
            return std::min(mine, theirs);
        case Keep::Latest:
        case Keep::Union:  // a list read as one number: the last one written
            break;
    }
    return mine;
}

}  // namespace eng
