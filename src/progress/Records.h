#pragma once
// The best solve of each level (and of each difficulty of generated puzzles), with relaxed play
// kept apart from play against the clock. A record is one stored value, seconds used times 1000
// plus hints used, under "best.<id>" or "relaxedBest.<id>": the lower value is always the better
// record (a faster solve, then fewer hints), and a store that keeps the lower of two values never
// pairs one solve's time with another's hints. A level without the key is not solved.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Backend.h"

class Records {
public:
    struct Best {
        int32_t seconds = 0;
        int32_t hints = 0;
    };
    static constexpr int32_t kMaxSeconds = 2000000;  // some 23 days: the value stays in 32 bits
    static constexpr int32_t kMaxHints = 999;

    static std::optional<Best> best(const std::string& recordId, bool relaxed);
    static bool isSolved(const std::string& recordId);  // in either mode
    // Keeps the solve when it beats the record, as a first solve always does; true when it does.
    // The record's change is added to `changes`, to be written with the rest of the solve.
    static bool submit(const std::string& recordId, bool relaxed, int32_t seconds, int32_t hints,
                       std::vector<eng::Storage::Change>& changes);
    static std::string key(const std::string& recordId, bool relaxed);
};
