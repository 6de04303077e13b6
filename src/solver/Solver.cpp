#include "solver/Solver.h"

#include "solver/Misuse.h"
#include "solver/TapBound.h"

#include <algorithm>
#include <climits>
#include <span>

#include "levels/MoveRules.h"

namespace solver {

namespace {

using Byte = std::uint8_t;

// States the first of a series of restarts may enter; each restart doubles it.
constexpr std::uint64_t kFirstBudget = 32;

// ---- Visitors ---------------------------------------------------------------------------

// A found state's counts as the caller keeps them, one int per link.
void keep(Counts& out, const Byte* counts, int links) {
    out.assign(links, 0);
    for (int l = 0; l < links; ++l) out[l] = counts[l];
}

// One visitor, so the search has one body. Without tap costs it counts solutions up to `limit`
// and keeps the first. With them it is a branch and bound on the taps from the board: every
// solution found lowers `limit` to its own taps, so the last one is the nearest; with
// `firstOnly` any solution under the limit ends the run (the caller holds the cable in question
// at its count).
struct Visitor {
    TapBound* costs = nullptr;
    int limit = INT_MAX;  // solutions to count, or: a solution costs fewer taps than this
    bool firstOnly = false;
    Counts* first = nullptr;  // where counting keeps the first solution, if anywhere
    int links = 0;
    int count = 0;
    Counts solution = {};  // the bound's last solution

    void restart() { count = 0; }
    int prune(Search& search) {
        if (!costs) [[likely]]
            return 0;
        return costs->filter(search, limit);
    }
    int pick(Search& search) { return search.pickLink(); }
    int order(int link, int lo, int hi, int* values) {
        if (costs) return costs->order(link, lo, hi, values);
        int n = 0;
        for (int v = lo; v <= hi; ++v) values[n++] = v;
        return n;
    }
    bool found(const Byte* counts) {
        if (!costs) {
            if (count++ == 0 && first) keep(*first, counts, links);
            return count < limit;
        }
        keep(solution, counts, links);
        if (firstOnly) return false;
        limit = costs->total(counts);
        return true;
    }
};

}  // namespace

// ---- Runs -------------------------------------------------------------------------------

// Restarts with doubling budgets until one run finishes: each restart branches first where
// earlier ones failed. Counting gains from that; branch and bound keeps one run, since its
// bound already steers it.
template <class Visitor>
void Solver::runToEnd(Visitor& visitor, bool restarts) {
    search_.forgetConflicts();
    for (std::uint64_t budget = restarts ? kFirstBudget : ~std::uint64_t{0};; budget *= 2) {
        visitor.restart();
        const bool finished = search_.run(visitor, budget);
        visited_ += search_.visited();
        if (finished) return;
    }
}

// ---- Solver -----------------------------------------------------------------------------

Solver::Solver(const Puzzle& puzzle) : puzzle_(puzzle), search_(puzzle_) {}

std::optional<Counts> Solver::solve() {
    Counts first;
    if (countSolutions(1, &first) == 0) return std::nullopt;
    return first;
}

int Solver::countSolutions(int limit, Counts* first) {
    if (limit <= 0) return 0;
    visited_ = 0;
    search_.clearRestrictions();
    Visitor counter{nullptr, limit, false, first, search_.linkCount()};
    runToEnd(counter, true);
    return counter.count;
}

bool Solver::accepts(const Counts& counts, int link) const {
    const std::span<const int> crossings(search_.crossBegin(link), search_.crossEnd(link));
    return !rules::tapRefused(crossings, [&counts](int j) { return counts[j]; });
}

bool Solver::isSolved(const Counts& counts) const {
    const int links = search_.linkCount();
    const int nodes = search_.nodeCount();
    if (static_cast<int>(counts.size()) != links) return false;
    std::vector<int> sum(nodes, 0);
    for (int l = 0; l < links; ++l) {
        if (counts[l] < 0 || counts[l] > rules::kMaxStrands) return false;
        if (counts[l] > 0 && !accepts(counts, l)) return false;
        sum[puzzle_.links[l].a] += counts[l];
        sum[puzzle_.links[l].b] += counts[l];
    }
    for (int n = 0; n < nodes; ++n)
        if (!puzzle_.nodes[n].battery && sum[n] != puzzle_.nodes[n].required) return false;

    // Spread power out from the batteries along the cables that carry it until nothing changes. Every
    // bulb has its number by now, so a laid cable with a lit end lights the other.
    std::vector<char> lit(nodes, 0);
    for (int n = 0; n < nodes; ++n) lit[n] = puzzle_.nodes[n].battery;
    auto end = [&](int n) { return rules::End{puzzle_.nodes[n].battery, lit[n] != 0, true}; };
    for (bool grew = true; grew;) {
        grew = false;
        for (int l = 0; l < links; ++l) {
            const Link& k = puzzle_.links[l];
            if (lit[k.a] != lit[k.b] && rules::carriesPower(counts[l], end(k.a), end(k.b))) {
                lit[k.a] = lit[k.b] = 1;
                grew = true;
            }
        }
    }
    for (int n = 0; n < nodes; ++n)
        if (!lit[n]) return false;
    return true;
}

// ---- Hints ------------------------------------------------------------------------------

Hint Solver::hint(const Counts& current) {
    const int links = search_.linkCount();
    if (static_cast<int>(current.size()) != links)
        misuse("solver: hint needs one count per cable");
    for (int c : current)
        if (c < 0 || c > rules::kMaxStrands) misuse("solver: cable counts are 0, 1 or 2");

    visited_ = 0;
    Hint h;
    if (isSolved(current)) {
        h.solvable = h.solved = h.completable = true;
        h.nearest = current;
        remember(current, h);
        return h;
    }

    // A player who tapped what the last hint said is one tap nearer its solution, and no
    // solution can be nearer than that; a blocker they did not touch still blocks.
    int keptBlocker = 0;
    if (followedLast(current)) {
        h.solvable = true;
        h.nearest = last_.hint.nearest;
        h.distance = last_.hint.distance - 1;
        if (last_.hint.blocker != last_.hint.tap) keptBlocker = last_.hint.blocker;
    } else {
        search_.clearRestrictions();
        TapBound costs(search_, current);
        Visitor nearest{&costs, INT_MAX, false, nullptr, links};
        runToEnd(nearest, false);
        if (nearest.solution.empty()) {
            remember(current, h);
            return h;
        }
        h.solvable = true;
        h.distance = nearest.limit;
        h.nearest = std::move(nearest.solution);
    }

    h.completable = complete(current, nullptr);
    if (!h.completable) h.blocker = keptBlocker > 0 ? keptBlocker : findBlocker(current, h.nearest, h.distance);

    // Tap what stands in the way first: a blocker, then laid cables losing strands, then any
    // laid cable that changes, then the rest. A laid cable is never refused on a fair board.
    auto want = [&](int l) { return h.nearest[l] != current[l] && accepts(current, l); };
    int pick = h.blocker > 0 && want(h.blocker - 1) ? h.blocker - 1 : -1;
    for (int pass = 0; pass < 3 && pick < 0; ++pass)
        for (int l = 0; l < links && pick < 0; ++l) {
            if (!want(l)) continue;
            const bool laid = current[l] > 0;
            const bool losing = h.nearest[l] < current[l];
            if ((pass == 0 && laid && losing) || (pass == 1 && laid) || pass == 2) pick = l;
        }
    if (pick >= 0) {
        h.tap = pick + 1;
        h.inTheWay = current[pick] > 0;
    }
    remember(current, h);
    return h;
}

std::optional<Counts> Solver::completion(const Counts& current) {
    visited_ = 0;
    Counts first;
    if (!complete(current, &first)) return std::nullopt;
    return first;
}

// Completing without taking strands away: every cable keeps at least what it has.
bool Solver::complete(const Counts& current, Counts* first) {
    search_.clearRestrictions();
    for (int l = 0; l < search_.linkCount() && l < static_cast<int>(current.size()); ++l)
        search_.restrict(l, current[l], rules::kMaxStrands);
    Visitor onlyAdding{nullptr, 1, false, first, search_.linkCount()};
    runToEnd(onlyAdding, true);
    search_.clearRestrictions();
    return onlyAdding.count > 0;
}

bool Solver::followedLast(const Counts& current) const {
    if (last_.hint.tap == 0 || last_.board.size() != current.size()) return false;
    const int tapped = last_.hint.tap - 1;
    for (size_t l = 0; l < current.size(); ++l) {
        const int expected = static_cast<int>(l) == tapped ? rules::nextStrands(last_.board[l]) : last_.board[l];
        if (current[l] != expected) return false;
    }
    return true;
}

void Solver::remember(const Counts& board, const Hint& hint) {
    last_.board = board;
    last_.hint = hint;
}

// A laid cable that every nearest solution changes: try each laid cable the first nearest
// solution changes, holding it where it is; any solution found within the distance clears
// every cable it keeps.
int Solver::findBlocker(const Counts& current, const Counts& nearest, int distance) {
    std::vector<int> candidates;
    // Cables losing strands are the likelier culprits, so they are tried first.
    for (int pass = 0; pass < 2; ++pass)
        for (int l = 0; l < search_.linkCount(); ++l)
            if (current[l] > 0 && nearest[l] != current[l] && (nearest[l] < current[l]) == (pass == 0))
                candidates.push_back(l);
    TapBound costs(search_, current);
    while (!candidates.empty()) {
        const int k = candidates.front();
        search_.clearRestrictions();
        search_.restrict(k, current[k], current[k]);
        Visitor within{&costs, distance + 1, true, nullptr, search_.linkCount()};
        runToEnd(within, false);
        search_.clearRestrictions();
        if (within.solution.empty()) return k + 1;
        std::erase_if(candidates, [&](int l) { return within.solution[l] == current[l]; });
    }
    return 0;
}

// ---- One-shot queries -------------------------------------------------------------------

std::optional<Counts> solve(const Puzzle& puzzle) { return Solver(puzzle).solve(); }

int countSolutions(const Puzzle& puzzle, int limit) { return Solver(puzzle).countSolutions(limit); }

Hint hint(const Puzzle& puzzle, const Counts& current) { return Solver(puzzle).hint(current); }

std::vector<int> tapList(const Counts& counts) {
    std::vector<int> list;
    for (size_t l = 0; l < counts.size(); ++l)
        for (int k = 0; k < counts[l]; ++k) list.push_back(static_cast<int>(l) + 1);
    return list;
}

}  // namespace solver
