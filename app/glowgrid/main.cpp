// glowgrid: the desktop game. With --screenshot it plays a fixed script instead of waiting for a
// player, and saves what the screen shows.

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Cable.h"
#include "Content.h"
#include "Engine.h"
#include "GameManager.h"
#include "Physics.h"
#include "SdlBackend.h"
#include "Timer.h"
#include "Ui.h"
#include "UrlOpener.h"

namespace {

constexpr double kScriptFrame = 1.0 / 60.0;
constexpr int kSlideOutFrames = 30;

struct Options {
    std::string dataDir;
    std::string socialUrl;
    std::string screenshot;
    std::string scene;
    std::optional<int> level;
    std::vector<int> taps;
    int frames = 30;
    int width = 1500;
    int height = 1000;
};

// "1500x1000" -> 1500, 1000; CLI11 reports the message of anything else.
std::string checkSize(const std::string& text, int* w, int* h) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return "not WIDTHxHEIGHT: '" + text + "'";
    int a = 0, b = 0;
    auto r1 = std::from_chars(text.data(), text.data() + x, a);
    auto r2 = std::from_chars(text.data() + x + 1, text.data() + text.size(), b);
    if (r1.ec != std::errc() || r1.ptr != text.data() + x || r2.ec != std::errc() ||
        r2.ptr != text.data() + text.size())
        return "not WIDTHxHEIGHT: '" + text + "'";
    if (a < 64 || b < 64 || a > 16384 || b > 16384) return "each side must be 64 to 16384 pixels: '" + text + "'";
    if (w) *w = a;
    if (h) *h = b;
    return {};
}

// The place on the canvas where a player would tap this cable: along its middle, clear of any
// cable laid across it, as the headless tool aims.
std::optional<eng::Vec2> cableTapPoint(eng::Engine& engine, int no) {
    for (Cable* c : engine.componentsOfType<Cable>()) {
        if (c->no != no) continue;
        auto* hit = c->gameObject()->getComponent<eng::BoxHitArea>();
        if (!hit) return std::nullopt;
        for (float t : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f, 0.22f, 0.78f, 0.15f, 0.85f}) {
            eng::Vec2 p = engine.worldToCanvas(hit->worldPointAlong(t));
            if (engine.pick(p).object == c->gameObject()) return p;
        }
        return engine.worldToCanvas(hit->worldCentre());
    }
    return std::nullopt;
}

void tapAt(eng::Engine& engine, eng::Vec2 canvas) {
    engine.pointerDown(canvas);
    engine.pointerUp(canvas);
}

void runFrames(eng::Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.frame(kScriptFrame);
}

// The scripted run: the first frame, the help popup away, the taps, the rest of the frames.
int playScript(eng::sdl::SdlBackend& backend, eng::Engine& engine, const Options& opt) {
    runFrames(engine, 1);
    if (!opt.taps.empty()) {
        eng::GameObject* help = engine.find("HelpPopUp");
        auto* slide = help ? help->getComponent<eng::PopupSlide>() : nullptr;
        if (slide && slide->isShown()) {
            for (int i = 0; i < 120 && slide->isMoving(); ++i) runFrames(engine, 1);  // let it settle first
            if (auto* button = help->getComponentInChildren<eng::UIButton>())
                tapAt(engine, button->gameObject()->getComponent<eng::UIRect>()->canvasCentre());
            runFrames(engine, kSlideOutFrames);
        }
        for (int no : opt.taps) {
            auto p = cableTapPoint(engine, no);
            if (!p) {
                std::cerr << "glowgrid: --taps: no cable " << no << " on this board\n";
                return 2;
            }
            tapAt(engine, *p);
            runFrames(engine, 1);
        }
    }
    runFrames(engine, opt.frames - 1);
    return backend.saveScreenshot(engine, opt.screenshot) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    std::string size = "1500x1000";
    CLI::App app{
        "glowgrid: a puzzle of bulbs and cables.\n"
        "Without --screenshot it opens the game's window; F11 switches to full screen."};
    app.add_option("--data-dir", opt.dataDir, "folder for the saved progress (default: the user's data folder)");
    app.add_option("--social-url", opt.socialUrl, "address the home screen's link opens (http or https)")
        ->check([](const std::string& s) {
            return eng::sdl::UrlOpener::isWebAddress(s) ? std::string() : "not an http or https address: '" + s + "'";
        });
    auto* shot = app.add_option("--screenshot", opt.screenshot,
                                "play a fixed script without waiting for input and save the screen as this PNG");
    app.add_option("--scene", opt.scene, "scene to open first (default HomeScene)");
    app.add_option("--level", opt.level, "level number to play, set before the first scene opens")
        ->check(CLI::Range(1, 1000000));
    app.add_option("--taps", opt.taps,
                   "with --screenshot: dismiss the help popup, then tap these cables by number, e.g. 3,3,12")
        ->delimiter(',')
        ->check(CLI::PositiveNumber)
        ->needs(shot);
    app.add_option("--frames", opt.frames, "with --screenshot: frames of 1/60 s to run (default 30)")
        ->check(CLI::Range(1, 1000000))
        ->needs(shot);
    app.add_option("--size", size, "window size in pixels, WIDTHxHEIGHT (default 1500x1000)")
        ->check([](const std::string& s) { return checkSize(s, nullptr, nullptr); });

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) {
            std::cout << app.help();
            return 0;
        }
        std::cerr << "glowgrid: " << e.what() << " (see glowgrid --help)\n";
        return 2;
    }
    checkSize(size, &opt.width, &opt.height);

    content::Settings settings;
    if (!opt.socialUrl.empty()) settings.socialUrl = opt.socialUrl;
    content::loadAssets(settings);

    eng::sdl::SdlBackend::Options bo;
    bo.dataDir = opt.dataDir;
    bo.artDirectory = content::artDirectory();
    bo.width = opt.width;
    bo.height = opt.height;
    bo.hidden = !opt.screenshot.empty();
    bo.sampleRate = settings.sampleRate;
    std::optional<eng::sdl::SdlBackend> backend;
    try {
        backend.emplace(bo);
    } catch (const std::runtime_error& e) {
        std::cerr << "glowgrid: " << e.what() << '\n';
        return 1;
    }

    eng::Engine engine(*backend);
    GameManager::reset();
    Timer::reset();
    if (opt.level) GameManager::levelNo = *opt.level;
    content::registerScenes(engine, settings);
    std::string first = opt.scene.empty() ? content::kFirstScene : opt.scene;
    if (!engine.hasScene(first)) {
        std::cerr << "glowgrid: --scene: no scene named '" << first << "'\n";
        return 2;
    }
    engine.loadSceneNow(first);

    if (!opt.screenshot.empty()) return playScript(*backend, engine, opt);
    backend->run(engine);
    return 0;
}
