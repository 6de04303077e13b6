/*
 * Gathers a player's figures from the store and prepares what a new solve adds to them. Reading
 * combines the best records, the solve counts, the recent times and the daily list, and filters
 * out stored values that do not fit. Adding a solve writes nothing itself: it appends to the
 * caller's lists of changes, which must already hold any new streak, because the longest streak is
 * judged from them.
 */
#include "progress/PlayerStats.h"

#include <algorithm>

#include "endless/EndlessPlay.h"
#include "generator/PuzzleCode.h"
#include "levels/LevelCatalogue.h"
#include "platform/MergePolicy.h"
#include "platform/Services.h"
#include "progress/BoardIdentity.h"
#include "progress/Records.h"

using generator::CalendarDate;
using generator::Difficulty;

namespace {

// The first day of the month before today's: older days are not kept.
int oldestKeptDay(const CalendarDate& today) {
    // January steps back into the year before: 15 January 2025 gives 1 December 2024, or 20241201.
    // Such numbers order as their dates do, so callers compare them directly.
    const CalendarDate first = today.month == 1 ? CalendarDate{today.year - 1, 12, 1} : CalendarDate{today.year, today.month - 1, 1};
    return first.asNumber();
}

std::optional<double> median(std::vector<int> ms) {
    if (ms.empty()) return std::nullopt;
    eng::MergePolicy::sortRising(ms, false);
    const size_t mid = ms.size() / 2;
    // Twice the median in milliseconds, hence the division by 2000 for seconds. For 1000, 2000,
    // 4000 and 5000 the middle two add up to 6000, giving 3.0. Adding as doubles keeps two large
    // times from overflowing an int.
    const double twice = ms.size() % 2 ? 2.0 * ms[mid] : static_cast<double>(ms[mid - 1]) + ms[mid];
    return twice / 2000.0;
}

}  // namespace

std::string PlayerStats::recentKey(Difficulty d, bool relaxed, levels::BoardSize size) {
    std::string key = relaxed ? "relaxedRecent." : "recent.";
    key.append(generator::nameOf(d)).append(generator::PuzzleCode::keySuffix(size));
    return key;
}

PlayerStats PlayerStats::read(bool relaxed) {
    PlayerStats s;
    for (int i = 1; i <= levels::kLevelCount; ++i) {
        if (std::optional<Records::Best> b = Records::best(BoardIdentity::ofLevel(i).recordId, relaxed)) {
            ++s.levelsSolved;
            s.levelsBestTotalSeconds += b->seconds;
        }
    }
    s.grades = readGrades(relaxed);
    s.today = EndlessPlay::today();
    s.streak = EndlessPlay::streak();
    // The stored longest changes only when a daily solve is added, so a current streak above it
    // counts here too.
    s.longest = std::max({0, s.streak, eng::Prefs::getInt(kLongestKey)});
    const int oldest = oldestKeptDay(s.today);
    std::vector<int> days = eng::Prefs::getList(kDaysKey);
    eng::MergePolicy::sortRising(days, true);
    // The list is trimmed only on a daily solve, so it can hold days that have since become too
    // old.
    for (int n : days)
        if (std::optional<CalendarDate> d = CalendarDate::fromNumber(n); d && n >= oldest && n <= s.today.asNumber())
            s.days.push_back(*d);
    return s;
}

std::array<PlayerStats::Grade, generator::kDifficultyCount> PlayerStats::readGrades(bool relaxed,
                                                                                 levels::BoardSize size) {
    std::array<Grade, generator::kDifficultyCount> grades{};
    const std::string suffix = generator::PuzzleCode::keySuffix(size);
    for (int i = 0; i < generator::kDifficultyCount; ++i) {
        const auto d = static_cast<Difficulty>(i);
        Grade& g = grades[i];
        g.solved = std::max(0, EndlessPlay::solved(d, size));
        if (std::optional<Records::Best> b = Records::best(generator::nameOf(d) + suffix, relaxed))
            g.bestSeconds = b->seconds;
        g.recentMs = eng::Prefs::getList(recentKey(d, relaxed, size));
        // A time below zero was never written by the game.
        std::erase_if(g.recentMs, [](int ms) { return ms < 0; });
        // New times join at the end, so the surplus is cut from the front: of 35 times the first 5
        // go.
        if (g.recentMs.size() > kRecentKept) g.recentMs.erase(g.recentMs.begin(), g.recentMs.end() - kRecentKept);
        g.medianSeconds = median(g.recentMs);
    }
    return grades;
}

bool PlayerStats::solvedOn(const CalendarDate& day) const {
    return std::find(days.begin(), days.end(), day) != days.end();
}

void PlayerStats::addSolve(const generator::PuzzleCode& solved, bool relaxed, int32_t ms,
                           std::vector<eng::Storage::Change>& changes, std::vector<eng::Storage::ListChange>& lists) {
    const generator::PuzzleCode* code = &solved;
    const std::string recent = recentKey(code->difficulty, relaxed, code->size);
    std::vector<int> times = eng::Prefs::getList(recent);
    times.push_back(std::max(0, ms));
    if (times.size() > kRecentKept) times.erase(times.begin(), times.end() - kRecentKept);
    lists.emplace_back(recent, std::move(times));
    const CalendarDate today = EndlessPlay::today();
    // Any generated solve adds its time, but only today's daily goes on to mark a day; an earlier
    // day's puzzle stops here.
    if (!code->date || *code->date != today) return;
    // Its day, with the days of this month and the one before; the streak as the solve leaves it.
    std::vector<int> days = eng::Prefs::getList(kDaysKey);
    const int oldest = oldestKeptDay(today);
    // Today is taken out before it is added again, so solving the daily twice leaves one entry.
    std::erase_if(days, [&](int d) { return d < oldest || d == today.asNumber(); });
    days.push_back(today.asNumber());
    eng::MergePolicy::sortRising(days, true);
    lists.emplace_back(kDaysKey, std::move(days));
    int streak = EndlessPlay::streak();
    // The store still has the streak from before this solve, so a value waiting in the changes
    // replaces it. With 4 stored, 5 waiting and a longest of 4, the new longest is 5.
    for (const auto& [key, value] : changes)
        if (key == EndlessPlay::kStreakKey && value) streak = *value;
    if (streak > eng::Prefs::getInt(kLongestKey)) changes.emplace_back(kLongestKey, streak);
}
