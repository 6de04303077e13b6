// Generated boards: one solution each, the same board for the same code everywhere, the
// difficulty they were asked for, and the grammar of puzzle codes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "generator/CalendarDate.h"
#include "generator/Generator.h"
#include "generator/PuzzleCode.h"
#include "solver/Solver.h"

using generator::CalendarDate;
using generator::Difficulty;
using generator::PuzzleCode;

namespace {

constexpr Difficulty kAll[] = {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard};

// Solutions by plain enumeration of every cable's count, pruned only where a bulb is already over
// its number: the rules written out again, apart from the solver.
int bruteForceCount(const solver::Puzzle& p, int limit) {
    const int links = static_cast<int>(p.links.size());
    const int nodes = static_cast<int>(p.nodes.size());
    std::vector<int> counts(links, 0), sum(nodes, 0);
    auto over = [&](int n) { return !p.nodes[n].battery && sum[n] > p.nodes[n].required; };
    auto legal = [&] {
        for (int n = 0; n < nodes; ++n)
            if (!p.nodes[n].battery && sum[n] != p.nodes[n].required) return false;
        for (int l = 0; l < links; ++l)
            for (int x : p.links[l].crosses)
                if (counts[l] > 0 && counts[x] > 0) return false;
        std::vector<int> lit(nodes, 0), stack;
        for (int n = 0; n < nodes; ++n)
            if (p.nodes[n].battery) lit[n] = 1, stack.push_back(n);
        while (!stack.empty()) {
            const int n = stack.back();
            stack.pop_back();
            for (int l = 0; l < links; ++l) {
                if (counts[l] == 0) continue;
                const int a = p.links[l].a, b = p.links[l].b;
                const int other = a == n ? b : b == n ? a : -1;
                if (other >= 0 && !lit[other]) lit[other] = 1, stack.push_back(other);
            }
        }
        for (int n = 0; n < nodes; ++n)
            if (!lit[n]) return false;
        return true;
    };
    int found = 0;
    std::function<void(int)> walk = [&](int l) {
        if (found >= limit) return;
        if (l == links) {
            found += legal();
            return;
        }
        for (int v = 0; v <= 2; ++v) {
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
    levels::Layout l;
    EXPECT_TRUE(levels::parseLayout(rows, l));
    return l;
}

// What every generated board must be, whatever its difficulty.
void expectSound(const levels::Layout& l, Difficulty asked, const std::string& what) {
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
    const generator::Rating r = generator::rate(l);
    EXPECT_EQ(r.solutions, 1) << what;
    EXPECT_EQ(r.difficulty, asked) << what << ": depth " << r.depth << ", rounds " << r.rounds << ", bulbs " << r.bulbs;
}

}  // namespace

// ---- Boards -----------------------------------------------------------------------------

TEST(Generator, EverySeedGivesOneUniqueBoardOfItsDifficulty) {
    const std::vector<std::uint64_t> seeds = {0, 1, 2, 3, 17, 99, 1000, 65535, 123456789, 4294967295u, 1ull << 40};
    for (Difficulty d : kAll)
        for (std::uint64_t seed : seeds) {
            const std::string what = std::string(generator::nameOf(d)) + "-" + std::to_string(seed);
            const levels::Layout l = generator::generate(d, seed);
            expectSound(l, d, what);
            EXPECT_EQ(generator::generate(d, seed).rows(), l.rows()) << what << " is not the same twice";
        }
}

TEST(Generator, DifficultiesAndSeedsGiveDifferentBoards) {
    std::vector<std::vector<std::string>> seen;
    for (Difficulty d : kAll)
        for (std::uint64_t seed = 0; seed < 10; ++seed) seen.push_back(generator::generate(d, seed).rows());
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j) EXPECT_NE(seen[i], seen[j]) << i << " and " << j;
}

TEST(Generator, BruteForceAgreesOnEasyBoards) {
    for (std::uint64_t seed = 0; seed < 12; ++seed) {
        const solver::Puzzle p = solver::fromLayout(generator::generate(Difficulty::Easy, seed));
        EXPECT_EQ(bruteForceCount(p, 3), 1) << "easy-" << seed;
    }
    // The enumeration does find more than one where there is more than one.
    const solver::Puzzle open = solver::fromLayout(
        layoutOf({".........", "2B.......", "33.......", ".........", ".........", ".........", "........."}));
    EXPECT_EQ(bruteForceCount(open, 10), solver::countSolutions(open, 10));
    EXPECT_GT(bruteForceCount(open, 10), 1);
}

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
    const struct {
        const char* code;
        std::vector<std::string> rows;
    } golden[] = {
        {"easy-0", {"..2...3..", "...31....", "...B..4.4", ".........", "....2...4", ".........", "........."}},
        {"medium-42", {"2.......2", "..2.....4", "4.......3", "41.....3.", "4......7B", "......12.", "1.2.....2"}},
        {"hard-4294967295", {"43..21..1", "2..157.22", "1...4....", "211..2...", "3.3.B...4", "312.6.31.", "1.211...2"}},
        {"daily-2026-12-24", {"2..12....", "22....21.", ".24.B2...", "..1......", "3..45....", "1........", "1...5.4.1"}},
        {"daily-2026-12-26", {"..2...5.1", ".13...B.1", ".2.112.24", ".......24", ".....343.", "16...3.1.", "131...3.2"}},
    };
    for (const auto& g : golden) {
        const auto code = PuzzleCode::parse(g.code);
        ASSERT_TRUE(code) << g.code;
        EXPECT_EQ(code->layout().rows(), g.rows) << g.code;
    }
}

// ---- Codes ------------------------------------------------------------------------------

TEST(PuzzleCode, Grammar) {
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
            EXPECT_FALSE(code) << "'" << c.text << "' was taken as " << code->text();
            continue;
        }
        ASSERT_TRUE(code) << "'" << c.text << "' was refused";
        EXPECT_EQ(code->text(), c.canonical);
        EXPECT_EQ(PuzzleCode::parse(code->text())->text(), c.canonical) << "the canonical form reads back";
    }
}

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
        expectSound(code.layout(), d.difficulty, code.text());
    }
}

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
        ASSERT_EQ(CalendarDate::fromNumber(d.asNumber()), d);
        last = d;
    }
    EXPECT_EQ(last, (CalendarDate{2099, 12, 31}));
    EXPECT_FALSE(CalendarDate::fromNumber(20260230));
    EXPECT_FALSE(CalendarDate::fromNumber(0));
}
