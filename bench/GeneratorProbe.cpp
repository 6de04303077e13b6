// generator-probe: the time to generate one board with its proof of one solution, per
// difficulty, over many seeds; one core, whatever the build type.
//   generator-probe [SEEDS]    seeds 0..SEEDS-1 of each difficulty (default 2000)
// Prints "key value" lines for the bench script: DIFFICULTY_median_ms, DIFFICULTY_p99_ms,
// DIFFICULTY_max_ms.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "generator/Generator.h"

int main(int argc, char** argv) {
    const long seeds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 2000;
    if (seeds < 1) {
        std::fprintf(stderr, "generator-probe: SEEDS is a whole number above 0\n");
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    for (generator::Difficulty d : {generator::Difficulty::Easy, generator::Difficulty::Medium,
                                    generator::Difficulty::Hard}) {
        std::vector<double> ms;
        std::size_t bulbs = 0;
        for (long s = 0; s < seeds; ++s) {
            const Clock::time_point start = Clock::now();
            const levels::Layout layout = generator::generate(d, static_cast<std::uint64_t>(s));
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            bulbs += layout.bulbs.size();
        }
        std::sort(ms.begin(), ms.end());
        const char* name = generator::nameOf(d);
        const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
        std::printf("%s_median_ms %.4f\n%s_p99_ms %.4f\n%s_max_ms %.4f\n%s_mean_bulbs %.1f\n", name, at(0.5), name,
                    at(0.99), name, ms.back(), name, static_cast<double>(bulbs) / ms.size());
    }
    return 0;
}
