#pragma once
// Lower bounds on the taps still needed to reach a solution, for the hint's branch and bound.

#include <cstdint>
#include <vector>

#include "solver/Puzzle.h"
#include "solver/Search.h"

namespace solver {

// Every cable's tap cost is shared out among the rules it takes part in: the bulbs (or
// battery) at its two ends and each crossing it is in. A bulb pays at least the cheapest way
// to fill exactly its number out of its shares, a battery the cheapest share of each cable, a
// crossing the cheapest pair of shares that leaves one of its cables empty; the sum over all
// rules bounds every completion. Shares are rebalanced cable by cable until the rules agree
// on what each value costs, which lifts the bound; the same sums with one cable held at one
// value rule out values that cannot beat a limit.
class TapBound {
public:
    TapBound(const Search& search, const Counts& current);

    // Taps to bring a cable from its current count to `value`.
    int cost(int link, int value) const { return cost_[3 * link + value]; }
    int total(const std::uint8_t* counts) const;
    int links() const { return static_cast<int>(current_.size()); }

    // A link's values in the state last filtered, the one with the lowest bound first.
    int order(int link, int lo, int hi, int* values) const;

    // -1 when no completion of the search's current state costs less than `limit`. Otherwise
    // narrows the cables whose values would cost `limit` or more; 1 if any changed, else 0.
    int filter(Search& search, int limit);

private:
    static constexpr int kFirstSweeps = 4;

    double leastShare(const Search& search, int slot) const;
    void measureBattery(const Search& search, int node);
    void measureNode(const Search& search, int node);
    void measureCrossing(const Search& search, int crossing);
    void apartAtNode(const Search& search, int node, int slot, double* out);
    void apartAtCrossing(const Search& search, int slot, double* out) const;
    void rebalance(const Search& search, int link);
    double bound(int link, int value) const;

    Counts current_;
    std::vector<int> cost_;        // per link and value
    // A slot is one link's place in one rule. Link l owns slots slotStart_[l]..: its two
    // ends, then its crossings in the order the search lists them.
    std::vector<int> slotStart_;
    std::vector<int> linkOf_;      // per slot
    std::vector<int> partner_;     // per crossing slot: the other cable's slot; -1 at ends
    std::vector<int> ruleOf_;      // per slot: the node, or nodes + crossing number
    std::vector<int> nodeStart_, nodeSlots_;  // per node: the slots at it
    std::vector<int> crossingSlot_;           // per crossing: one of its two slots
    std::vector<double> share_;    // per slot and value: what that rule pays
    std::vector<double> held_;     // per slot and value: the rule's least pay with the link there
    std::vector<double> paid_;     // per rule: its least pay
    std::vector<double> tables_;   // scratch for one node: the prefix table, then the suffix table
    std::vector<int> ranges_;      // scratch for one node: the tables' reach, then its cables' ranges
    int sweeps_ = kFirstSweeps;
};

}  // namespace solver
