#pragma once
// Which board the game scene plays, by the names its saved board and its records are kept under.

#include <cstdint>
#include <string>

struct BoardIdentity {
    std::string boardId;   // the unfinished board: "level-7"; a generated puzzle goes by its code
    std::string recordId;  // the records: "level-7"; a generated puzzle by its difficulty

    static BoardIdentity ofLevel(int32_t levelNo);
    // The board the game state names now.
    static BoardIdentity current();
};
