#pragma once
// Which value a save keeps when this process and another one (a second window on the same data
// folder) have both changed a stored key since they last agreed on it. Every key's rule is declared
// in the one table in MergePolicy.cpp; a key not listed there keeps the higher value, so progress
// is never lowered by a key someone forgot to list.

#include <string_view>

namespace eng {

class MergePolicy {
public:
    enum class Keep {
        Higher,  // progress, records where more is better, marks and counters: never goes back
        Lower,   // records where less is better, such as a best time
        Latest,  // settings and the state of a game in progress: the last one written
    };

    static Keep of(std::string_view key);
    // The value to store when this process holds `mine` and the file, written by another, `theirs`.
    static int merge(std::string_view key, int mine, int theirs);
};

}  // namespace eng
