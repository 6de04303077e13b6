#include "numbers/SortRising.h"

#include <cstddef>

namespace numbers {

void sortRising(std::vector<int>& values, bool once) {
    std::size_t n = 0;  // the sorted front
    for (int v : values) {
        std::size_t j = n;
        while (j > 0 && values[j - 1] > v) --j;
        if (once && j > 0 && values[j - 1] == v) continue;
        for (std::size_t k = n; k > j; --k) values[k] = values[k - 1];
        values[j] = v;
        ++n;
    }
    values.resize(n);
}

}  // namespace numbers
