#pragma once
// Which board the game scene plays, by the names its saved board and its records are kept under.

#include <cstdint>
#include <string>

struct BoardIdentity {
    // The unfinished board: "level-7". Generated puzzles keep one per difficulty ("easy") and one
    // for the daily puzzle ("daily"), so endless play never fills the store; the board's fingerprint
    // tells whether a kept one is the puzzle being opened.
    std::string boardId;
    std::string recordId;  // the records: "level-7"; a generated puzzle by its difficulty ("hard", "hard.9x11")

    static BoardIdentity ofLevel(int32_t levelNo);
    // The board the game state names now.
    static BoardIdentity current();
};
