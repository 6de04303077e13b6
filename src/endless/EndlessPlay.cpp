/*
 * Keeps endless-mode progress in eng::Prefs under keys built from difficulty and board size, and
 * turns codes into puzzles to play. Solving runs through addSolve, which reads the stored values
 * but only appends its changes to the caller's list. That list must be written with Prefs::setAll
 * before another solve is worked out, or both would start from the same old seed, count and
 * streak.
 */
#include "endless/EndlessPlay.h"

#include <climits>

#include "endless/PlayedBoard.h"
#include "generator/PuzzleCode.h"
#include "platform/Services.h"
#include "state/GameManager.h"

using generator::CalendarDate;
using generator::Difficulty;
using generator::PuzzleCode;

namespace {

// Indexed by the Difficulty value, so the order here and in kNextSeedKeys must stay that of the
// enum: easy, medium, hard.
constexpr const char* kSolvedKeys[] = {"solvedEasy", "solvedMedium", "solvedHard"};
constexpr const char* kNextSeedKeys[] = {"nextSeedEasy", "nextSeedMedium", "nextSeedHard"};

}  // namespace

levels::BoardSize EndlessPlay::chosenSize() {
    const std::vector<int> stored = eng::Prefs::getList(kSizeKey);
    for (const levels::BoardSize& s : kSizes)
        if (stored.size() == 2 && stored[0] == s.rows && stored[1] == s.cols) return s;
    return {};
}

void EndlessPlay::chooseSize(levels::BoardSize size) {
    // A size outside kSizes matches nothing, so the stored choice stays as it was.
    for (const levels::BoardSize& s : kSizes)
        if (s == size) eng::Prefs::setAll({}, {{kSizeKey, {size.rows, size.cols}}});
}

std::string EndlessPlay::solvedKey(Difficulty d, levels::BoardSize size) {
    return kSolvedKeys[static_cast<int>(d)] + PuzzleCode::keySuffix(size);
}

std::string EndlessPlay::nextSeedKey(Difficulty d, levels::BoardSize size) {
    return kNextSeedKeys[static_cast<int>(d)] + PuzzleCode::keySuffix(size);
}

CalendarDate EndlessPlay::today() {
    return CalendarDate::fromNumber(eng::localDate()).value_or(CalendarDate{});
}

int EndlessPlay::readSeed(Difficulty d, levels::BoardSize size) {
    const int seed = eng::Prefs::getInt(nextSeedKey(d, size));
    return seed < 0 ? 0 : seed;  // a damaged store starts the difficulty over, never below zero
}

PuzzleCode EndlessPlay::nextPuzzle(Difficulty d, levels::BoardSize size) {
    return PuzzleCode::of(d, static_cast<std::uint32_t>(readSeed(d, size)), size);
}

std::string EndlessPlay::nextCode(Difficulty d) { return nextPuzzle(d).text(); }

std::string EndlessPlay::todaysCode() { return PuzzleCode::daily(today()).text(); }

int EndlessPlay::solved(Difficulty d, levels::BoardSize size) { return eng::Prefs::getInt(solvedKey(d, size)); }

// Days are compared as day numbers; a stored day that is no date is none.
namespace {

int lastDailyDay() {
    const std::optional<CalendarDate> last = CalendarDate::fromNumber(eng::Prefs::getInt(EndlessPlay::kLastDailyKey));
    // Day numbers start at 0, so -2 keeps "no last day" at least two days from today: even on
    // 2000-01-01 the gap is 0 - (-2) = 2, neither the same day nor the next.
    return last ? last->dayNumber() : -2;
}

}  // namespace

int EndlessPlay::streak() {
    const int gap = today().dayNumber() - lastDailyDay();
    // Yesterday's solve (gap 1) still shows the streak, since today's puzzle can yet extend it.
    // The stored number is not cleared after a missed day; it only reads as 0 until the next daily
    // solve overwrites it.
    return gap == 0 || gap == 1 ? eng::Prefs::getInt(kStreakKey) : 0;
}

bool EndlessPlay::choose(const std::string& codeText) {
    const std::optional<PuzzleCode> code = PuzzleCode::parse(codeText);
    if (!code) return false;
    PlayedBoard::playPuzzle(*code);
    return true;
}

void EndlessPlay::addSolve(const std::string& text, std::vector<eng::Storage::Change>& changes) {
    // Text that does not parse adds no changes.
    if (const std::optional<PuzzleCode> code = PuzzleCode::parse(text)) addSolve(*code, changes);
}

void EndlessPlay::addSolve(const PuzzleCode& solved, std::vector<eng::Storage::Change>& changes) {
    const PuzzleCode* code = &solved;
    bool fresh = true;
    if (code->date) {
        const CalendarDate day = today();
        const int gap = day.dayNumber() - lastDailyDay();
        // Today's puzzle counts once a day and keeps the streak; an earlier day's only counts.
        if (*code->date == day) {
            fresh = gap != 0;
            if (fresh) {
                // A stored streak of 5 becomes 6 when the last solve was yesterday; with any other
                // gap it restarts at 1. The day is stored along with it, so a second solve today
                // finds gap 0 and adds nothing.
                changes.emplace_back(kStreakKey, gap == 1 ? eng::Prefs::getInt(kStreakKey) + 1 : 1);
                changes.emplace_back(kLastDailyKey, day.asNumber());
            }
        }
    } else {
        // Every seed below the next one has been solved, so only the next one moves it on.
        const int next = readSeed(code->difficulty, code->size);
        // With next at 5, solving seed 5 counts and stores 6, solving 8 counts but leaves 5 in
        // place, and solving 3 does neither. The casts keep the value because readSeed never
        // returns a negative number.
        fresh = code->seed >= static_cast<std::uint32_t>(next);
        if (code->seed == static_cast<std::uint32_t>(next) && next < INT_MAX)
            changes.emplace_back(nextSeedKey(code->difficulty, code->size), next + 1);
    }
    const int count = EndlessPlay::solved(code->difficulty, code->size);
    // Daily puzzles share this count with seeded ones of the same difficulty and size. The INT_MAX
    // test stops the addition from overflowing.
    if (fresh && count < INT_MAX) changes.emplace_back(solvedKey(code->difficulty, code->size), count + 1);
}

void EndlessPlay::recordSolved(const std::string& code) {
    std::vector<eng::Storage::Change> changes;
    addSolve(code, changes);
    eng::Prefs::setAll(changes);
}
