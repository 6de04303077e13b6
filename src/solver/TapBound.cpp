#include "solver/TapBound.h"

#include <algorithm>
#include <cmath>

#include "levels/MoveRules.h"

namespace solver {

namespace {

constexpr double kNever = 1e9;   // an unreachable sum
constexpr double kSlack = 1e-6;  // shares are fractions; keep rounding honest

bool never(double x) { return x >= kNever / 2; }

// Taps cycle 0, 1, 2, 0, so going down costs a trip through the top.
int taps(int from, int to) { return rules::tapsBetween(from, to); }

// The least whole number of taps a fractional bound allows.
int whole(double bound) { return static_cast<int>(std::ceil(bound - kSlack)); }

// One cable more in a bulb's table: the least pay of each sum in `to`, from the sums fromLo..fromHi
// of `from` and the cable's values lo..hi at the prices in `share`; sums past `need` are dropped.
// The prefix, the suffix and the table without one cable all take this one step.
inline void addCable(const double* from, int fromLo, int fromHi, double* to, int& toLo, int& toHi, int lo, int hi,
                     const double* share, int need) {
    toLo = std::min(need, fromLo + lo);
    toHi = std::min(need, fromHi + hi);
    std::fill(to + toLo, to + toHi + 1, kNever);
    for (int s = fromLo; s <= fromHi; ++s)
        for (int v = lo; v <= hi && s + v <= need; ++v) to[s + v] = std::min(to[s + v], from[s] + share[v]);
}

}  // namespace

// ---- Setup ------------------------------------------------------------------------------

TapBound::TapBound(const Search& search, const Counts& current)
    : current_(current), cost_(3 * search.linkCount()), slotStart_(search.linkCount() + 1),
      nodeStart_(search.nodeCount() + 1) {
    const int links = search.linkCount();
    const int nodes = search.nodeCount();
    for (int l = 0; l < links; ++l)
        for (int v = 0; v < 3; ++v) cost_[3 * l + v] = taps(current[l], v);

    // Slots: two ends per link, then one per crossing it takes part in.
    for (int l = 0; l < links; ++l)
        slotStart_[l + 1] = slotStart_[l] + 2 + static_cast<int>(search.crossEnd(l) - search.crossBegin(l));
    const int slots = slotStart_[links];
    linkOf_.assign(slots, 0);
    partner_.assign(slots, -1);
    ruleOf_.assign(slots, 0);
    for (int l = 0; l < links; ++l) {
        for (int s = slotStart_[l]; s < slotStart_[l + 1]; ++s) linkOf_[s] = l;
        ruleOf_[slotStart_[l]] = search.linkEnd(l, 0);
        ruleOf_[slotStart_[l] + 1] = search.linkEnd(l, 1);
    }
    for (int l = 0; l < links; ++l) {
        int s = slotStart_[l] + 2;
        for (const int* j = search.crossBegin(l); j != search.crossEnd(l); ++j, ++s) {
            if (*j < l) continue;  // paired up from the lower link
            const int* back = std::find(search.crossBegin(*j), search.crossEnd(*j), l);
            const int t = slotStart_[*j] + 2 + static_cast<int>(back - search.crossBegin(*j));
            partner_[s] = t;
            partner_[t] = s;
            ruleOf_[s] = ruleOf_[t] = nodes + static_cast<int>(crossingSlot_.size());
            crossingSlot_.push_back(s);
        }
    }

    int maxDegree = 0;
    for (int n = 0; n < nodes; ++n) {
        for (const int* l = search.linksBegin(n); l != search.linksEnd(n); ++l)
            nodeSlots_.push_back(slotStart_[*l] + (search.linkEnd(*l, 0) == n ? 0 : 1));
        nodeStart_[n + 1] = static_cast<int>(nodeSlots_.size());
        maxDegree = std::max(maxDegree, nodeStart_[n + 1] - nodeStart_[n]);
    }

    // The two ends start with half the cost each; crossings earn theirs by rebalancing.
    share_.assign(3 * slots, 0.0);
    held_.assign(3 * slots, 0.0);
    for (int l = 0; l < links; ++l)
        for (int v = 0; v < 3; ++v)
            share_[3 * slotStart_[l] + v] = share_[3 * slotStart_[l] + 3 + v] = cost(l, v) / 2.0;
    paid_.assign(nodes + crossingSlot_.size(), 0.0);
    ranges_.assign(6 * static_cast<size_t>(maxDegree) + 4, 0);
    const size_t table = static_cast<size_t>(maxDegree + 2) * (search.maxRequired() + 1);
    tables_.assign(2 * table, kNever);
}

int TapBound::total(const std::uint8_t* counts) const {
    int sum = 0;
    for (int l = 0; l < links(); ++l) sum += cost(l, counts[l]);
    return sum;
}

// The least pay of a link's rules together with that link held at `value`.
double TapBound::bound(int link, int value) const {
    double sum = 0;
    for (int s = slotStart_[link]; s < slotStart_[link + 1]; ++s) sum += held_[3 * s + value];
    return sum;
}

int TapBound::order(int link, int lo, int hi, int* values) const {
    int n = 0;
    for (int v = lo; v <= hi; ++v) values[n++] = v;
    // At most three values: an insertion sort, equal ones kept in the order given.
    const auto before = [&](int x, int y) {
        const double bx = bound(link, x), by = bound(link, y);
        return bx != by ? bx < by : cost(link, x) < cost(link, y);
    };
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && before(values[j], values[j - 1]); --j) std::swap(values[j], values[j - 1]);
    return n;
}

// ---- Rules ------------------------------------------------------------------------------

// The cheapest share a slot's rule pays over its cable's open values.
double TapBound::leastShare(const Search& search, int slot) const {
    const int l = linkOf_[slot];
    double least = kNever;
    for (int v = search.lo(l); v <= search.hi(l); ++v) least = std::min(least, share_[3 * slot + v]);
    return least;
}

// A battery has no number: it pays the cheapest share of each cable on its own.
void TapBound::measureBattery(const Search& search, int node) {
    const int* slots = &nodeSlots_[nodeStart_[node]];
    const int degree = nodeStart_[node + 1] - nodeStart_[node];
    double sum = 0;
    for (int i = 0; i < degree; ++i) {
        const double least = leastShare(search, slots[i]);
        sum += least;
        held_[3 * slots[i]] = least;  // parked here until the sum is known
    }
    for (int i = 0; i < degree; ++i) {
        const int l = linkOf_[slots[i]];
        double* out = &held_[3 * slots[i]];
        const double rest = sum - out[0];
        for (int v = 0; v < 3; ++v)
            out[v] = v >= search.lo(l) && v <= search.hi(l) ? rest + share_[3 * slots[i] + v] : kNever;
    }
    paid_[node] = sum;
}

// Fills paid_ and held_ for one node. For a bulb, prefix row i holds the least pay of its
// first i cables for each sum, suffix row i that of the cables from i on.
void TapBound::measureNode(const Search& search, int node) {
    if (search.isBattery(node)) {
        measureBattery(search, node);
        return;
    }
    const int* slots = &nodeSlots_[nodeStart_[node]];
    const int degree = nodeStart_[node + 1] - nodeStart_[node];
    const int need = search.required(node);
    if (need < 0) {
        paid_[node] = kNever;
        return;
    }
    // Gather the cables' ranges (their shares are read where they stand), then run the table only
    // over reachable sums.
    // Row i of the prefix reaches sums preLo[i]..preHi[i]; the suffix likewise from i on.
    int* preLo = ranges_.data();
    int* preHi = preLo + degree + 1;
    int* sufLo = preHi + degree + 1;
    int* sufHi = sufLo + degree + 1;
    int* lo = sufHi + degree + 1;
    int* hi = lo + degree;
    const auto share = [&](int i) { return &share_[3 * slots[i]]; };
    for (int i = 0; i < degree; ++i) {
        lo[i] = search.lo(linkOf_[slots[i]]);
        hi[i] = search.hi(linkOf_[slots[i]]);
    }
    const int width = need + 1;
    double* pre = tables_.data();
    double* suf = pre + tables_.size() / 2;
    auto row = [&](double* table, int i) { return table + static_cast<size_t>(i) * width; };
    preLo[0] = preHi[0] = 0;
    row(pre, 0)[0] = 0;
    for (int i = 0; i < degree; ++i) {
        addCable(row(pre, i), preLo[i], preHi[i], row(pre, i + 1), preLo[i + 1], preHi[i + 1], lo[i], hi[i], share(i),
                 need);
    }
    sufLo[degree] = sufHi[degree] = 0;
    row(suf, degree)[0] = 0;
    for (int i = degree - 1; i >= 0; --i) {
        addCable(row(suf, i + 1), sufLo[i + 1], sufHi[i + 1], row(suf, i), sufLo[i], sufHi[i], lo[i], hi[i], share(i),
                 need);
    }
    for (int i = 0; i < degree; ++i) {
        const double* p = row(pre, i);
        const double* q = row(suf, i + 1);
        double* out = &held_[3 * slots[i]];
        for (int v = 0; v < 3; ++v) {
            double best = kNever;
            if (v >= lo[i] && v <= hi[i]) {
                // s from the prefix, need - v - s from the suffix, both reachable
                const int from = std::max(preLo[i], need - v - sufHi[i + 1]);
                const int to = std::min(preHi[i], need - v - sufLo[i + 1]);
                for (int s = from; s <= to; ++s) best = std::min(best, p[s] + q[need - v - s]);
            }
            out[v] = never(best) ? kNever : best + share(i)[v];
        }
    }
    const bool reached = preLo[degree] <= need && need <= preHi[degree];
    paid_[node] = reached && !never(row(pre, degree)[need]) ? row(pre, degree)[need] : kNever;
}

void TapBound::measureCrossing(const Search& search, int crossing) {
    const int s = crossingSlot_[crossing];
    double partOf[2][3];
    apartAtCrossing(search, s, partOf[0]);
    apartAtCrossing(search, partner_[s], partOf[1]);
    double least = kNever;
    for (int side = 0; side < 2; ++side) {
        const int slot = side == 0 ? s : partner_[s];
        const int l = linkOf_[slot];
        for (int v = 0; v < 3; ++v) {
            const bool open = v >= search.lo(l) && v <= search.hi(l) && !never(partOf[side][v]);
            held_[3 * slot + v] = open ? partOf[side][v] + share_[3 * slot + v] : kNever;
            least = std::min(least, held_[3 * slot + v]);
        }
    }
    paid_[search.nodeCount() + crossing] = least;
}

// Least pay of a node's other cables for each value of the cable in `slot`, its share left out.
void TapBound::apartAtNode(const Search& search, int node, int slot, double* out) {
    const int* slots = &nodeSlots_[nodeStart_[node]];
    const int degree = nodeStart_[node + 1] - nodeStart_[node];
    if (search.isBattery(node)) {
        double sum = 0;
        for (int i = 0; i < degree; ++i) {
            if (slots[i] == slot) continue;
            sum += leastShare(search, slots[i]);
        }
        out[0] = out[1] = out[2] = sum;
        return;
    }
    const int need = search.required(node);
    if (need < 0) {
        out[0] = out[1] = out[2] = kNever;
        return;
    }
    double* best = tables_.data();
    double* next = best + tables_.size() / 2;
    int reachLo = 0, reachHi = 0;  // sums the cables so far can make
    best[0] = 0;
    for (int i = 0; i < degree; ++i) {
        if (slots[i] == slot) continue;
        const int l = linkOf_[slots[i]];
        int nextLo, nextHi;
        addCable(best, reachLo, reachHi, next, nextLo, nextHi, search.lo(l), search.hi(l), &share_[3 * slots[i]], need);
        std::swap(best, next);
        reachLo = nextLo;
        reachHi = nextHi;
    }
    for (int v = 0; v < 3; ++v) {
        const int rest = need - v;
        out[v] = rest >= reachLo && rest <= reachHi ? best[rest] : kNever;
    }
}

// Least pay of the other cable of a crossing for each value of the cable in `slot`: with
// strands here the other must stay empty.
void TapBound::apartAtCrossing(const Search& search, int slot, double* out) const {
    const int other = partner_[slot];
    const int k = linkOf_[other];
    out[0] = leastShare(search, other);
    out[1] = out[2] = search.lo(k) == 0 ? share_[3 * other] : kNever;
}

// Splits a cable's cost so that every rule it is in sees the same least pay for each of its
// values: the best those rules can do together for this one cable.
void TapBound::rebalance(const Search& search, int link) {
    const int first = slotStart_[link];
    const int parts = slotStart_[link + 1] - first;
    double rest[64][3];
    if (parts > 64) return;  // a cable in that many crossings keeps its even split
    for (int i = 0; i < parts; ++i) {
        const int s = first + i;
        if (partner_[s] < 0) apartAtNode(search, ruleOf_[s], s, rest[i]);
        else apartAtCrossing(search, s, rest[i]);
    }
    for (int v = search.lo(link); v <= search.hi(link); ++v) {
        double sum = cost(link, v);
        bool open = true;
        for (int i = 0; i < parts; ++i) {
            open = open && !never(rest[i][v]);
            sum += rest[i][v];
        }
        if (!open) continue;
        for (int i = 0; i < parts; ++i) share_[3 * (first + i) + v] = sum / parts - rest[i][v];
    }
}

// ---- Filtering --------------------------------------------------------------------------

int TapBound::filter(Search& search, int limit) {
    // Shares carry over from state to state, so the first state gets the most rebalancing.
    for (int sweep = sweeps_; sweep > 0; --sweep)
        for (int l = 0; l < search.linkCount(); ++l)
            if (search.lo(l) != search.hi(l)) rebalance(search, l);
    sweeps_ = 1;

    const int nodes = search.nodeCount();
    double sum = 0;
    for (int r = 0; r < static_cast<int>(paid_.size()); ++r) {
        if (r < nodes) measureNode(search, r);
        else measureCrossing(search, r - nodes);
        if (never(paid_[r])) return -1;
        sum += paid_[r];
    }
    if (whole(sum) >= limit) return -1;

    int changed = 0;
    for (int l = 0; l < search.linkCount(); ++l) {
        const int lo = search.lo(l), hi = search.hi(l);
        if (lo == hi) continue;
        double others = sum;
        for (int s = slotStart_[l]; s < slotStart_[l + 1]; ++s) others -= paid_[ruleOf_[s]];
        auto fits = [&](int v) {
            for (int s = slotStart_[l]; s < slotStart_[l + 1]; ++s)
                if (never(held_[3 * s + v])) return false;
            return whole(others + bound(l, v)) < limit;
        };
        int newLo = lo, newHi = hi;
        while (newLo <= newHi && !fits(newLo)) ++newLo;
        while (newHi >= newLo && !fits(newHi)) --newHi;
        if (newLo > newHi) return -1;
        if (newLo == lo && newHi == hi) continue;
        if (!search.narrow(l, newLo, newHi)) return -1;
        changed = 1;
    }
    return changed;
}

}  // namespace solver
