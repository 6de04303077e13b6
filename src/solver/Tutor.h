#pragma once
// Hints that say why: the next deduction of the lowest tier that has one, as a move on one cable,
// with the pieces it rests on and one short line a player reads.

#include <string>
#include <vector>

#include "solver/Reasoner.h"
#include "solver/Solver.h"

namespace solver {

struct Advice {
    enum class Kind { Move, Solved, Wrong };
    Kind kind = Kind::Solved;
    int cable = 0;    // Move: the cable the reason is about; Wrong: the cable no solution keeps
    int strands = 0;  // Move: the cable's count in the solution the hint works toward
    int tap = 0;      // the cable the hint button taps, 0 for none
    bool bySolution = false;   // no tier applies: the move is one way on toward a solution
    Rule rule = Rule::Counting;
    int tier = 0;              // 1 to 3, or 0 by solution
    std::vector<int> pieces;   // the nodes it rests on
    std::string text;

    // The rule's name, or "solution".
    const char* ruleName() const { return bySolution ? "solution" : nameOf(rule); }
};

class Tutor {
public:
    explicit Tutor(const Puzzle& puzzle);

    // The hint for the board `current`. With `nearestCable` the cable is the one the nearest
    // solution's hint taps (as the built-in levels' hint has always done) and the reason is sought
    // for it; else the cable is the first deduction's. Throws std::invalid_argument unless
    // `current` holds one count 0..2 per link.
    Advice advise(const Counts& current, bool nearestCable);

    const Puzzle& puzzle() const { return solver_.puzzle(); }

private:
    std::string describe(const Step& step) const;
    std::string& pieceWord(std::string& out, int node) const;
    const char* whereFrom(int node, int link) const;

    Solver solver_;
    Reasoner reasoner_;
};

}  // namespace solver
