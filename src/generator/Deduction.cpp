#include "generator/Deduction.h"

namespace generator {

Deduction::Deduction(const solver::Puzzle& puzzle)
    : search_(puzzle), links_(static_cast<int>(puzzle.links.size())) {}

bool Deduction::propagate(Ranges& ranges) {
    search_.clearRestrictions();
    for (int l = 0; l < links_; ++l) search_.restrict(l, ranges[l], ranges[links_ + l]);
    if (!search_.settleRoot()) return false;
    for (int l = 0; l < links_; ++l) {
        ranges[l] = static_cast<std::uint8_t>(search_.lo(l));
        ranges[links_ + l] = static_cast<std::uint8_t>(search_.hi(l));
    }
    return true;
}

bool Deduction::settled(const Ranges& ranges) const {
    for (int l = 0; l < links_; ++l)
        if (ranges[l] != ranges[links_ + l]) return false;
    return true;
}

bool Deduction::open(Ranges& ranges) const {
    if (links_ > kMaxLinks) return false;
    for (int l = 0; l < links_; ++l) {
        ranges[l] = 0;
        ranges[links_ + l] = 2;
    }
    return true;
}

bool Deduction::solvedByForcedMoves() {
    Ranges ranges;
    return open(ranges) && propagate(ranges) && settled(ranges);
}

Deduction::Work Deduction::measure() {
    Work work;
    Ranges ranges;
    if (!open(ranges) || !propagate(ranges)) return work;
    // Rounds of trials: each tries every open count of every cable on the same board, a count
    // that breaks a rule is ruled out, a count whose consequences lay the whole board is a
    // solution. All that one round rules out is applied together, so the order of the trials
    // never matters.
    Ranges trial;
    std::array<std::uint8_t, 3 * kMaxLinks> ruledOut;
    for (;;) {
        if (settled(ranges)) {
            work.depth = work.rounds == 0 ? kForcedOnly : kOneTrial;
            return work;
        }
        ruledOut.fill(0);
        bool solved = false;
        for (int l = 0; l < links_; ++l)
            for (int v = ranges[l]; v <= ranges[links_ + l] && ranges[l] != ranges[links_ + l]; ++v) {
                trial = ranges;
                trial[l] = trial[links_ + l] = static_cast<std::uint8_t>(v);
                if (!propagate(trial)) ruledOut[3 * l + v] = 1;
                else if (settled(trial)) solved = true;
            }
        ++work.rounds;
        if (solved) {
            work.depth = kOneTrial;
            return work;
        }
        bool moved = false;
        for (int l = 0; l < links_; ++l) {
            // A ruled-out middle count leaves the range whole: ranges have no holes.
            while (ranges[l] < ranges[links_ + l] && ruledOut[3 * l + ranges[l]]) ++ranges[l], moved = true;
            while (ranges[l] < ranges[links_ + l] && ruledOut[3 * l + ranges[links_ + l]]) --ranges[links_ + l], moved = true;
        }
        if (!moved || !propagate(ranges)) return work;  // deeper, or no solution at all
    }
}

}  // namespace generator
