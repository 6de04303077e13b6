// generator-probe: the time to generate one board with its proof of one solution, per
// difficulty, over many seeds; one core, whatever the build type.
//   generator-probe [SEEDS] [RxC]    seeds 0..SEEDS-1 of each difficulty (default 2000), on a board of
//                                    R rows and C columns (default 7x9)
// Prints "key value" lines for the bench script: DIFFICULTY_median_ms, DIFFICULTY_p99_ms,
// DIFFICULTY_max_ms, DIFFICULTY_mean_bulbs, DIFFICULTY_fallbacks (seeds that took the kept board).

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
    levels::BoardSize size;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &size.rows, &size.cols) != 2) size = {0, 0};
    if (!levels::isBoardSize(size.rows, size.cols)) {
        std::fprintf(stderr, "generator-probe: the size is RxC, R rows 5 to 11, C columns 5 to 13\n");
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    for (generator::Difficulty d : {generator::Difficulty::Easy, generator::Difficulty::Medium,
                                    generator::Difficulty::Hard}) {
        std::vector<double> ms;
        std::size_t bulbs = 0;
        int fallbacks = 0;
        for (long s = 0; s < seeds; ++s) {
            bool fellBack = false;
            const Clock::time_point start = Clock::now();
            const levels::Layout layout =
                generator::generate(d, static_cast<std::uint64_t>(s), size, generator::kMaxAttempts, &fellBack);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            bulbs += layout.bulbs.size();
            fallbacks += fellBack;
        }
        std::sort(ms.begin(), ms.end());
        const char* name = generator::nameOf(d);
        const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
        std::printf("%s_median_ms %.4f\n%s_p99_ms %.4f\n%s_max_ms %.4f\n%s_mean_bulbs %.1f\n%s_fallbacks %d\n", name,
                    at(0.5), name, at(0.99), name, ms.back(), name, static_cast<double>(bulbs) / ms.size(), name,
                    fallbacks);
    }
    return 0;
}
