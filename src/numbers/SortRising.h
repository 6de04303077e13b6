#pragma once
// Short lists of whole numbers put in rising order in place, by insertion: the lists sorted here
// (a store's days and times, a cable's crossings) hold a handful to a few dozen numbers, and a
// general sort's code weighs more than they ever need.

#include <vector>

namespace numbers {

// Sorts `values` rising; with `once`, a number met again is dropped, so each is kept once.
void sortRising(std::vector<int>& values, bool once);

}  // namespace numbers
