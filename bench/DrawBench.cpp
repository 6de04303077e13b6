// A drawn frame of "GameScene" on a phone-shaped 2400x1080 screen, in SDL's software renderer
// under the offscreen driver: the game's frame, the scene read into a draw list, drawn and shown.
// Every iteration draws, whether or not anything moved. The picture caches are watched so that
// a frame that rasterises or tints anew shows up as growth.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/driver/HeadlessDriver.h"
#include "board/Cable.h"
#include "board/LevelGenerator.h"
#include "content/Content.h"
#include "levels/LevelCatalogue.h"
#include "platform/Sprite.h"
#include "platform/Ui.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlHandles.h"

#ifdef GLOWGRID_HAVE_SOLVER
#include "solver/Solver.h"
#endif

namespace {

constexpr int kWidth = 2400;
constexpr int kHeight = 1080;
constexpr int kWarmFrames = 5;

// SDL with an offscreen window and its software renderer, for the whole run.
struct Display {
    eng::sdl::WindowPtr window;
    eng::sdl::RendererPtr renderer;
    Display() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The window's own pixels, as the game has them in software: no GL surface behind them.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
        window.reset(SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN));
        if (!window) throw std::runtime_error(SDL_GetError());
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!renderer) throw std::runtime_error(SDL_GetError());
    }
};

Display& display() {
    static Display d;
    return d;
}

struct Game : driver::HeadlessDriver {
    explicit Game(int level) {
        game.backend.screenAspect = static_cast<float>(kWidth) / kHeight;
        openLevel(level);
        if (eng::PopupSlide* help = popup("HelpPopUp"); help && help->isShown()) help->toggle();
        game.runSeconds(1.0);
    }
    std::vector<eng::GameObject*>& cables() { return board()->cableList; }
};

// The level with the most cables, as the game builds it.
int densestLevel() {
    static int best = [] {
        int level = 1;
        size_t most = 0;
        for (int n = 1; n <= levels::kLevelCount; ++n) {
            driver::HeadlessDriver g;
            g.openLevel(n);
            size_t cables = g.board()->cableList.size();
            if (cables > most) {
                most = cables;
                level = n;
            }
        }
        return level;
    }();
    return best;
}

// The densest board solved but for its first laid cable: nearly every bulb lit and glowing. Without
// the solver, level 1's solution the same way.
std::unique_ptr<Game> nearlySolved() {
    int level = 1;
    std::vector<int> strands(7, 0);
    for (int tap : {3, 4, 5, 6, 6, 2, 7, 7, 1}) ++strands[static_cast<size_t>(tap - 1)];
#ifdef GLOWGRID_HAVE_SOLVER
    if (auto s = solver::solve(solver::fromLayout(levels::layout(densestLevel())))) {
        level = densestLevel();
        strands = *s;
    }
#endif
    auto g = std::make_unique<Game>(level);
    auto& cables = g->cables();
    bool left = false;
    for (size_t i = 0; i < strands.size() && i < cables.size(); ++i) {
        int n = strands[i];
        // One strand short on a cable past the middle keeps the level from ending.
        if (!left && n > 0 && i >= strands.size() / 2) {
            --n;
            left = true;
        }
        cables[i]->getComponent<Cable>()->cableSize = n;
    }
    g->game.runSeconds(1.0);
    return g;
}

std::unique_ptr<Game> halfLaid() {
    auto g = std::make_unique<Game>(densestLevel());
    auto& cables = g->cables();
    for (size_t i = 0; i < cables.size(); i += 2) cables[i]->getComponent<Cable>()->cableSize = 1;
    g->game.runSeconds(1.0);
    return g;
}

// Every iteration: a frame of the game, the scene read into a draw list, drawn and shown. With
// `everything`, the board's frame, the bottom of the list, changes shade each frame, so that no
// part of the picture can be kept from the last frame and every item is drawn again.
void drawnFrames(benchmark::State& state, Game& g, bool everything) {
    Display& d = display();
    eng::sdl::Renderer renderer(d.renderer.get(), content::artDirectory(), [](const std::string&) {});
    eng::SpriteRenderer* bottom = nullptr;
    if (eng::GameObject* f = g.game.engine.find("BoardFrame")) bottom = f->getComponent<eng::SpriteRenderer>();
    const eng::Color shade = bottom ? bottom->color : eng::Color{};
    uint64_t n = 0;
    auto frame = [&] {
        if (everything && bottom) bottom->color.r = shade.r + ((++n % 2) ? 1.0f / 255 : 0.0f);
        g.game.engine.frame(eng::HeadlessGame::kFrame);
        renderer.draw(renderer.collect(g.game.engine, kWidth, kHeight));
        SDL_RenderPresent(d.renderer.get());
    };
    for (int i = 0; i < kWarmFrames; ++i) frame();
    const size_t pictures = renderer.cachedPictures(), texts = renderer.cachedTexts();
    const size_t items = renderer.collect(g.game.engine, kWidth, kHeight).items.size();
    for (auto _ : state) frame();
    const bool grew = renderer.cachedPictures() > pictures || renderer.cachedTexts() > texts;
    state.counters["pictures"] = static_cast<double>(renderer.cachedPictures());
    state.counters["texts"] = static_cast<double>(renderer.cachedTexts());
    state.counters["cache_grew"] = grew ? 1 : 0;
    state.counters["items"] = static_cast<double>(items);
    state.SetLabel(grew ? "the caches grew while drawing: pictures are made per frame" : "caches steady");
}

// Nearly every bulb lit, their glow pulsing: what the player sees at the end of a level.
void BM_DrawnFrameGlowing(benchmark::State& state) {
    auto g = nearlySolved();
    drawnFrames(state, *g, false);
}
BENCHMARK(BM_DrawnFrameGlowing)->Unit(benchmark::kMillisecond);

// The same with every item drawn again each frame: the cost when the whole screen changes.
void BM_DrawnFrameEverything(benchmark::State& state) {
    auto g = nearlySolved();
    drawnFrames(state, *g, true);
}
BENCHMARK(BM_DrawnFrameEverything)->Unit(benchmark::kMillisecond);

// Half the cables laid and nothing moving, as in the frame of play.
void BM_DrawnFrameHalfLaid(benchmark::State& state) {
    auto g = halfLaid();
    drawnFrames(state, *g, false);
}
BENCHMARK(BM_DrawnFrameHalfLaid)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
