// Generated boards: one solution each, the same board for the same code everywhere, the
// difficulty they were asked for, and the grammar of puzzle codes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "generator/CalendarDate.h"
#include "generator/Generator.h"
#include "generator/PuzzleCode.h"
#include "solver/Reasoner.h"
#include "solver/Solver.h"

using generator::CalendarDate;
using generator::Difficulty;
using generator::PuzzleCode;

namespace {

// The tests that cover every difficulty loop over this list, so a grade missing here would go
// untested without any failure.
constexpr Difficulty kAll[] = {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard};

// Solutions by plain enumeration of every cable's count, pruned only where a bulb is already over
// its number: the rules written out again, apart from the solver.
int bruteForceCount(const solver::Puzzle& p, int limit) {
    // Each cable takes 0, 1 or 2 strands, so the search has up to three to the power of the cable
    // count leaves; only small or tightly numbered boards finish quickly.
    const int links = static_cast<int>(p.links.size());
    const int nodes = static_cast<int>(p.nodes.size());
    // sum[n] holds the strands meeting at node n and must move in step with counts, because both
    // the pruning and the final check read it instead of adding up again.
    std::vector<int> counts(links, 0), sum(nodes, 0);
    // A battery has no number to exceed, so it never prunes. For a bulb the sum only grows as
    // later cables are chosen, so one that is already over can't come right further down.
    auto over = [&](int n) { return !p.nodes[n].battery && sum[n] > p.nodes[n].required; };
    // Judges a full assignment: exact sums first, then crossings, then power. The walk prunes only
    // sums that are too high, so bulbs left short are caught here.
    auto legal = [&] {
        for (int n = 0; n < nodes; ++n)
            if (!p.nodes[n].battery && sum[n] != p.nodes[n].required) return false;
        // Two cables that cross may not both carry strands, whatever their counts; one of them at
        // zero is enough.
        for (int l = 0; l < links; ++l)
            for (int x : p.links[l].crosses)
                if (counts[l] > 0 && counts[x] > 0) return false;
        // Flood fill from the batteries along cables in use. Matching numbers alone don't make a
        // solution: a group of bulbs may satisfy each other and still have no path to a battery.
        std::vector<int> lit(nodes, 0), stack;
        for (int n = 0; n < nodes; ++n)
            if (p.nodes[n].battery) lit[n] = 1, stack.push_back(n);
        while (!stack.empty()) {
            const int n = stack.back();
            stack.pop_back();
            for (int l = 0; l < links; ++l) {
                if (counts[l] == 0) continue;
                const int a = p.links[l].a, b = p.links[l].b;
                // Gives the far end of the cable when n is one of its ends, or -1 when the cable
                // doesn't touch n.
                const int other = a == n ? b : b == n ? a : -1;
                // Marking a node as it is pushed keeps it from being pushed twice, so the fill
                // ends even when cables form a loop.
                if (other >= 0 && !lit[other]) lit[other] = 1, stack.push_back(other);
            }
        }
        for (int n = 0; n < nodes; ++n)
            if (!lit[n]) return false;
        return true;
    };
    // Counting stops at the limit, so a result equal to limit means "at least that many" and a
    // smaller one is exact.
    int found = 0;
    std::function<void(int)> walk = [&](int l) {
        if (found >= limit) return;
        // Every cable has its count now; legal() adds 1 for a solution and 0 otherwise.
        if (l == links) {
            found += legal();
            return;
        }
        for (int v = 0; v <= 2; ++v) {
            // The strands are added to both ends before the check and taken off again after the
            // recursion, so each value of v starts from the same sums.
            counts[l] = v;
            sum[p.links[l].a] += v;
            sum[p.links[l].b] += v;
            if (!over(p.links[l].a) && !over(p.links[l].b)) walk(l + 1);
            sum[p.links[l].a] -= v;
            sum[p.links[l].b] -= v;
        }
        counts[l] = 0;
    };
    walk(0);
    return found;
}

levels::Layout layoutOf(const std::vector<std::string>& rows) {
    // A bad layout is reported as a failure, but the function still returns, so the caller goes on
    // with whatever the parser left in l.
    levels::Layout l;
    EXPECT_TRUE(levels::parseLayout(rows, l));
    return l;
}

// What every generated board must be, whatever its difficulty.
void expectSound(const levels::Layout& l, Difficulty asked, const std::string& what) {
    // ASSERT leaves only this helper, not the test that called it: after a wrong row count the
    // caller still runs its remaining checks. The 7 by 9 shape ties this helper to boards of the
    // standard size.
    ASSERT_EQ(l.rows().size(), 7u) << what;
    int batteries = 0;
    for (const std::string& row : l.rows()) {
        ASSERT_EQ(row.size(), 9u) << what;
        for (char c : row) {
            EXPECT_TRUE(c == '.' || c == 'B' || (c >= '1' && c <= '7')) << what << ": '" << c << "'";
            batteries += c == 'B';
        }
    }
    EXPECT_EQ(batteries, 1) << what;
    EXPECT_GE(l.bulbs.size(), 8u) << what;
    // One rating serves the checks below: the number of solutions, whether reasoning settles the
    // board, its grade and its crossings.
    const generator::Rating r = generator::rate(l);
    EXPECT_EQ(r.solutions, 1) << what;
    EXPECT_TRUE(r.settled) << what;
    EXPECT_EQ(r.difficulty, asked) << what << ": tier 1 " << r.tier1 << ", tier 2 " << r.tier2 << ", look-aheads "
                                   << r.lookahead;
    EXPECT_TRUE(generator::usesTheSpace(l)) << what;
    // A medium rests on at least one crossing, a hard on two.
    EXPECT_GE(r.crossings, static_cast<int>(asked)) << what;
}

}  // namespace

// ---- Boards -----------------------------------------------------------------------------

TEST(Generator, EverySeedGivesOneUniqueBoardOfItsDifficulty) {
    // The list includes the smallest seed, the largest 32-bit one and one past 32 bits, so a seed
    // cut to 32 bits on its way in would turn 1 << 40 into 0.
    const std::vector<std::uint64_t> seeds = {0, 1, 2, 3, 17, 99, 1000, 65535, 123456789, 4294967295u, 1ull << 40};
    for (Difficulty d : kAll)
        for (std::uint64_t seed : seeds) {
            const std::string what = std::string(generator::nameOf(d)) + "-" + std::to_string(seed);
            const levels::Layout l = generator::generate(d, seed);
            expectSound(l, d, what);
            // A second call with the same arguments must give the same rows; state kept between
            // calls or an unseeded random source would show here.
            EXPECT_EQ(generator::generate(d, seed).rows(), l.rows()) << what << " is not the same twice";
        }
}

// The floor of each grade over many seeds: the tiers of the grade settle the board, the tiers
// below do not, and no seed needs the kept board.
TEST(Generator, GradeFloorsHoldOverManySeeds) {
    for (Difficulty d : kAll)
        for (std::uint64_t seed = 0; seed < 300; ++seed) {
            const std::string what = std::string(generator::nameOf(d)) + "-" + std::to_string(seed);
            // Starts as true so that the check below also fails if generate never writes the flag.
            bool fellBack = true;
            const levels::Layout l = generator::generate(d, seed, generator::kMaxAttempts, &fellBack);
            EXPECT_FALSE(fellBack) << what;
            const solver::Puzzle p = solver::fromLayout(l);
            const int tier = generator::tierOf(d);
            EXPECT_TRUE(solver::Reasoner(p).run(tier).settled) << what;
            // The lowest tier has nothing beneath it. For the others, a board that the tier below
            // can settle would be easier than its grade says.
            if (tier > 1) {
                EXPECT_FALSE(solver::Reasoner(p).run(tier - 1).settled) << what;
            }
            const generator::Rating r = generator::rate(l, 2);
            ASSERT_EQ(r.solutions, 1) << what;
            ASSERT_TRUE(generator::usesTheSpace(l)) << what;
            // The crossings asked for rise with the tier: none at tier 1, one at tier 2, two at
            // tier 3.
            ASSERT_GE(r.crossings, tier - 1) << what;
        }
}

// On a 7 by 9 board this means at least five rows and six columns holding a piece. The first case
// has pieces in six rows and in columns 0, 2, 3, 4, 6 and 8, and reaches six only because the
// battery's column counts. The second has three rows and three columns. The third has six rows but
// only columns 0, 1, 2, 3 and 5, one too few.
TEST(Generator, SpaceMeansAllRowsButTwoAndAllColumnsButThree) {
    const struct {
        std::vector<std::string> rows;
        bool uses;
    } cases[] = {
        {{"1.....1..", ".........", "..B......", "........1", "...1.....", "....1....", "1........"}, true},
        {{"1.....1..", ".........", "..B......", ".........", ".........", ".........", "1........"}, false},
        {{"1....1...", "1........", "..B......", ".1.......", "...1.....", ".........", "1........"}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(generator::usesTheSpace(layoutOf(c.rows)), c.uses) << c.rows[0];
}

// Thirty boards, ten per grade, are compared in all 435 pairs. A seed that was ignored, or a grade
// that didn't change the board, would make two of them equal.
TEST(Generator, DifficultiesAndSeedsGiveDifferentBoards) {
    std::vector<std::vector<std::string>> seen;
    for (Difficulty d : kAll)
        for (std::uint64_t seed = 0; seed < 10; ++seed) seen.push_back(generator::generate(d, seed).rows());
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j) EXPECT_NE(seen[i], seen[j]) << i << " and " << j;
}

// Checks the solver against a count that shares none of its search code, so a mistake in its
// reasoning can't confirm itself. Both still read the same Puzzle from fromLayout, so an error in
// building the cables would reach both.
TEST(Generator, BruteForceAgreesOnEasyBoards) {
    for (std::uint64_t seed = 0; seed < 12; ++seed) {
        const solver::Puzzle p = solver::fromLayout(generator::generate(Difficulty::Easy, seed));
        EXPECT_EQ(bruteForceCount(p, 3), 1) << "easy-" << seed;
    }
    // The enumeration does find more than one where there is more than one.
    const solver::Puzzle open = solver::fromLayout(
        layoutOf({".........", "2B.......", "33.......", ".........", ".........", ".........", "........."}));
    // The four pieces form a ring. With y strands between the 2 and the 3 below it, the 2 sends 2
    // - y to the battery, the bottom cable takes 3 - y, and the last cable takes y. Since no cable
    // holds three strands, y is 1 or 2: two solutions, well under the limit of 10, so the limit
    // can't hide a difference between the counts.
    EXPECT_EQ(bruteForceCount(open, 10), solver::countSolutions(open, 10));
    EXPECT_GT(bruteForceCount(open, 10), 1);
}

// The sizes include the smallest and largest the code grammar takes, 5x5 and 11x13, and shapes
// taller than wide. expectSound can't be used here because it insists on 7 by 9.
TEST(Generator, BoardsOfEverySizeHaveOneSolutionAndTheirRowsAndColumns) {
    const levels::BoardSize sizes[] = {{5, 5}, {11, 13}, {6, 12}, {11, 5}, {5, 7}, {9, 11}};
    for (const levels::BoardSize size : sizes)
        for (Difficulty d : kAll)
            for (std::uint64_t seed : {0ull, 1ull, 42ull}) {
                // A code carries a 32-bit seed, hence the cast; the three seeds used here fit.
                const generator::PuzzleCode code = generator::PuzzleCode::of(d, static_cast<std::uint32_t>(seed), size);
                const std::string what = code.text();
                const levels::Layout l = code.layout();
                const std::vector<std::string> rows = l.rows();
                ASSERT_EQ(rows.size(), static_cast<size_t>(size.rows)) << what;
                for (const std::string& row : rows) EXPECT_EQ(row.size(), static_cast<size_t>(size.cols)) << what;
                // A limit of 2 is enough to tell one solution from several without counting them
                // all.
                EXPECT_EQ(solver::countSolutions(solver::fromLayout(l), 2), 1) << what;
                EXPECT_EQ(code.layout().rows(), rows) << what << " is not the same twice";
                // The board must depend only on what the text holds: a code written out and read
                // back has to lead to the same rows.
                EXPECT_EQ(generator::PuzzleCode::parse(what)->layout().rows(), rows) << what << " read back";
            }
    // A 7 by 9 code with its size written is the same board as without it.
    EXPECT_EQ(generator::PuzzleCode::parse("hard-7x9-42")->layout().rows(),
              generator::PuzzleCode::parse("hard-42")->layout().rows());
    // The seed and grade are equal here, so only the size in the title tells the two puzzles
    // apart.
    EXPECT_NE(generator::PuzzleCode::parse("hard-9x11-42")->title(), generator::PuzzleCode::parse("hard-42")->title());
}

// Some sizes have a name, such as Large for 9x11 and Small for 5x7; 6x12 is shown in figures, and
// the standard 7x9 is left out.
TEST(PuzzleCode, TitlesSayTheSizeWhereItIsNotStandard) {
    const struct {
        const char* code;
        const char* title;
    } titles[] = {{"hard-9x11-42", "Large · Hard · 42"}, {"easy-5x7-3", "Small · Easy · 3"},
                  {"medium-6x12-0", "6x12 · Medium · 0"}, {"hard-7x9-42", "Hard · 42"}};
    for (const auto& t : titles) EXPECT_EQ(generator::PuzzleCode::parse(t.code)->title(), t.title) << t.code;
    // These are well-formed codes whose only fault is a size out of range, with blanks around the
    // text allowed. That lets a caller tell a wrong size from text that is no code at all.
    for (const char* bad : {"easy-12x5-1", "hard-0x9-3", " medium-5x99-0 "}) EXPECT_TRUE(generator::PuzzleCode::hasBadSize(bad)) << bad;
    // No size, a good size, a broken seed, an unknown grade and an unfinished size are not size
    // errors, even when, as in huge-12x5-1, the size is out of range too.
    for (const char* notSized : {"easy-1", "easy-9x11-1", "hard--1", "huge-12x5-1", "easy-9x-1"})
        EXPECT_FALSE(generator::PuzzleCode::hasBadSize(notSized)) << notSized;
}

// Zero attempts forces the kept board, which must meet the same standard as a generated one. The
// last check shows that the forced path was really taken: seed 7 with the usual attempts gives
// other rows.
TEST(Generator, FallbackBoardsAreUniqueAndOfTheirDifficulty) {
    for (Difficulty d : kAll) {
        const std::string what = std::string("fallback ") + generator::nameOf(d);
        const levels::Layout l = generator::generate(d, 7, 0);
        expectSound(l, d, what);
        EXPECT_NE(l.rows(), generator::generate(d, 7).rows()) << what << " is an ordinary board";
    }
}

// The same code gives these boards with every compiler, build type and platform.
TEST(Generator, GoldenLayouts) {
    // Any change to the random draws, their order or the acceptance rules can alter these rows,
    // and then codes already in use would open other boards. The two daily codes fall on a
    // Thursday and a Saturday, so they cover a medium and a hard daily.
    const struct {
        const char* code;
        std::vector<std::string> rows;
    } golden[] = {
        {"easy-0", {"1...3.3.2", "4..B4...4", ".........", ".........", "3.2......", "...4....1", "...2....."}},
        {"medium-42", {"2.......2", "..2.....4", "4.......3", "41.....3.", "4......7B", "......12.", "1.2.....2"}},
        {"hard-4294967295", {".254..112", "..4B....3", "....121..", "....352..", "...4.2...", ".1.31....", "1.221.1.."}},
        {"daily-2026-12-24", {".2.....3.", "2.2...2..", "414...5.1", "4.....B63", "2....13.1", ".........", "3...2...."}},
        {"daily-2026-12-26", {"11...3..2", "22..3B.11", "3....4.42", "........1", ".......42", "...2.6..4", "21.312..2"}},
    };
    for (const auto& g : golden) {
        const auto code = PuzzleCode::parse(g.code);
        ASSERT_TRUE(code) << g.code;
        EXPECT_EQ(code->layout().rows(), g.rows) << g.code;
    }
}

// ---- Codes ------------------------------------------------------------------------------

TEST(PuzzleCode, Grammar) {
    // Letter case and blanks at either end don't matter, and leading zeros are dropped from seeds
    // and sizes, so a long run of zeros before 4294967295 is fine while 4294967296 is refused. A
    // written 7x9 vanishes from the canonical form. Dates are stricter: they need full-width
    // fields, a real day and a year from 2000 to 2099.
    const struct {
        const char* text;
        const char* canonical;  // nullptr: refused
    } cases[] = {
        {"easy-0", "easy-0"},
        {"medium-42", "medium-42"},
        {"hard-4294967295", "hard-4294967295"},
        {"HARD-7", "hard-7"},
        {"Medium-7", "medium-7"},
        {"  easy-12 \n", "easy-12"},
        {"\thard-3\r\n", "hard-3"},
        {"easy-007", "easy-7"},
        {"easy-0000000000004294967295", "easy-4294967295"},
        {"daily-2026-02-03", "daily-2026-02-03"},
        {"DAILY-2000-01-01", "daily-2000-01-01"},
        {"daily-2099-12-31", "daily-2099-12-31"},
        {"daily-2024-02-29", "daily-2024-02-29"},
        {"easy-9x11-42", "easy-9x11-42"},
        {" HARD-07X09-3\t", "hard-3"},
        {"medium-005x005-007", "medium-5x5-7"},
        {"hard-11x13-4294967295", "hard-11x13-4294967295"},
        {"Easy-6X12-0", "easy-6x12-0"},
        {"easy-11x5-1", "easy-11x5-1"},
        {"easy-4x9-1", nullptr},
        {"easy-12x5-1", nullptr},
        {"easy-5x14-1", nullptr},
        {"easy-9x-1", nullptr},
        {"easy-x9-1", nullptr},
        {"easy-9x11-", nullptr},
        {"easy-9x11-1-2", nullptr},
        {"easy-9*11-1", nullptr},
        {"daily-9x11-2026-02-03", nullptr},
        {"", nullptr},
        {"   ", nullptr},
        {"hard", nullptr},
        {"hard-", nullptr},
        {"hard--1", nullptr},
        {"hard-+1", nullptr},
        {"hard-4294967296", nullptr},
        {"hard-99999999999999999999", nullptr},
        {"hard-1x", nullptr},
        {"hard-0x10", nullptr},
        {"hard -1", nullptr},
        {"hard- 1", nullptr},
        {"har d-1", nullptr},
        {"huge-3", nullptr},
        {"easy_3", nullptr},
        {"-3", nullptr},
        {"daily-2026-02-30", nullptr},
        {"daily-2023-02-29", nullptr},
        {"daily-1999-12-31", nullptr},
        {"daily-2100-01-01", nullptr},
        {"daily-2026-13-01", nullptr},
        {"daily-2026-00-10", nullptr},
        {"daily-2026-2-3", nullptr},
        {"daily-2026-02-03-", nullptr},
        {"daily-", nullptr},
        {"daily-7", nullptr},
        {"easy-2026-02-03", nullptr},
    };
    for (const auto& c : cases) {
        const auto code = PuzzleCode::parse(c.text);
        if (!c.canonical) {
            // The message is built only when the check fails, which is when code holds a value, so
            // reading it there is fine.
            EXPECT_FALSE(code) << "'" << c.text << "' was taken as " << code->text();
            continue;
        }
        ASSERT_TRUE(code) << "'" << c.text << "' was refused";
        EXPECT_EQ(code->text(), c.canonical);
        // Canonical text must be a fixed point: parsing it again gives the same text, so it can
        // serve as a stable name for a puzzle.
        EXPECT_EQ(PuzzleCode::parse(code->text())->text(), c.canonical) << "the canonical form reads back";
    }
}

// Weekdays count from Monday as 0 to Sunday as 6, and the table holds each of them once: Monday
// and Tuesday are easy, Wednesday to Friday medium, the weekend hard.
TEST(PuzzleCode, DailyDifficultyFollowsTheWeekday) {
    const struct {
        CalendarDate date;
        int weekday;
        Difficulty difficulty;
    } days[] = {
        {{2000, 1, 1}, 5, Difficulty::Hard},     // a Saturday
        {{2026, 12, 21}, 0, Difficulty::Easy},   // Monday
        {{2026, 12, 22}, 1, Difficulty::Easy},
        {{2026, 12, 23}, 2, Difficulty::Medium},
        {{2026, 12, 25}, 4, Difficulty::Medium},  // Friday
        {{2026, 12, 27}, 6, Difficulty::Hard},    // Sunday
        {{2099, 12, 31}, 3, Difficulty::Medium},  // a Thursday
    };
    for (const auto& d : days) {
        EXPECT_EQ(d.date.weekday(), d.weekday) << d.date.text();
        EXPECT_EQ(generator::dailyDifficulty(d.date), d.difficulty) << d.date.text();
        const PuzzleCode code = PuzzleCode::daily(d.date);
        EXPECT_EQ(code.difficulty, d.difficulty);
        // Daily boards are held to the same checks as the others, which also fixes them at the
        // standard 7 by 9.
        expectSound(code.layout(), d.difficulty, code.text());
    }
}

// Day 0 is 2000-01-01, and the century has 36,525 days with its 25 leap days, so the walk ends at
// number 36,524.
TEST(CalendarDate, DayNumbersRoundTripOverTheWholeRange) {
    CalendarDate last{2000, 1, 1};
    EXPECT_EQ(last.dayNumber(), 0);
    for (int n = 1; n <= CalendarDate{2099, 12, 31}.dayNumber(); ++n) {
        const CalendarDate d = CalendarDate::fromDayNumber(n);
        ASSERT_TRUE(d.isValid()) << n;
        ASSERT_EQ(d.dayNumber(), n) << d.text();
        // Each day follows the last: the next day of the month, or the first of the next month.
        const bool next = (d.year == last.year && d.month == last.month && d.day == last.day + 1) ||
                          (d.day == 1 && ((d.year == last.year && d.month == last.month + 1) ||
                                          (d.year == last.year + 1 && d.month == 1 && last.month == 12)));
        ASSERT_TRUE(next) << last.text() << " then " << d.text();
        // asNumber packs the date as decimal year, month and day, so 2000-12-31 is 20001231, and
        // reading it back must give an equal date.
        ASSERT_EQ(CalendarDate::fromNumber(d.asNumber()), d);
        last = d;
    }
    EXPECT_EQ(last, (CalendarDate{2099, 12, 31}));
    // The digits are well formed but name 30 February; fromNumber must check the calendar, not
    // just split the number.
    EXPECT_FALSE(CalendarDate::fromNumber(20260230));
    EXPECT_FALSE(CalendarDate::fromNumber(0));
}
