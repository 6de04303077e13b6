#pragma once
// A caller's mistake: std::invalid_argument where the build has exceptions; where it has none (the
// web build, kept small) the program ends at once, as an uncaught throw would.

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace solver {

[[noreturn]] inline void misuse(const char* what) {
#if defined(__cpp_exceptions)
    throw std::invalid_argument(what);
#else
    (void)what;
    std::abort();
#endif
}

// "before" N "after", for a mistake about the link or node numbered N.
[[noreturn]] inline void misuse(const char* before, int n, const char* after) {
#if defined(__cpp_exceptions)
    throw std::invalid_argument(before + std::to_string(n) + after);
#else
    (void)before, (void)n, (void)after;
    std::abort();
#endif
}

}  // namespace solver
