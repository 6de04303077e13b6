/*
 * Advances a 64-bit counter by a fixed odd step and scrambles it through mix; below scales the top
 * half of a draw into a range.
 */
#include "generator/Random.h"

namespace generator {

std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t Random::next() {
    state_ += 0x9e3779b97f4a7c15ULL;
    return mix(state_);
}

int Random::below(int n) {
    const std::uint64_t top = next() >> 32;
    // top is under 2^32, so the result stays under n: with n = 100, a top of 2^31 gives 50.
    return static_cast<int>((top * static_cast<std::uint64_t>(n)) >> 32);
}

}  // namespace generator
