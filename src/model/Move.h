#pragma once
// One change to a board's state, as a value: the cable (numbered from 1, as the board lays them), its
// strands before and after, and the mark it leaves on the cable. Taps, hints, undo, redo and a board
// put back are all moves; whoever keeps a history keeps these.

namespace model {

struct Move {
    int cable = 0;
    int before = 0;
    int after = 0;
    int mark = 0;        // the cable's mark after the move; none: the board's marks are the player's own notes
    int markBefore = 0;  // and before it, so that taking the move back puts the mark back

    bool operator==(const Move&) const = default;
    // The move that takes this one back.
    Move reversed() const { return {cable, after, before, markBefore, mark}; }
};

}  // namespace model
