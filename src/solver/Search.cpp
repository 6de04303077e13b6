#include "solver/Search.h"

#include "solver/Misuse.h"

#include <algorithm>
#include <array>
#include <string>

namespace solver {

namespace {

// Lays per-node lists out flat: start[i]..start[i + 1] indexes into the returned array.
std::vector<int> flatten(const std::vector<std::vector<int>>& lists, std::vector<int>& start) {
    start.assign(lists.size() + 1, 0);
    for (size_t i = 0; i < lists.size(); ++i) start[i + 1] = start[i] + static_cast<int>(lists[i].size());
    std::vector<int> flat(static_cast<size_t>(start.back()) + 1, -1);  // the -1 keeps &flat[start[last]] valid
    for (size_t i = 0; i < lists.size(); ++i) std::copy(lists[i].begin(), lists[i].end(), flat.begin() + start[i]);
    return flat;
}

// The coefficients of x^0 to x^most in (1 + x)^ones (1 + x + x^2)^twos, into `ways`.
void countWays(double* ways, int ones, int twos, int most) {
    std::fill(ways, ways + most + 1, 0.0);
    ways[0] = 1;
    for (int k = 0; k < ones + twos; ++k) {
        const int span = k < ones ? 1 : 2;
        for (int s = most; s >= 0; --s)
            for (int v = 1; v <= span && s - v >= 0; ++v) ways[s] += ways[s - v];
    }
}

}  // namespace

// ---- Construction -----------------------------------------------------------------------

Search::Search(const Puzzle& puzzle)
    : nodes_(static_cast<int>(puzzle.nodes.size())), links_(static_cast<int>(puzzle.links.size())),
      puzzle_(tablesOf(puzzle)), rootHi_(links_, 2),
      frames_(static_cast<size_t>(std::min(links_ + 2, 64)) * 2 * std::max(links_, 1)), weight_(nodes_, 1),
      queue_(nodes_ + 1), queued_(nodes_), walk_(5 * static_cast<size_t>(nodes_ + 1)) {
    for (int n = 0; n < nodes_; ++n)
        if (puzzle_.battery[n]) batteries_.push_back(n);
    adj_ = flatten(puzzle_.byNode, adjStart_);
    across_.assign(adj_.size(), -1);
    for (int n = 0; n < nodes_; ++n)
        for (int k = adjStart_[n]; k < adjStart_[n + 1]; ++k)
            across_[k] = puzzle_.a[adj_[k]] == n ? puzzle_.b[adj_[k]] : puzzle_.a[adj_[k]];
    crossAdj_ = flatten(puzzle_.crossing, crossStart_);

    const std::vector<int>& need = puzzle_.required;
    for (int l = 0; l < links_; ++l) {
        const int a = puzzle_.a[l], b = puzzle_.b[l];
        for (int n : {a, b})
            if (!puzzle_.battery[n]) rootHi_[l] = static_cast<Byte>(std::clamp(need[n], 0, int{rootHi_[l]}));
        // Two equal small bulbs filled by one cable would be an island.
        if (!puzzle_.battery[a] && !puzzle_.battery[b] && need[a] == need[b] && need[a] <= 2 && rootHi_[l] >= need[a] &&
            need[a] > 0)
            rootHi_[l] = static_cast<Byte>(need[a] - 1);
    }
    clearRestrictions();

    for (int n = 0; n < nodes_; ++n)
        if (!puzzle_.battery[n]) maxNeed_ = std::max(maxNeed_, puzzle_.required[n]);
    ways_.assign(maxNeed_ + 1, 0.0);
}

void Search::restrict(int link, int lo, int hi) {
    limitLo_[link] = static_cast<Byte>(std::max(int{limitLo_[link]}, std::clamp(lo, 0, 3)));
    limitHi_[link] = static_cast<Byte>(std::min(int{limitHi_[link]}, std::clamp(hi, 0, 2)));
}

void Search::forgetConflicts() { std::fill(weight_.begin(), weight_.end(), 1); }

void Search::clearRestrictions() {
    limitLo_.assign(links_, 0);
    limitHi_.assign(links_, 2);
}

// ---- Frames -----------------------------------------------------------------------------

void Search::point(int depth) {
    lo_ = frames_.data() + static_cast<size_t>(depth) * 2 * links_;
    hi_ = lo_ + links_;
}

// Frames grow with the depth reached, so a huge puzzle only pays for the depth it searches.
void Search::copyFrame(int from, int to) {
    const size_t need = static_cast<size_t>(to + 1) * 2 * links_;
    if (frames_.size() < need) {
        std::vector<Byte> grown(std::max(need, 2 * frames_.size()), 0);
        std::copy(frames_.begin(), frames_.end(), grown.begin());
        frames_.swap(grown);
    }
    const Byte* src = frames_.data() + static_cast<size_t>(from) * 2 * links_;
    std::copy(src, src + 2 * links_, frames_.data() + static_cast<size_t>(to) * 2 * links_);
}

bool Search::prepareRoot() {
    point(0);
    for (int l = 0; l < links_; ++l) {
        lo_[l] = limitLo_[l];  // the puzzle alone allows every cable down to 0
        hi_[l] = std::min(rootHi_[l], limitHi_[l]);
        if (lo_[l] > hi_[l]) return false;
    }
    for (int l = 0; l < links_; ++l)
        if (lo_[l] > 0)
            for (const int* j = crossBegin(l); j != crossEnd(l); ++j)
                if (!lower(*j, 0)) return false;
    for (int n = 0; n < nodes_; ++n) enqueue(n);
    cut_ = true;
    return true;
}

bool Search::settleRoot() {
    const bool settled = prepareRoot() && settle();
    clearQueue();
    return settled;
}

// ---- Narrowing --------------------------------------------------------------------------

bool Search::fix(int link, int value) { return raise(link, value) && lower(link, value); }

bool Search::raise(int link, int value) {
    const int old = lo_[link];
    if (value <= old) return true;
    if (value > hi_[link]) return false;
    lo_[link] = static_cast<Byte>(value);
    enqueue(puzzle_.a[link]);
    enqueue(puzzle_.b[link]);
    // A laid cable keeps every cable across it empty.
    if (old == 0)
        for (const int* j = crossBegin(link); j != crossEnd(link); ++j)
            if (!lower(*j, 0)) return false;
    return true;
}

bool Search::lower(int link, int value) {
    if (value >= hi_[link]) return true;
    if (value < lo_[link]) return false;
    hi_[link] = static_cast<Byte>(value);
    if (value == 0) cut_ = true;
    enqueue(puzzle_.a[link]);
    enqueue(puzzle_.b[link]);
    return true;
}

void Search::enqueue(int node) {
    if (queued_[node]) return;
    queued_[node] = 1;
    queue_[queueTail_] = node;
    queueTail_ = queueTail_ == nodes_ ? 0 : queueTail_ + 1;
}

void Search::clearQueue() {
    while (queueHead_ != queueTail_) {
        queued_[queue_[queueHead_]] = 0;
        queueHead_ = queueHead_ == nodes_ ? 0 : queueHead_ + 1;
    }
}

// ---- Propagation ------------------------------------------------------------------------

bool Search::settle() {
    for (;;) {
        while (queueHead_ != queueTail_) {
            const int n = queue_[queueHead_];
            queueHead_ = queueHead_ == nodes_ ? 0 : queueHead_ + 1;
            queued_[n] = 0;
            if (!checkNode(n)) {
                ++weight_[n];
                clearQueue();
                return false;
            }
        }
        // Bridges only change when a cable is ruled out.
        int forced = 0;
        if (cut_) {
            cut_ = false;
            forced = connect();
        }
        if (forced < 0) {
            clearQueue();
            return false;
        }
        if (forced == 0) return true;
    }
}

// A bulb's cables must add up to its number: each cable is bounded by what the others can give.
bool Search::checkNode(int node) {
    if (puzzle_.battery[node]) return true;
    const int* begin = &adj_[adjStart_[node]];
    const int* end = &adj_[adjStart_[node + 1]];
    int sumLo = 0, sumHi = 0;
    for (const int* l = begin; l != end; ++l) {
        sumLo += lo_[*l];
        sumHi += hi_[*l];
    }
    const int need = puzzle_.required[node];
    if (need < sumLo || need > sumHi) return false;
    if (sumLo == sumHi) return true;
    for (const int* l = begin; l != end; ++l) {
        const int lo = lo_[*l], hi = hi_[*l];
        if (lo == hi) continue;
        const int atLeast = need - (sumHi - hi);
        const int atMost = need - (sumLo - lo);
        if (atLeast > lo && !raise(*l, atLeast)) return false;
        if (atMost < hi && !lower(*l, atMost)) return false;
    }
    return true;
}

// Every bulb must reach a battery over cables that may still be laid, and a cable that is the
// only such way for some bulbs must be laid. Finds those bridges in one depth-first pass from a
// virtual root joined to every battery. Returns -1 on a dead end, else how many cables it laid.
int Search::connect() {
    const int root = nodes_;
    // Five rows of the scratch, one entry per node and the root each.
    int* disc = walk_.data();
    int* lowOf = disc + (nodes_ + 1);
    int* stackNode = lowOf + (nodes_ + 1);
    int* stackLink = stackNode + (nodes_ + 1);
    int* stackPos = stackLink + (nodes_ + 1);
    std::fill(disc, disc + (nodes_ + 1), 0);
    bridges_.clear();
    int time = 1;
    disc[root] = time;

    for (int start : batteries_) {
        if (disc[start]) continue;
        int top = 0;
        stackNode[0] = start;
        stackLink[0] = -1;
        stackPos[0] = adjStart_[start];
        disc[start] = ++time;
        lowOf[start] = disc[root];  // batteries all hang from the root
        while (top >= 0) {
            const int v = stackNode[top];
            const int from = stackLink[top];
            const int end = adjStart_[v + 1];
            int k = stackPos[top];
            int low = lowOf[v];
            // Scan v's cables up to its next unseen neighbour, which is entered next.
            for (; k < end; ++k) {
                const int l = adj_[k];
                if (hi_[l] == 0 || l == from) continue;
                const int w = across_[k];
                if (disc[w]) {
                    low = std::min(low, disc[w]);
                    continue;
                }
                break;
            }
            lowOf[v] = low;
            if (k < end) {
                stackPos[top] = k + 1;
                const int w = across_[k];
                ++top;
                stackNode[top] = w;
                stackLink[top] = adj_[k];
                stackPos[top] = adjStart_[w];
                disc[w] = ++time;
                lowOf[w] = puzzle_.battery[w] ? disc[root] : time;
                continue;
            }
            // v is finished: its tree cable is a bridge if nothing below climbs past it.
            if (top > 0) {
                const int parent = stackNode[top - 1];
                lowOf[parent] = std::min(lowOf[parent], low);
                if (low > disc[parent] && lo_[from] == 0) bridges_.push_back(from);
            }
            --top;
        }
    }
    for (int n = 0; n < nodes_; ++n)
        if (!disc[n] && !puzzle_.battery[n]) return -1;
    for (int l : bridges_)
        if (!raise(l, 1)) return -1;
    return static_cast<int>(bridges_.size());
}

// ---- Branching --------------------------------------------------------------------------

// Branch at the bulb with the fewest ways left to fill it, weighed by how often it failed,
// on its widest open cable.
int Search::pickLink() {
    int best = -1;
    double bestScore = 0;
    for (int n = 0; n < nodes_; ++n) {
        if (puzzle_.battery[n]) continue;
        int need = puzzle_.required[n], widest = -1, ones = 0, twos = 0;
        for (const int* l = linksBegin(n); l != linksEnd(n); ++l) {
            need -= lo_[*l];
            const int span = hi_[*l] - lo_[*l];
            if (span == 0) continue;
            ++(span == 1 ? ones : twos);
            if (widest < 0 || span > hi_[widest] - lo_[widest]) widest = *l;
        }
        if (widest < 0 || need < 0) continue;
        const double ways = waysToFill(ones, twos, need);
        const double score = ways / weight_[n];
        if (ways > 0 && (best < 0 || score < bestScore)) {
            bestScore = score;
            best = widest;
        }
    }
    if (best >= 0) return best;
    for (int l = 0; l < links_; ++l)
        if (lo_[l] != hi_[l]) return l;  // only cables between batteries are left
    return -1;
}

// Ways to add `need` strands with `ones` cables taking 0..1 more and `twos` taking 0..2:
// the coefficient of x^need in (1 + x)^ones (1 + x + x^2)^twos. Grid bulbs hit the table.
double Search::waysToFill(int ones, int twos, int need) {
    constexpr int kSide = 5, kSums = 3 * kSide;
    static const std::array<double, kSide * kSide * kSums> table = [] {
        std::array<double, kSide * kSide * kSums> t;
        for (int o = 0; o < kSide; ++o)
            for (int w = 0; w < kSide; ++w) countWays(&t[(o * kSide + w) * kSums], o, w, kSums - 1);
        return t;
    }();
    if (ones < kSide && twos < kSide && need < kSums) return table[(ones * kSide + twos) * kSums + need];
    countWays(ways_.data(), ones, twos, need);
    return ways_[need];
}

}  // namespace solver
