#pragma once
// The name of a generated board, as a player shares it: easy-S, medium-S, hard-S (S a seed from
// 0 to 4294967295) or daily-YYYY-MM-DD, the puzzle of that day.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "generator/CalendarDate.h"
#include "generator/Difficulty.h"
#include "levels/LevelCatalogue.h"

namespace generator {

// What a refused code is told, in one line.
inline constexpr const char* kCodeForm =
    "a puzzle code is easy-N, medium-N or hard-N with N from 0 to 4294967295, or daily-YYYY-MM-DD";

struct PuzzleCode {
    Difficulty difficulty = Difficulty::Easy;
    std::uint32_t seed = 0;
    std::optional<CalendarDate> date;  // set for the puzzle of a day

    // The word in any case, blanks around it, leading zeros; nothing for anything else.
    static std::optional<PuzzleCode> parse(std::string_view text);
    static PuzzleCode daily(const CalendarDate& date);
    static PuzzleCode of(Difficulty difficulty, std::uint32_t seed) { return {difficulty, seed, std::nullopt}; }

    // Lower case, no leading zeros: "hard-42", "daily-2026-02-03".
    std::string text() const;
    // As a person says it: "Hard · 42", "Daily · Tue 3 Feb".
    std::string title() const;
    // The board it names.
    levels::Layout layout() const;
};

// The daily puzzle's difficulty by the day of the week: easy on Monday and Tuesday, medium
// Wednesday to Friday, hard at the weekend.
Difficulty dailyDifficulty(const CalendarDate& date);

}  // namespace generator
