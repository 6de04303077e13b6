#pragma once
// Which value a save keeps when this process and another one (a second window on the same data
// folder) have both changed a stored key since they last agreed on it. Every key's rule is declared
// in the one table in MergePolicy.cpp; a key not listed there keeps the higher value, so progress
// is never lowered by a key someone forgot to list.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class MergePolicy {
public:
    enum class Keep {
        Higher,  // progress, records where more is better, marks and counters: never goes back
        Lower,   // records where less is better, such as a best time
        Latest,  // settings and the state of a game in progress: the last one written
        Union,   // a list of numbers (recent times, days): both sides' values, the newest kept
    };
    using List = std::vector<int>;

    static Keep of(std::string_view key);
    // A key whose value is a list of numbers rather than one number: the Union lists, and a size
    // ("9x11"), a pair of numbers kept as the last one written.
    static bool isList(std::string_view key);
    // The value to store when this process holds `mine` and the file, written by another, `theirs`.
    static int merge(std::string_view key, int mine, int theirs);
    // The same for a list: theirs, then those of mine they lack, each value once (in rising order
    // for a list of days), the newest `mostKept` of them.
    static List merge(std::string_view key, const List& mine, const List& theirs);
    // How many values a list keeps, the newest (last) ones.
    static size_t mostKept(std::string_view key);

    // A list as a store writes it, "12000,13400", and back: comma-separated 32-bit decimals, one
    // alone as well; nothing for any other text.
    static std::string listText(const List& values);
    static std::optional<List> readList(std::string_view text);
    // The same for a key's own list: a size is written "9x11", and read so.
    static std::string listText(std::string_view key, const List& values);
    static std::optional<List> readList(std::string_view key, std::string_view text);
    // Rising order, by insertion: a list of a few dozen values in little code; `once` drops repeats.
    static void sortRising(List& values, bool once);
};

}  // namespace eng
