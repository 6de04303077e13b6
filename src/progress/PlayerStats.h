#pragma once
// What a player can look back on: the levels solved and their best times, each difficulty's solves,
// best, median and last solve times, and the daily puzzle's streaks and solved days. Read from the
// store as it stands; a solve adds its time and its day in one write. Relaxed play keeps its own
// times, as it keeps its own records.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generator/CalendarDate.h"
#include "generator/PuzzleCode.h"
#include "generator/Difficulty.h"
#include "platform/Backend.h"

class PlayerStats {
public:
    static constexpr size_t kRecentKept = 30;
    static constexpr const char* kDaysKey = "dailyDays";        // YYYYMMDD, this month and the one before
    static constexpr const char* kLongestKey = "dailyLongest";  // the longest streak ever

    struct Grade {
        int solved = 0;
        std::optional<int32_t> bestSeconds;  // the record, in the clock's whole seconds
        std::optional<double> medianSeconds;  // of the recent solves
        std::vector<int> recentMs;            // the last solve times, oldest first
    };

    int levelsSolved = 0;
    int64_t levelsBestTotalSeconds = 0;
    std::array<Grade, generator::kDifficultyCount> grades{};
    int streak = 0;
    int longest = 0;
    std::vector<generator::CalendarDate> days;  // solved, oldest first, this month and the one before
    generator::CalendarDate today;

    // The figures of play against the clock, or of relaxed play.
    static PlayerStats read(bool relaxed);
    // Each difficulty's figures on boards of one size, as `grades` holds them for 7 by 9.
    static std::array<Grade, generator::kDifficultyCount> readGrades(bool relaxed, levels::BoardSize size = {});
    // A 7 by 9 board's keys keep their names; another size's end in ".RxC".
    static std::string recentKey(generator::Difficulty difficulty, bool relaxed, levels::BoardSize size = {});

    // What the solve of a generated puzzle (by its code) taking `ms` adds to the solve's one write,
    // beside `changes`, which hold the streak as the solve leaves it: its time joins the
    // difficulty's recent ones, and today's daily marks its day and the longest streak.
    static void addSolve(const generator::PuzzleCode& code, bool relaxed, int32_t ms, std::vector<eng::Storage::Change>& changes,
                         std::vector<eng::Storage::ListChange>& lists);

    bool solvedOn(const generator::CalendarDate& day) const;
};
