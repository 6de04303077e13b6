#pragma once
// The rules of a move, for the live board and for everything that reasons about it (the solver,
// the hint): how a tap changes a cable, when a tap is refused, when a cable carries power.
// Pure logic, no engine.

namespace rules {

constexpr int kMaxStrands = 2;
constexpr int kStrandStates = kMaxStrands + 1;  // 0, 1 and 2 strands

// A tap adds a strand, and a full cable goes back to none: 0, 1, 2, 0.
constexpr int nextStrands(int strands) { return strands == kMaxStrands ? 0 : strands + 1; }

// The taps that take a cable from one count of strands to another, round the cycle.
constexpr int tapsBetween(int from, int to) { return (to - from + kStrandStates) % kStrandStates; }

constexpr bool isLaid(int strands) { return strands > 0; }

// A cable cannot be laid across a laid cable: a tap is refused while any cable it crosses has a
// strand. `strandsOf` gives a crossing's strands, 0 for an empty slot.
template <class Crossings, class StrandsOf>
constexpr bool tapRefused(const Crossings& crossings, StrandsOf strandsOf) {
    for (const auto& crossing : crossings)
        if (isLaid(strandsOf(crossing))) return true;
    return false;
}

// What a cable's power test sees of one of its ends; a missing end is all false.
struct End {
    bool battery = false;
    bool lit = false;
    bool satisfied = false;  // exactly its number of strands
};

// Power comes straight from the battery to a satisfied end, or passes between two satisfied ends of
// which one is lit. The test sees only the cable's two ends, never a whole path.
constexpr bool carriesPower(int strands, End a, End b) {
    if (!isLaid(strands)) return false;
    return (a.battery && b.satisfied) || (b.battery && a.satisfied) || ((a.lit || b.lit) && a.satisfied && b.satisfied);
}

}  // namespace rules
