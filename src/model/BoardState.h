#pragma once
// The state of play on a board, as a value: strands and a mark per cable, and what each piece shows
// (its count, lit) and each cable carries (powered). A tap becomes a Move, a Move applied gives the
// next state; the power rule runs piece by piece, as the board's frame runs them, so that light
// spreads frame by frame and a lit group stays lit while its counts do not change.

#include <optional>
#include <vector>

#include "levels/MoveRules.h"
#include "model/Board.h"
#include "model/Move.h"

namespace model {

class BoardState {
public:
    std::vector<int> strands;   // per link: 0, 1 or 2
    std::vector<int> marks;     // per link: 0 for none
    std::vector<int> counts;    // per node: the strands that reached it at its last count
    std::vector<int> lit;       // per node: 1 lit, 0 dark
    std::vector<int> powered;   // per link: 1 carrying power, 0 not

    // A state of play on a board that outlives it; the empty board's when none is given.
    BoardState();
    explicit BoardState(const Board& board);

    const Board& board() const { return *board_; }
    int cableCount() const { return static_cast<int>(strands.size()); }
    bool hasCable(int cable) const { return cable >= 1 && cable <= cableCount(); }

    // A tap is refused while any cable it crosses is laid.
    bool refused(int cable) const;
    // The move a tap on a cable makes, or none when it is refused (or names no cable). A tap on a
    // marked cable clears the mark as it lays the strand.
    std::optional<Move> tap(int cable) const;
    // The move that marks an empty cable as having no strands, or takes its mark off; none for a
    // laid cable (or no cable). A mark is a note only: no rule looks at it.
    std::optional<Move> mark(int cable) const;
    // Takes a move whose `before` is the cable's strands now; a move that would lay strands across a
    // laid cable is refused. False, and nothing changed, for a move that does not fit.
    bool apply(const Move& m);

    // One piece's part of a frame: a node counts the strands on its sides, then lights when a cable
    // on a side carries power (top, down, left, right); a cable applies the power rule to its ends
    // as they stand. The battery does neither.
    void countNode(int node);
    void lightNode(int node);
    void powerCable(int link);
    // One whole frame, as the board runs it: every node, then every cable.
    void step();

    bool satisfied(int node) const;
    // Every bulb lit (a board with no bulbs is never solved).
    bool solved() const;

private:
    rules::End endOf(int node) const;
    const Board* board_;
};

}  // namespace model
