// walk_probe: the desktop game's peak resident memory over a walk through every level.
// The real backend (SDL window under the offscreen driver unless SDL_VIDEODRIVER names another, its
// mixer on SDL's dummy audio device, the synthesised sounds and music) and the real scenes, driven by a script instead of a player:
// the home screen, the level menu, then each level's board played to its end when its solution
// is known (the solver), each drawn frame by frame as the game's loop would draw it.
// Prints "key value" lines; the peak is the kernel's high-water mark of resident memory.
//   walk_probe [--brief]     --brief: the first level only, to see that the walk still runs

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/driver/Driver.h"
#include "board/LevelGenerator.h"
#include "content/Content.h"
#include "levels/LevelCatalogue.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "platform/sdl/SdlBackend.h"
#include "state/GameManager.h"

#ifdef GLOWGRID_HAVE_SOLVER
#include "solver/Solver.h"
#endif

namespace {

constexpr double kFrame = 1.0 / 60.0;

long statusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::string(key).size());
    return -1;
}

struct Walk {
    eng::sdl::SdlBackend& backend;
    eng::Engine& engine;
    driver::Driver drive{engine};
    long frames = 0;

    // Frames as the game's loop runs them, each one drawn.
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            engine.frame(kFrame);
            backend.drawFrame(engine);
            ++frames;
        }
    }
    // Opens a level, puts the help away, lays the solution a tap a frame; true once it is complete.
    bool play(int level, const std::vector<int>& strands) {
        GameManager::levelNo = level;
        engine.loadScene("GameScene");
        run(2);
        if (drive.popupShown("HelpPopUp")) {
            run(30);
            drive.press("HelpOkBtn");
            run(30);
        }
        auto& cables = drive.board()->cableList;
        for (size_t i = 0; i < strands.size() && i < cables.size(); ++i)
            for (int s = 0; s < strands[i]; ++s) {
                drive.tap(cables[i]);
                run(1);
            }
        eng::PopupSlide* done = drive.popup("LevelCompletePopUp");
        for (int f = 0; f < 90 && done && !done->isShown(); ++f) run(1);
        run(30);  // the popup slides in and the lights glow
        return done && done->isShown();
    }
};

}  // namespace

int main(int argc, char** argv) {
    const bool brief = argc > 1 && std::string(argv[1]) == "--brief";
    if (argc > 1 && !brief) {
        std::fprintf(stderr, "usage: walk_probe [--brief]\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string dataDir = "/tmp/glowgrid-walk-" + std::to_string(::getpid());

    content::Settings settings;
    eng::sdl::SdlBackend::Options bo;
    bo.dataDir = dataDir;
    bo.artDirectory = content::artDirectory();
    bo.sampleRate = settings.sampleRate;
    eng::sdl::SdlBackend backend(bo);
    // After the backend, as in the game, whose sounds are made once its window is up: here at once,
    // but in the game's form (its music at a quarter of the rate, raised as it plays).
    if (auto work = content::loadAssetsLater(settings)) work()();
    eng::Engine engine(backend);
    content::start(engine, settings);
    engine.loadSceneNow(content::kFirstScene);

    Walk walk{backend, engine};
    walk.run(60);
    const long afterHome = statusKb("VmHWM:");
    engine.loadScene("LevelSelectScene");
    walk.run(60);

    int completed = 0;
    const int levelCount = brief ? 1 : levels::kLevelCount;
    for (int n = 1; n <= levelCount; ++n) {
        std::vector<int> strands;
#ifdef GLOWGRID_HAVE_SOLVER
        if (auto s = solver::solve(solver::fromLayout(levels::layout(n)))) strands = *s;
#endif
        completed += walk.play(n, strands);
    }
    engine.loadScene("LevelSelectScene");
    walk.run(30);

    std::printf("peak_rss_mb %.1f\n", statusKb("VmHWM:") / 1024.0);
    std::printf("rss_home_mb %.1f\n", afterHome / 1024.0);
    std::printf("rss_end_mb %.1f\n", statusKb("VmRSS:") / 1024.0);
    std::printf("rss_end_heap_mb %.1f\n", statusKb("RssAnon:") / 1024.0);
    std::printf("rss_end_files_mb %.1f\n", statusKb("RssFile:") / 1024.0);
    std::printf("levels_completed %d\n", completed);
    std::printf("frames %ld\n", walk.frames);
    std::printf("audio %s\n", backend.audioAvailable() ? "dummy device" : "none");
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    return 0;
}
