/*
 * Grows a sorted front inside the vector, placing each value by binary search.
 */
#include "numbers/SortRising.h"

#include <algorithm>

namespace numbers {

void sortRising(std::vector<int>& values, bool once) {
    auto sorted = values.begin();  // the end of the sorted front
    for (int v : values) {
        const auto at = std::upper_bound(values.begin(), sorted, v);
        if (once && at != values.begin() && at[-1] == v) continue;
        std::copy_backward(at, sorted, sorted + 1);
        *at = v;
        ++sorted;
    }
    // Skipped repeats leave leftovers behind the front: {3,1,3} with `once` becomes {1,3}.
    values.erase(sorted, values.end());
}

}  // namespace numbers
