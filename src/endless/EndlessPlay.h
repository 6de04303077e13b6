#pragma once
// Endless play: generated puzzles by difficulty, the puzzle of the day and the progress kept for
// them beside the levels' own. The level-select progress is never touched here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generator/CalendarDate.h"
#include "platform/Backend.h"
#include "generator/Difficulty.h"
#include "generator/PuzzleCode.h"

class EndlessPlay {
public:
    EndlessPlay() = delete;

    // Stored keys: puzzles solved and the next unsolved seed, per difficulty; the days in a row
    // on which the daily puzzle was solved and the last of them (YYYYMMDD).
    // Per size: a 7 by 9 board's keys keep their names, another size's end in ".RxC".
    static std::string solvedKey(generator::Difficulty difficulty, levels::BoardSize size = {});
    static std::string nextSeedKey(generator::Difficulty difficulty, levels::BoardSize size = {});
    static constexpr const char* kStreakKey = "dailyStreak";
    // The endless panel's size, stored as "5x7", "7x9" or "9x11".
    static constexpr const char* kSizeKey = "endlessSize";
    static constexpr levels::BoardSize kSizes[] = {{5, 7}, {7, 9}, {9, 11}};  // Small, Standard, Large
    // The size chosen on the panel: one of kSizes, 7 by 9 until one is chosen (or when the store
    // holds another).
    static levels::BoardSize chosenSize();
    static void chooseSize(levels::BoardSize size);
    static constexpr const char* kLastDailyKey = "dailyLastSolved";

    // The device's day; 2000-01-01 when it cannot tell or tells a day out of range.
    static generator::CalendarDate today();

    // The code of the next puzzle of a difficulty: the lowest seed not yet solved in a row.
    static generator::PuzzleCode nextPuzzle(generator::Difficulty difficulty, levels::BoardSize size = {});
    static std::string nextCode(generator::Difficulty difficulty);
    static std::string todaysCode();

    static int solved(generator::Difficulty difficulty, levels::BoardSize size = {});
    // Days in a row up to today or yesterday; 0 once a day was missed.
    static int streak();

    // Puts the puzzle a code names on the board for the next "GameScene"; false, changing
    // nothing, for a code that names none.
    static bool choose(const std::string& codeText);
    // What a solve of `code` today changes in the store (the next seed, the count, the streak and
    // its day), added to `changes`, so that the whole solve is written at once.
    static void addSolve(const generator::PuzzleCode& code, std::vector<eng::Storage::Change>& changes);
    static void addSolve(const std::string& code, std::vector<eng::Storage::Change>& changes);
    // The board of `code` was solved today: its changes alone, in one write.
    static void recordSolved(const std::string& code);

private:
    static int readSeed(generator::Difficulty difficulty, levels::BoardSize size);
};
