#pragma once
// Depth-first search over strand counts with constraint propagation; every solver query runs on it.

#include <cstdint>
#include <vector>

#include "solver/Puzzle.h"

namespace solver {

// Each link's strands are kept as a range lo..hi, so every search state is two byte arrays.
// A visitor steers a run:
//   int prune(Search& search)   -1 skips this state, 1 after narrowing ranges, 0 to go on
//   int pick(Search& search)                           the open link to branch on, or -1
//   int order(int link, int lo, int hi, int* values)   values to try, returns how many
//   bool found(const std::uint8_t* counts)             a solution; false ends the run
class Search {
public:
    // Throws std::invalid_argument for a link with an end out of range or both ends equal.
    explicit Search(const Puzzle& puzzle);

    int nodeCount() const { return nodes_; }
    int linkCount() const { return links_; }
    bool isBattery(int node) const { return puzzle_.battery[node] != 0; }
    int required(int node) const { return puzzle_.required[node]; }
    int maxRequired() const { return maxNeed_; }
    const int* linksBegin(int node) const { return &adj_[adjStart_[node]]; }
    const int* linksEnd(int node) const { return &adj_[adjStart_[node + 1]]; }
    int linkEnd(int link, int end) const { return end == 0 ? puzzle_.a[link] : puzzle_.b[link]; }

    // Crossing partners of a link, both directions of every listed crossing.
    const int* crossBegin(int link) const { return &crossAdj_[crossStart_[link]]; }
    const int* crossEnd(int link) const { return &crossAdj_[crossStart_[link + 1]]; }

    // The current state's range of a link, and narrowing it from a visitor's prune();
    // false when the range empties.
    int lo(int link) const { return lo_[link]; }
    int hi(int link) const { return hi_[link]; }
    bool narrow(int link, int lo, int hi) { return raise(link, lo) && lower(link, hi); }

    // The open link the search branches on by default: at the bulb with the fewest ways left
    // to fill, weighed by past conflicts. -1 when every link is fixed.
    int pickLink();

    // Narrows a link to lo..hi for the runs that follow.
    void restrict(int link, int lo, int hi);
    void clearRestrictions();

    // Runs until the visitor stops it or the tree is exhausted, or gives up after `budget`
    // states. Returns false when it gave up.
    template <class Visitor>
    bool run(Visitor& visitor, std::uint64_t budget = ~std::uint64_t{0});

    // The root state narrowed by propagation alone, without a run: false on a contradiction, else
    // lo() and hi() read what it left.
    bool settleRoot();

    // Forgets where earlier runs met conflicts, so a query's answer does not depend on history.
    void forgetConflicts();

    // Search states entered by the last run.
    std::uint64_t visited() const { return visited_; }

private:
    using Byte = std::uint8_t;

    template <class Visitor>
    bool descend(int depth, Visitor& visitor);

    void point(int depth);
    void copyFrame(int from, int to);
    bool prepareRoot();
    bool fix(int link, int value);
    bool raise(int link, int value);
    bool lower(int link, int value);
    void enqueue(int node);
    void clearQueue();
    bool settle();
    bool checkNode(int node);
    double waysToFill(int ones, int twos, int need);
    int connect();

    int nodes_ = 0;
    int links_ = 0;
    Tables puzzle_;  // needs, batteries and ends; its per-node and crossing lists are laid out flat below
    std::vector<int> batteries_;
    std::vector<int> adjStart_, adj_;          // links of each node
    std::vector<int> across_;                  // the far end of each of those links
    std::vector<int> crossStart_, crossAdj_;   // links crossing each link
    std::vector<Byte> rootHi_;                 // what the puzzle alone allows, from 0 up
    std::vector<Byte> limitLo_, limitHi_;      // restrictions of the caller

    std::vector<Byte> frames_;  // one lo/hi pair per search depth; lo_ and hi_ point into it
    Byte* lo_ = nullptr;
    Byte* hi_ = nullptr;

    int maxNeed_ = 0;
    std::vector<double> ways_;  // scratch for counting a bulb's ways to fill
    std::vector<int> weight_;  // how often each bulb's sum failed: where conflicts live
    std::vector<int> queue_;
    std::vector<Byte> queued_;
    int queueHead_ = 0;
    int queueTail_ = 0;

    // Scratch for the bridge search: its five per-node tables in one block, and the bridges found.
    std::vector<int> walk_, bridges_;

    bool cut_ = false;  // a cable was ruled out since the last bridge search
    std::uint64_t visited_ = 0;
    std::uint64_t budget_ = 0;
    bool gaveUp_ = false;
};

// ---- Search driver ----------------------------------------------------------------------

template <class Visitor>
bool Search::run(Visitor& visitor, std::uint64_t budget) {
    visited_ = 0;
    budget_ = budget;
    gaveUp_ = false;
    if (prepareRoot()) descend(0, visitor);
    clearQueue();
    return !gaveUp_;
}

template <class Visitor>
bool Search::descend(int depth, Visitor& visitor) {
    if (++visited_ > budget_) {
        gaveUp_ = true;
        return false;
    }
    point(depth);
    for (;;) {
        if (!settle()) return true;
        const int verdict = visitor.prune(*this);
        if (verdict < 0) {
            clearQueue();
            return true;
        }
        if (verdict == 0) break;
    }
    const int link = visitor.pick(*this);
    if (link < 0) return visitor.found(lo_);
    int values[3];
    const int count = visitor.order(link, lo_[link], hi_[link], values);
    for (int i = 0; i < count; ++i) {
        copyFrame(depth, depth + 1);
        point(depth + 1);
        if (!fix(link, values[i])) {
            clearQueue();
            continue;
        }
        if (!descend(depth + 1, visitor)) return false;
    }
    return true;
}

}  // namespace solver
