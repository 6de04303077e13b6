// Timings of the level solver: every built-in level solved and checked for a second
// solution, and hints on the densest board.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "levels/LevelCatalogue.h"
#include "solver/Solver.h"

namespace {

// The level with the most cables, most crossings breaking ties.
int densestLevel() {
    int best = 1;
    size_t bestLinks = 0, bestCrossings = 0;
    for (int n = 1; n <= levels::kLevelCount; ++n) {
        const solver::Puzzle p = solver::fromLayout(levels::layout(n));
        size_t crossings = 0;
        for (const auto& l : p.links) crossings += l.crosses.size();
        if (p.links.size() > bestLinks || (p.links.size() == bestLinks && crossings > bestCrossings)) {
            best = n;
            bestLinks = p.links.size();
            bestCrossings = crossings;
        }
    }
    return best;
}

// Boards reached from empty by random taps, as a player might leave them.
std::vector<solver::Counts> scrambledBoards(solver::Solver& s, int count) {
    std::mt19937 rng(2024);
    std::vector<solver::Counts> boards;
    const int links = static_cast<int>(s.puzzle().links.size());
    for (int b = 0; b < count; ++b) {
        solver::Counts c(links, 0);
        const int taps = 1 + static_cast<int>(rng() % (2 * links));
        for (int t = 0; t < taps; ++t) {
            const int l = static_cast<int>(rng() % links);
            if (s.accepts(c, l)) c[l] = (c[l] + 1) % 3;
        }
        boards.push_back(c);
    }
    return boards;
}

// ---- Whole catalogue --------------------------------------------------------------------

// Each level from its layout: one search that finds a solution and looks for a second.
void AllLevelsSolvedAndChecked(benchmark::State& state) {
    for (int n = 1; n <= levels::kLevelCount; ++n) levels::layout(n);  // parse the catalogue once
    int unique = 0;
    for (auto _ : state) {
        unique = 0;
        for (int n = 1; n <= levels::kLevelCount; ++n) {
            solver::Solver s(solver::fromLayout(levels::layout(n)));
            solver::Counts first;
            unique += s.countSolutions(2, &first) == 1;
            benchmark::DoNotOptimize(first.data());
        }
    }
    state.counters["unique"] = unique;
}
BENCHMARK(AllLevelsSolvedAndChecked)->Unit(benchmark::kMillisecond);

// The same with a separate solve() before the check, as a caller asking twice would.
void AllLevelsSolvedThenChecked(benchmark::State& state) {
    for (int n = 1; n <= levels::kLevelCount; ++n) levels::layout(n);
    for (auto _ : state)
        for (int n = 1; n <= levels::kLevelCount; ++n) {
            solver::Solver s(solver::fromLayout(levels::layout(n)));
            benchmark::DoNotOptimize(s.solve());
            benchmark::DoNotOptimize(s.countSolutions(2));
        }
}
BENCHMARK(AllLevelsSolvedThenChecked)->Unit(benchmark::kMillisecond);

// ---- Hints ------------------------------------------------------------------------------

void HintDensestEmptyBoard(benchmark::State& state) {
    const int level = densestLevel();
    solver::Solver s(solver::fromLayout(levels::layout(level)));
    const solver::Counts empty(s.puzzle().links.size(), 0);
    for (auto _ : state) benchmark::DoNotOptimize(s.hint(empty));
    state.counters["level"] = level;
}
BENCHMARK(HintDensestEmptyBoard)->Unit(benchmark::kMillisecond);

// One hint per iteration, cycling through a fixed set of scrambled boards.
void HintDensestScrambledBoard(benchmark::State& state) {
    const int level = densestLevel();
    solver::Solver s(solver::fromLayout(levels::layout(level)));
    const std::vector<solver::Counts> boards = scrambledBoards(s, 64);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.hint(boards[next]));
        next = (next + 1) % boards.size();
    }
    state.counters["level"] = level;
}
BENCHMARK(HintDensestScrambledBoard)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
