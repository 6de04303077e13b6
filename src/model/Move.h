#pragma once
// One change to a board's state, as a value: the cable (numbered from 1, as the board lays them), its
// strands before and after, and the mark it leaves on the cable. Taps, hints, undo, redo and a board
// put back are all moves; whoever keeps a history keeps these.

namespace model {

struct Move {
    int cable = 0;
    int before = 0;
    int after = 0;
    int mark = 0;  // none: the board's marks are for the player's own notes

    bool operator==(const Move&) const = default;
    // The move that takes this one back.
    Move reversed() const { return {cable, after, before, mark}; }
};

}  // namespace model
