/*
 * Holds the cable solver against rules written out separately here. Puzzles come from the built-in
 * levels, hand-written grids or random makers; satisfies() judges a finished board and tap() plays
 * a move, and the brute-force search, the scrambled boards and the hint checks are built on those
 * two. A board is a list of strand counts, 0 to 2, in the order of the puzzle's links, while cable
 * numbers in taps and hints start at 1, with 0 for none. The random tests use fixed seeds, so a
 * failure comes back when the same build runs again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <queue>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "levels/LevelCatalogue.h"
#include "solver/Puzzle.h"
#include "solver/Solver.h"

namespace {

using solver::Counts;
using solver::Puzzle;

// ---- Independent rules ------------------------------------------------------------------

// The rules of a finished board, written out again without any of the solver's machinery.
bool satisfies(const Puzzle& p, const Counts& c) {
    // A board of the wrong length counts as unfinished, and the indexing below relies on this
    // check.
    if (c.size() != p.links.size()) return false;
    std::vector<int> sum(p.nodes.size(), 0);
    for (size_t l = 0; l < c.size(); ++l) {
        if (c[l] < 0 || c[l] > 2) return false;
        // A strand counts at both ends of its cable, so a cable with 2 adds 2 to each of its
        // nodes.
        sum[p.links[l].a] += c[l];
        sum[p.links[l].b] += c[l];
        for (int j : p.links[l].crosses)
            if (c[l] > 0 && c[j] > 0) return false;
    }
    // Bulbs must match their number exactly, neither under nor over; a battery may feed any number
    // of strands.
    for (size_t n = 0; n < p.nodes.size(); ++n)
        if (!p.nodes[n].battery && sum[n] != p.nodes[n].required) return false;
    // A flood from all batteries at once along laid cables. Matching numbers are not enough: two
    // bulbs of 1 joined only to each other add up but have no power.
    std::vector<char> seen(p.nodes.size(), 0);
    std::queue<int> open;
    for (size_t n = 0; n < p.nodes.size(); ++n)
        if (p.nodes[n].battery) {
            seen[n] = 1;
            open.push(static_cast<int>(n));
        }
    while (!open.empty()) {
        const int n = open.front();
        open.pop();
        for (size_t l = 0; l < c.size(); ++l) {
            if (c[l] == 0) continue;
            // The far end if this cable touches n, otherwise -1; cables work in both directions.
            const int other = p.links[l].a == n ? p.links[l].b : p.links[l].b == n ? p.links[l].a : -1;
            if (other >= 0 && !seen[other]) {
                seen[other] = 1;
                open.push(other);
            }
        }
    }
    // A bulb that wants 0 can have no laid cable, so it is never reached and its board has no
    // solution. With no nodes at all the answer is true, so the empty puzzle counts as finished.
    return std::all_of(seen.begin(), seen.end(), [](char s) { return s != 0; });
}

// The board's tap rule: refused while any cable across holds strands.
bool tap(const Puzzle& p, Counts& c, int cable) {
    // Cable numbers start at 1 and counts at 0. A refused tap returns before the board is changed.
    const int l = cable - 1;
    for (int j : p.links[l].crosses)
        if (c[j] > 0) return false;
    // Strands go 0, 1, 2 and back to 0, so a tap on a full cable clears it.
    c[l] = (c[l] + 1) % 3;
    return true;
}

// Taps needed to turn one board into the other, as a cable can only step forward: from 2 to 1 is
// (1 - 2 + 3) % 3 = 2 taps, by way of 0. Refusals for crossing cables are not considered.
int distance(const Counts& from, const Counts& to) {
    int d = 0;
    for (size_t l = 0; l < from.size(); ++l) d += (to[l] - from[l] + 3) % 3;
    return d;
}

// Every solution, by trying all 3^links boards.
std::vector<Counts> bruteForce(const Puzzle& p) {
    std::vector<Counts> all;
    Counts c(p.links.size(), 0);
    for (;;) {
        if (satisfies(p, c)) all.push_back(c);
        // Counts up like an odometer in base 3 with the first cable as the lowest digit: {2, 2, 0}
        // becomes {0, 0, 1}. When every digit was 2 the carry runs off the end and the search is
        // over. With no links the one empty board is still judged.
        size_t l = 0;
        while (l < c.size() && c[l] == 2) c[l++] = 0;
        if (l == c.size()) return all;
        ++c[l];
    }
}

// A board reached from empty by random taps, refused ones included.
Counts scramble(const Puzzle& p, std::mt19937& rng, int taps) {
    Counts c(p.links.size(), 0);
    // Without cables there is nothing to pick, and the remainder below would divide by zero.
    if (p.links.empty()) return c;
    // Starting empty and going through tap() means that no two crossing cables are ever both laid.
    for (int t = 0; t < taps; ++t) tap(p, c, static_cast<int>(rng() % p.links.size()) + 1);
    return c;
}

// ---- Random boards ----------------------------------------------------------------------

// A small layout on the real grid: each node goes in line with one already placed, so the
// cables join up, and half the boards start from a cross around the battery's first cable.
// Numbers come from a random laying, or are random, so some boards are dead.
Puzzle randomLayout(std::mt19937& rng) {
    std::vector<std::string> rows(levels::kRows, std::string(levels::kCols, '.'));
    std::vector<std::pair<int, int>> placed;
    auto put = [&](int r, int c, char what) {
        rows[r][c] = what;
        placed.push_back({r, c});
    };
    if (rng() % 2) {
        // Row and column stay off the edges, so there is at least one cell on each side for the
        // arms of the cross.
        const int r = 1 + static_cast<int>(rng() % (levels::kRows - 2));
        const int c = 1 + static_cast<int>(rng() % (levels::kCols - 2));
        put(r, static_cast<int>(rng() % c), 'B');
        // The right arm falls between c + 1 and the last column: with 9 columns and c = 7 the only
        // choice is column 8. The lower arm is picked the same way.
        put(r, c + 1 + static_cast<int>(rng() % (levels::kCols - 1 - c)), '1');
        put(static_cast<int>(rng() % r), c, '1');
        put(r + 1 + static_cast<int>(rng() % (levels::kRows - 1 - r)), c, '1');
    } else {
        put(static_cast<int>(rng() % levels::kRows), static_cast<int>(rng() % levels::kCols), 'B');
    }
    const int nodes = 4 + static_cast<int>(rng() % 7);
    // A pick can hit a taken cell, so the tries are limited and a board may end with fewer nodes
    // than the 4 to 10 aimed for.
    for (int tries = 0; tries < 200 && static_cast<int>(placed.size()) < nodes; ++tries) {
        // The pair is a copy: changing its row or column gives a new cell in line with the old
        // node and leaves that node where it was.
        auto [r, c] = placed[rng() % placed.size()];
        if (rng() % 2) r = static_cast<int>(rng() % levels::kRows);
        else c = static_cast<int>(rng() % levels::kCols);
        // The 1 only marks a bulb so that the layout can be parsed; its real number is set further
        // down.
        if (rows[r][c] == '.') put(r, c, '1');
    }
    levels::Layout layout;
    EXPECT_TRUE(levels::parseLayout(rows, layout));
    Puzzle p = solver::fromLayout(layout);
    std::vector<int> sum(p.nodes.size(), 0);
    for (const auto& link : p.links) {
        // Each cable gets 1 or 2 strands here, even where two cross. The numbers of a board with
        // crossings may therefore have no solution although they come from a laying.
        const int strands = 1 + static_cast<int>(rng() % 2);
        sum[link.a] += strands;
        sum[link.b] += strands;
    }
    // Three boards in four take their numbers from the laying; the others get random ones from 1
    // to 4.
    const bool fromLaying = rng() % 4 != 0;
    // Starts at 1 because node 0 is the battery, which needs no number.
    for (size_t n = 1; n < p.nodes.size(); ++n)
        p.nodes[n].required = fromLaying ? sum[n] : 1 + static_cast<int>(rng() % 4);
    return p;
}

// Any graph at all: nodes off the grid, parallel cables, one or two batteries, crossings
// chosen at random between cables with no common end.
Puzzle randomGraph(std::mt19937& rng) {
    Puzzle p;
    const int nodes = 2 + static_cast<int>(rng() % 5);
    for (int n = 0; n < nodes; ++n) {
        // Node 0 is always a battery, so there is a source; node 1 is a second one about one time
        // in four.
        const bool battery = n == 0 || (n == 1 && rng() % 4 == 0);
        p.nodes.push_back({n, 0, battery ? 0 : static_cast<int>(rng() % 5), battery});
    }
    const int links = 1 + static_cast<int>(rng() % 8);
    for (int l = 0; l < links; ++l) {
        const int a = static_cast<int>(rng() % nodes);
        // The step from a is between 1 and nodes - 1, so a cable never joins a node to itself:
        // with 5 nodes, a = 4 and a step of 3, b is 7 % 5 = 2.
        const int b = (a + 1 + static_cast<int>(rng() % (nodes - 1))) % nodes;
        p.links.push_back({a, b, false, {}});
    }
    for (int i = 0; i < links; ++i)
        for (int j = i + 1; j < links; ++j) {
            const auto& x = p.links[i];
            const auto& y = p.links[j];
            const bool shareEnd = x.a == y.a || x.a == y.b || x.b == y.a || x.b == y.b;
            if (!shareEnd && rng() % 3 == 0) {
                // Both cables list each other, because tap() looks only at the list of the cable
                // tapped.
                p.links[i].crosses.push_back(j);
                p.links[j].crosses.push_back(i);
            }
        }
    return p;
}

// ---- Cable layout -----------------------------------------------------------------------

// The cable between two cells, both 1-based as the catalogue writes them; -1 if none.
int cableBetween(const Puzzle& p, int r1, int c1, int r2, int c2) {
    // The first cell must be the link's end a; callers give the left or the upper cell first.
    for (size_t l = 0; l < p.links.size(); ++l) {
        const auto& a = p.nodes[p.links[l].a];
        const auto& b = p.nodes[p.links[l].b];
        if (a.row == r1 - 1 && a.col == c1 - 1 && b.row == r2 - 1 && b.col == c2 - 1) return static_cast<int>(l);
    }
    return -1;
}

// A cable's number is its place in this list plus one, so a change of order would make taps and
// hints mean other cables.
TEST(solverLayout, LevelOneCablesComeInLayingOrder) {
    struct Cable {
        int r1, c1, r2, c2;
        bool vertical;
    };
    const Cable expected[] = {{7, 3, 7, 4, false}, {4, 3, 7, 3, true}, {1, 8, 1, 9, false}, {1, 9, 2, 9, true},
                              {2, 3, 2, 9, false}, {2, 3, 4, 3, true}, {3, 4, 7, 4, true}};
    const Puzzle p = solver::fromLayout(levels::layout(1));
    // Stops the test on a wrong number of links, before the loop indexes them.
    ASSERT_EQ(p.links.size(), std::size(expected));
    EXPECT_TRUE(p.nodes[0].battery);
    EXPECT_EQ(p.nodes[0].row, 6);
    EXPECT_EQ(p.nodes[0].col, 2);
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Cable& e = expected[i];
        EXPECT_EQ(cableBetween(p, e.r1, e.c1, e.r2, e.c2), static_cast<int>(i)) << "cable " << i + 1;
        EXPECT_EQ(p.links[i].vertical, e.vertical) << "cable " << i + 1;
        EXPECT_TRUE(p.links[i].crosses.empty()) << "cable " << i + 1;
    }
}

TEST(solverLayout, CrossingsOfLevelsSixAndSeventeen) {
    const Puzzle six = solver::fromLayout(levels::layout(6));
    // These two meet at row 3, column 4: one runs along row 3 from column 3 to 5, the other down
    // column 4 from row 2 to 5. All other cables of the level must list no crossing.
    const int h = cableBetween(six, 3, 3, 3, 5);
    const int v = cableBetween(six, 2, 4, 5, 4);
    ASSERT_GE(h, 0);
    ASSERT_GE(v, 0);
    for (size_t l = 0; l < six.links.size(); ++l) {
        const std::vector<int> want = static_cast<int>(l) == h ? std::vector<int>{v}
                                      : static_cast<int>(l) == v ? std::vector<int>{h}
                                                                 : std::vector<int>{};
        EXPECT_EQ(six.links[l].crosses, want) << "cable " << l + 1;
    }

    const Puzzle p = solver::fromLayout(levels::layout(17));
    const int across = cableBetween(p, 4, 4, 4, 9);
    ASSERT_GE(across, 0);
    std::vector<int> want = {cableBetween(p, 2, 8, 7, 8), cableBetween(p, 3, 5, 5, 5), cableBetween(p, 3, 6, 5, 6),
                             cableBetween(p, 3, 7, 7, 7)};
    for (int w : want) ASSERT_GE(w, 0) << "a listed vertical cable is missing";
    // The lists are compared element by element, so this also expects the crossings in ascending
    // order of cable.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(p.links[across].crosses, want);
}

TEST(solverLayout, CrossingsAreMutualAndAtMostFourPerCable) {
    for (int n = 1; n <= levels::kLevelCount; ++n) {
        const Puzzle p = solver::fromLayout(levels::layout(n));
        for (size_t l = 0; l < p.links.size(); ++l) {
            const auto& link = p.links[l];
            EXPECT_LE(link.crosses.size(), 4u) << "level " << n << " cable " << l + 1;
            for (int j : link.crosses) {
                // Only a vertical and a horizontal cable can cross, and each must appear in the
                // other's list.
                EXPECT_NE(link.vertical, p.links[j].vertical);
                const auto& back = p.links[j].crosses;
                EXPECT_NE(std::find(back.begin(), back.end(), static_cast<int>(l)), back.end());
            }
        }
    }
}

// ---- Built-in levels --------------------------------------------------------------------

TEST(solverSearch, EveryLevelSolvesAndItsTapListLaysIt) {
    std::vector<int> unique;
    for (int n = 1; n <= levels::kLevelCount; ++n) {
        solver::Solver s(solver::fromLayout(levels::layout(n)));
        const auto solution = s.solve();
        ASSERT_TRUE(solution.has_value()) << "level " << n;
        EXPECT_TRUE(satisfies(s.puzzle(), *solution)) << "level " << n;
        EXPECT_TRUE(s.isSolved(*solution));

        Counts board(solution->size(), 0);
        // Played from an empty board: every tap must be accepted, and together they must lay
        // exactly the solution.
        for (int cable : solver::tapList(*solution)) EXPECT_TRUE(tap(s.puzzle(), board, cable)) << "level " << n;
        EXPECT_EQ(board, *solution);

        Counts first;
        // The count stops at the limit, so 2 is enough to tell a single solution from several.
        const int count = s.countSolutions(2, &first);
        EXPECT_TRUE(count == 1 || count == 2);
        EXPECT_TRUE(satisfies(s.puzzle(), first));
        if (count == 1) unique.push_back(n);
        // The smallest levels can be counted out in full.
        if (s.puzzle().links.size() <= 11) {
            // Eleven cables make 3^11 = 177147 boards to try; each further cable would triple
            // that.
            EXPECT_EQ(static_cast<int>(bruteForce(s.puzzle()).size()), s.countSolutions(100)) << "level " << n;
        }
    }
    // Most levels leave a choice somewhere; these four have one answer only.
    EXPECT_EQ(unique, (std::vector<int>{1, 2, 3, 5}));
}

TEST(solverSearch, OneShotFormsAgreeAndEmptyPuzzlesAreTrivial) {
    const Puzzle p = solver::fromLayout(levels::layout(4));
    // The limit of 10 is not reached, so 2 is the full count; a limit of 0 below must give 0.
    EXPECT_EQ(solver::countSolutions(p, 10), 2);
    EXPECT_TRUE(satisfies(p, *solver::solve(p)));
    EXPECT_EQ(solver::countSolutions(p, 0), 0);

    const Puzzle none = solver::fromLayout(levels::layout(0));
    EXPECT_TRUE(none.nodes.empty());
    // A puzzle without nodes has one solution, the empty board, and is already solved.
    EXPECT_EQ(solver::countSolutions(none, 5), 1);
    EXPECT_TRUE(solver::hint(none, {}).solved);
}

TEST(solverSearch, RejectsMalformedInput) {
    Puzzle bad;
    bad.nodes = {{0, 0, 0, true}, {0, 1, 1, false}};
    // Node 2 does not exist among two nodes; the second case is a cable that crosses itself.
    bad.links = {{0, 2, false, {}}};
    EXPECT_THROW(solver::Solver{bad}, std::invalid_argument);
    bad.links = {{0, 1, false, {0}}};
    EXPECT_THROW(solver::Solver{bad}, std::invalid_argument);

    solver::Solver s(solver::fromLayout(levels::layout(1)));
    EXPECT_THROW(s.hint(Counts(3, 0)), std::invalid_argument);
    // Level 1 has seven cables, so here the length is right and only the 3 strands are out of
    // range; the line before has the wrong length.
    EXPECT_THROW(s.hint(Counts(7, 3)), std::invalid_argument);
}

// ---- Against brute force ----------------------------------------------------------------

// A hint against every solution there is.
void checkHint(const Puzzle& p, const std::vector<Counts>& all, const Counts& current, const solver::Hint& h,
               const std::string& what) {
    // A failed ASSERT leaves only this helper, so the caller goes on with its next step.
    ASSERT_EQ(h.solvable, !all.empty()) << what;
    if (all.empty()) {
        EXPECT_EQ(h.tap, 0) << what;
        return;
    }
    int best = 1 << 30;
    bool adding = false;
    for (const Counts& t : all) {
        // Finds the fewest taps to a solution, and whether some solution keeps all that is laid.
        // From {1, 0} the solution {2, 1} only adds, while {0, 2} would take a strand away.
        best = std::min(best, distance(current, t));
        bool keeps = true;
        for (size_t l = 0; l < t.size(); ++l) keeps = keeps && t[l] >= current[l];
        adding = adding || keeps;
    }
    EXPECT_EQ(h.distance, best) << what;
    EXPECT_EQ(h.solved, best == 0) << what;
    EXPECT_EQ(h.completable, adding) << what;
    ASSERT_TRUE(satisfies(p, h.nearest)) << what;
    // Several solutions may be equally near, so the hint may name any of them as long as the
    // distance is the smallest.
    EXPECT_EQ(distance(current, h.nearest), best) << what;

    // Laid cables that every nearest solution changes.
    std::vector<int> blockers;
    for (size_t l = 0; l < current.size(); ++l) {
        bool always = current[l] > 0;
        // One nearest solution that leaves this cable as it is clears it of being a blocker.
        for (const Counts& t : all)
            if (distance(current, t) == best && t[l] == current[l]) always = false;
        if (always) blockers.push_back(static_cast<int>(l) + 1);
    }
    // No blocker is named when the board can be finished by adding, or when no laid cable changes
    // in all the nearest solutions. Otherwise any cable from the list will do.
    if (adding || blockers.empty()) {
        EXPECT_EQ(h.blocker, 0) << what;
    } else {
        EXPECT_NE(std::find(blockers.begin(), blockers.end(), h.blocker), blockers.end()) << what;
    }

    if (best > 0) {
        ASSERT_GT(h.tap, 0) << what;
        EXPECT_NE(h.nearest[h.tap - 1], current[h.tap - 1]) << what;
        // The tap is tried on a copy: the board must accept it and come exactly one tap nearer to
        // the solution the hint chose.
        Counts after = current;
        EXPECT_TRUE(tap(p, after, h.tap)) << what;
        EXPECT_EQ(distance(after, h.nearest), best - 1) << what;
    }
}

void checkAgainstBruteForce(const Puzzle& p, std::mt19937& rng, const std::string& what) {
    const std::vector<Counts> all = bruteForce(p);
    solver::Solver s(p);
    // One more than the true count, so that a solution too many would show rather than be cut off
    // by the limit.
    const int limit = static_cast<int>(all.size()) + 1;
    EXPECT_EQ(s.countSolutions(limit), static_cast<int>(all.size())) << what;
    const auto one = s.solve();
    ASSERT_EQ(one.has_value(), !all.empty()) << what;
    if (one) {
        EXPECT_TRUE(satisfies(p, *one)) << what;
    }

    // Scrambled boards, then the boards reached by following the hints given for them.
    for (int board = 0; board < 4; ++board) {
        Counts current = scramble(p, rng, static_cast<int>(rng() % 12));
        for (int step = 0; step < 3; ++step) {
            // The same solver serves all the boards and steps, so its hints must stay right
            // whatever it was asked before.
            const solver::Hint h = s.hint(current);
            checkHint(p, all, current, h, what);
            // A tap of 0 means that the board is solved or the puzzle has no solution.
            if (h.tap == 0) break;
            tap(p, current, h.tap);
        }
    }
}

TEST(solverSearch, MatchesBruteForceOnSmallLayouts) {
    std::mt19937 rng(20240611);
    int solvable = 0, tried = 0;
    while (tried < 150) {
        const Puzzle p = randomLayout(rng);
        // Larger boards are skipped and not counted, which keeps each search within 3^11 boards.
        if (p.links.size() > 11) continue;
        ++tried;
        // With a limit of 1 the result is 0 or 1, so the sum is the number of solvable boards.
        solvable += solver::countSolutions(p, 1);
        checkAgainstBruteForce(p, rng, "layout " + std::to_string(tried));
    }
    EXPECT_GT(solvable, 30);  // the comparison covers solvable boards, not just dead ones
}

TEST(solverSearch, MatchesBruteForceOnArbitraryGraphs) {
    std::mt19937 rng(77);
    int solvable = 0;
    for (int i = 0; i < 300; ++i) {
        // These have at most 8 cables, 3^8 = 6561 boards, so none has to be skipped for size.
        const Puzzle p = randomGraph(rng);
        solvable += solver::countSolutions(p, 1);
        checkAgainstBruteForce(p, rng, "graph " + std::to_string(i));
    }
    EXPECT_GT(solvable, 30);
}

// ---- Hints on the built-in levels -------------------------------------------------------

TEST(solverHint, SolvedBoardSaysSo) {
    solver::Solver s(solver::fromLayout(levels::layout(12)));
    const Counts solution = *s.solve();
    const solver::Hint h = s.hint(solution);
    EXPECT_TRUE(h.solved);
    EXPECT_TRUE(h.solvable);
    EXPECT_TRUE(h.completable);
    EXPECT_EQ(h.distance, 0);
    EXPECT_EQ(h.tap, 0);
    EXPECT_EQ(h.nearest, solution);
}

TEST(solverHint, OverfilledCableIsTheBlocker) {
    // A battery beside a single one-strand bulb: two strands can only come off by going round.
    levels::Layout layout;
    std::vector<std::string> rows(levels::kRows, std::string(levels::kCols, '.'));
    rows[0] = "B1.......";
    ASSERT_TRUE(levels::parseLayout(rows, layout));
    const Puzzle p = solver::fromLayout(layout);
    ASSERT_EQ(p.links.size(), 1u);
    // The cable holds 2 and the bulb wants 1, so the way is 2 to 0 to 1: two taps, both on the
    // cable that blocks.
    const solver::Hint h = solver::hint(p, {2});
    EXPECT_FALSE(h.completable);
    EXPECT_EQ(h.blocker, 1);
    EXPECT_EQ(h.tap, 1);
    EXPECT_TRUE(h.inTheWay);
    EXPECT_EQ(h.distance, 2);
    EXPECT_EQ(h.nearest, (Counts{1}));

    // From empty, one added strand finishes the board and nothing laid is in the way.
    const solver::Hint fresh = solver::hint(p, {0});
    EXPECT_TRUE(fresh.completable);
    EXPECT_FALSE(fresh.inTheWay);
    EXPECT_EQ(fresh.distance, 1);
}

TEST(solverHint, UnsolvablePuzzleSaysSo) {
    levels::Layout layout;
    std::vector<std::string> rows(levels::kRows, std::string(levels::kCols, '.'));
    rows[0] = "B3.......";  // one cable holds two strands at most
    ASSERT_TRUE(levels::parseLayout(rows, layout));
    const solver::Hint h = solver::hint(solver::fromLayout(layout), {1});
    // With no solution there is no nearest board and nothing to tap, even though a strand is laid.
    EXPECT_FALSE(h.solvable);
    EXPECT_FALSE(h.solved);
    EXPECT_EQ(h.tap, 0);
    EXPECT_TRUE(h.nearest.empty());
}

// Pressing the hint again and again, from many scrambled boards, walks to a solution one
// tap at a time, each tap accepted and each one bringing the board one tap nearer. Every
// third press is also put to a fresh solver, which remembers no earlier hint.
TEST(solverHint, RepeatedHintsReachASolution) {
    std::mt19937 rng(5);
    for (int level : {1, 6, 9, 17, 26, 39, 46, 50}) {
        solver::Solver s(solver::fromLayout(levels::layout(level)));
        const Puzzle& p = s.puzzle();
        for (int trial = 0; trial < 6; ++trial) {
            // Between no taps at all and two for each cable, so some trials may start from an
            // empty board.
            Counts board = scramble(p, rng, static_cast<int>(rng() % (2 * p.links.size() + 1)));
            solver::Hint h = s.hint(board);
            ASSERT_TRUE(h.solvable);
            // The first distance fixes the number of presses; each must lower it by one, so the
            // loop has an end even if a hint is wrong.
            const int promised = h.distance;
            for (int step = 0; step < promised; ++step) {
                ASSERT_FALSE(h.solved) << "level " << level;
                ASSERT_GT(h.tap, 0) << "level " << level;
                // A laid cable that has to change goes first.
                bool laidWrong = false;
                for (size_t l = 0; l < board.size(); ++l) laidWrong = laidWrong || (board[l] > 0 && h.nearest[l] != board[l]);
                // The flag must be set exactly when some laid cable differs from the chosen
                // solution, and the tap must then go to a laid cable. This frees crossings before
                // new cables are put across them.
                EXPECT_EQ(h.inTheWay, laidWrong) << "level " << level;
                EXPECT_EQ(h.inTheWay, board[h.tap - 1] > 0) << "level " << level;
                ASSERT_TRUE(tap(p, board, h.tap)) << "level " << level << ": hint tap refused";
                h = s.hint(board);
                ASSERT_EQ(h.distance, promised - step - 1) << "level " << level;
                if (step % 3 == 0) {
                    const solver::Hint fresh = solver::hint(p, board);
                    EXPECT_EQ(fresh.distance, h.distance) << "level " << level;
                    EXPECT_EQ(fresh.completable, h.completable) << "level " << level;
                    // Only whether there is a blocker is compared, since two solvers may name
                    // different cables when several qualify.
                    EXPECT_EQ(fresh.blocker == 0, h.blocker == 0) << "level " << level;
                }
            }
            EXPECT_TRUE(h.solved) << "level " << level;
            EXPECT_TRUE(satisfies(p, board)) << "level " << level;
        }
    }
}

}  // namespace
