#pragma once
// The generator's source of choices: splitmix64 in plain 64-bit integer arithmetic, so a seed
// gives the same sequence on every compiler, platform and build type.

#include <cstdint>

namespace generator {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    // A number 0..n-1 (n >= 1) from the top 32 bits, by multiplication: no division, no floats.
    int below(int n);
    // True `percent` times in a hundred.
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint64_t state_;
};

// One splitmix64 step of a value: spreads related seeds (day numbers, difficulties) apart.
std::uint64_t mix(std::uint64_t value);

}  // namespace generator
