#pragma once
// An unfinished board as the store keeps it, under keys "board.<id>.<field>": the strand counts,
// the clock, the time in play, the hints, the mode and the marks. The store holds only 32-bit integers, so the strand
// counts go nineteen to a value in base 3, and a check value over all of them tells a whole save
// from a damaged or half-written one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Backend.h"

class LevelGenerator;

class SavedBoard {
public:
    static constexpr int32_t kFullClock = 360;

    int32_t layout = 0;            // the board's fingerprint (see layoutOf)
    std::vector<int32_t> strands;  // per cable, in laying order: 0, 1 or 2
    std::vector<int32_t> marks;    // per cable: 1 for an empty cable marked as having no strands
    int32_t secondsLeft = kFullClock;
    bool clockStarted = false;
    int32_t secondsPlayed = 0;  // time in play, which a board without a clock still counts
    int32_t hintsUsed = 0;
    bool relaxed = false;  // played without the clock at some point: its solve is no timed record

    // The board kept under `id`, or none. When something is kept that cannot be read back whole,
    // there is no board either and `problem` says what is wrong with it; else `problem` is null.
    static std::optional<SavedBoard> read(const std::string& id, const char*& problem);
    // A value stored in the same write as the board.
    struct Alongside {
        const char* key;
        int32_t value;
    };
    void write(const std::string& id, const Alongside* also = nullptr) const;  // every key at once
    static void forget(const std::string& id);
    // The same forgetting, added to `changes` to be written with others.
    static void addForget(const std::string& id, std::vector<eng::Storage::Change>& changes);

    // The strands of the board as it stands, with its fingerprint.
    static SavedBoard of(const LevelGenerator& board);
    // Which pieces stand where and which cables join them: a board built from another version of
    // the catalogue has another fingerprint.
    static int32_t layoutOf(const LevelGenerator& board);
    // Whether this save belongs on that board and shows a board the rules allow.
    bool fits(const LevelGenerator& board) const;

private:
    int32_t check(const std::string& id) const;
};
