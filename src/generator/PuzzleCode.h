#pragma once
// The name of a generated board, as a player shares it: easy-S, medium-S, hard-S (S a seed from
// 0 to 4294967295), the same with a size easy-RxC-S (R rows 5 to 11, C columns 5 to 13; a 7x9
// board is written without it), or daily-YYYY-MM-DD, the puzzle of that day.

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
// What a code with a size that is no board's is told, in one line.
inline constexpr const char* kSizeForm =
    "a puzzle code's size is RxC, as in hard-9x11-42, with R rows from 5 to 11 and C columns from 5 to 13";

struct PuzzleCode {
    Difficulty difficulty = Difficulty::Easy;
    std::uint32_t seed = 0;
    std::optional<CalendarDate> date;  // set for the puzzle of a day
    levels::BoardSize size;            // 7 by 9 unless the code says; the day's puzzle is always 7 by 9

    // The word in any case, blanks around it, leading zeros; nothing for anything else.
    static std::optional<PuzzleCode> parse(std::string_view text);
    // Whether text is written as a sized code (GRADE-RxC-S) whose size is no board's: the one
    // thing a refusal should then name.
    static bool hasBadSize(std::string_view text);
    static PuzzleCode daily(const CalendarDate& date);
    static PuzzleCode of(Difficulty difficulty, std::uint32_t seed, levels::BoardSize size = {}) {
        return {difficulty, seed, std::nullopt, size};
    }

    // Lower case, no leading zeros: "hard-42", "hard-9x11-42", "daily-2026-02-03".
    std::string text() const;
    // As a person says it: "Hard · 42", "Large · Hard · 42", "6x12 · Easy · 3", "Daily · Tue 3 Feb";
    // with the year when asked ("Daily · Tue 3 Feb 2026"), so a line shared later still names its day.
    std::string title(bool withYear = false) const;
    // The board it names.
    levels::Layout layout() const;
    // A size as the endless panel names it: "Small" (5x7), "Standard" (7x9), "Large" (9x11), else "RxC".
    static std::string sizeName(levels::BoardSize size);
    // What a stored key of a size ends in: nothing for 7 by 9, ".RxC" for any other.
    static std::string keySuffix(levels::BoardSize size);
};

// The daily puzzle's difficulty by the day of the week: easy on Monday and Tuesday, medium
// Wednesday to Friday, hard at the weekend.
Difficulty dailyDifficulty(const CalendarDate& date);

}  // namespace generator
