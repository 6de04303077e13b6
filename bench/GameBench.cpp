// The game's logic on the headless engine: set-up, a frame of play, the spread of power.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/driver/HeadlessDriver.h"
#include "board/Bulb.h"
#include "board/Cable.h"
#include "board/LevelGenerator.h"
#include "levels/LevelCatalogue.h"
#include "platform/Ui.h"

#ifdef GLOWGRID_HAVE_SOLVER
#include "solver/Solver.h"
#endif

namespace {

// The real game on a level, driven as a player drives it.
struct Game : driver::HeadlessDriver {
    explicit Game(int level) { openLevel(level); }
    LevelGenerator& board() const { return *HeadlessDriver::board(); }
};

// The level with the most cables.
int densestLevel() {
    static int best = [] {
        int level = 1;
        size_t most = 0;
        for (int n = 1; n <= levels::kLevelCount; ++n) {
            Game g(n);
            if (g.board().cableList.size() > most) {
                most = g.board().cableList.size();
                level = n;
            }
        }
        return level;
    }();
    return best;
}

// ---- set-up and play ----

// "GameScene" built for a level, up to its first frame.
void BM_BoardSetUp(benchmark::State& state) {
    const int level = state.range(0) == 0 ? densestLevel() : static_cast<int>(state.range(0));
    Game g(level);
    for (auto _ : state) {
        g.game.engine.loadSceneNow("GameScene");
        benchmark::DoNotOptimize(g.board().cableList.size());
    }
    state.SetLabel("level " + std::to_string(level));
    state.counters["level"] = level;
}
BENCHMARK(BM_BoardSetUp)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One frame of logic on the densest board with half its cables laid: every node and cable update
// and the watcher's fixed step (a frame of 1/50 s has exactly one).
void BM_FrameOfPlay(benchmark::State& state) {
    Game g(densestLevel());
    auto& cables = g.board().cableList;
    for (size_t i = 0; i < cables.size(); i += 2) cables[i]->getComponent<Cable>()->cableSize = 1;
    g.game.runFrames(10);
    for (auto _ : state) g.game.engine.frame(1.0 / 50.0);
    state.SetLabel(std::to_string(cables.size()) + " cables");
    state.counters["cables"] = static_cast<double>(cables.size());
}
BENCHMARK(BM_FrameOfPlay)->Unit(benchmark::kMicrosecond);

// ---- the spread of power ----

// Strands per cable, cable k + 1 at index k.
using Strands = std::vector<int>;

// Every level whose solution is known: all of them from the solver, else level 1 by hand.
std::map<int, Strands> knownSolutions() {
    std::map<int, Strands> out;
#ifdef GLOWGRID_HAVE_SOLVER
    for (int n = 1; n <= levels::kLevelCount; ++n)
        if (auto s = solver::solve(solver::fromLayout(levels::layout(n)))) out[n] = *s;
#endif
    if (out.empty()) {
        Strands one(7, 0);
        for (int tap : {3, 4, 5, 6, 6, 2, 7, 7, 1}) ++one[static_cast<size_t>(tap - 1)];
        out[1] = one;
    }
    return out;
}

// Hops from the battery to the farthest node over laid cables, as the board stands.
int chainLength(Game& g) {
    std::map<eng::GameObject*, int> depth;
    std::deque<eng::GameObject*> queue;
    for (auto* obj : g.board().cableList) {
        Cable* c = obj->getComponent<Cable>();
        for (eng::GameObject* end : {c->side1, c->side2})
            if (end && end->getComponent<Bulb>()->isBattery && !depth.count(end)) {
                depth[end] = 0;
                queue.push_back(end);
            }
    }
    int longest = 0;
    while (!queue.empty()) {
        eng::GameObject* node = queue.front();
        queue.pop_front();
        for (auto* obj : g.board().cableList) {
            Cable* c = obj->getComponent<Cable>();
            if (c->cableSize == 0 || (c->side1 != node && c->side2 != node)) continue;
            eng::GameObject* other = c->side1 == node ? c->side2 : c->side1;
            if (!other || depth.count(other)) continue;
            depth[other] = depth[node] + 1;
            longest = std::max(longest, depth[other]);
            queue.push_back(other);
        }
    }
    return longest;
}

struct Spread {
    int level = 0;
    int chain = 0;
    int frames = -1;  // -1: the popup never came
    int lastCable = 0;
};

constexpr int kMaxSpreadFrames = 600;

// Lays the solution but for one strand of `last`, lets the board settle, taps `last` and counts
// the frames until the level-complete popup is on its way in.
int framesToPopup(int level, const Strands& solution, int last) {
    Game g(level);
    g.dismissHelp();
    for (size_t i = 0; i < solution.size(); ++i) {
        const int no = static_cast<int>(i) + 1;
        for (int s = 0; s < solution[i] - (no == last ? 1 : 0); ++s) {
            if (!g.tapCable(no)) return -1;
            g.game.runFrames(1);
        }
    }
    g.game.runFrames(30);
    eng::PopupSlide* done = g.popup("LevelCompletePopUp");
    if (!done || done->isShown() || !g.tapCable(last)) return -1;
    for (int f = 1; f <= kMaxSpreadFrames; ++f) {
        g.game.runFrames(1);
        if (done->isShown()) return f;
    }
    return -1;
}

// The level whose solution holds the longest chain from the battery; the completing tap is
// the last strand of a cable at the battery, the one that makes the ripple longest.
Spread longestSpread() {
    Spread best;
    for (auto& [level, solution] : knownSolutions()) {
        Game g(level);
        for (size_t i = 0; i < solution.size(); ++i) g.cable(static_cast<int>(i) + 1)->cableSize = solution[i];
        const int chain = chainLength(g);
        if (chain <= best.chain) continue;
        best = {level, chain, -1, 0};
        for (size_t i = 0; i < solution.size(); ++i) {
            Cable* c = g.cable(static_cast<int>(i) + 1);
            bool atBattery = (c->side1 && c->side1->getComponent<Bulb>()->isBattery) ||
                             (c->side2 && c->side2->getComponent<Bulb>()->isBattery);
            if (!atBattery || solution[i] == 0) continue;
            const int frames = framesToPopup(level, solution, static_cast<int>(i) + 1);
            if (frames > best.frames) {
                best.frames = frames;
                best.lastCable = static_cast<int>(i) + 1;
            }
        }
    }
    return best;
}

// Frames from the completing tap to the popup, at 60 frames a second of game time.
void BM_PowerSpread(benchmark::State& state) {
    Spread s;
    for (auto _ : state) {
        s = longestSpread();
        benchmark::DoNotOptimize(s.frames);
    }
    state.counters["frames"] = s.frames;
    state.counters["chain"] = s.chain;
    state.counters["level"] = s.level;
    state.counters["ms_at_60hz"] = s.frames * 1000.0 / 60.0;
    state.SetLabel("level " + std::to_string(s.level) + ", chain of " + std::to_string(s.chain) +
                   ", completed by cable " + std::to_string(s.lastCable));
    if (s.frames < 0) state.SkipWithError("the level-complete popup never came");
}
BENCHMARK(BM_PowerSpread)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
