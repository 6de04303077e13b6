// The game's logic on the headless engine: set-up, a frame of play, the spread of power.

#include <benchmark/benchmark.h>

#include <memory>

#include "Cable.h"
#include "Content.h"
#include "GameManager.h"
#include "Headless.h"
#include "LevelGenerator.h"
#include "Timer.h"
#include "Ui.h"

namespace {

struct Game {
    eng::HeadlessGame game;
    explicit Game(int level) {
        GameManager::reset();
        Timer::reset();
        content::Settings s;
        s.synthesiseAudio = false;
        content::loadAssets(s);
        content::registerScenes(game.engine, s);
        GameManager::levelNo = level;
        game.engine.loadSceneNow("GameScene");
    }
    LevelGenerator& board() { return *game.engine.find("Board")->getComponent<LevelGenerator>(); }
};

// The level with the most cables.
int densestLevel() {
    static int best = [] {
        int level = 1;
        size_t most = 0;
        for (int n = 1; n <= 50; ++n) {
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

// "GameScene" built for a level, up to its first frame.
void BM_BoardSetUp(benchmark::State& state) {
    const int level = state.range(0) == 0 ? densestLevel() : static_cast<int>(state.range(0));
    Game g(level);
    for (auto _ : state) {
        g.game.engine.loadSceneNow("GameScene");
        benchmark::DoNotOptimize(g.board().cableList.size());
    }
    state.SetLabel("level " + std::to_string(level));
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
}
BENCHMARK(BM_FrameOfPlay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
