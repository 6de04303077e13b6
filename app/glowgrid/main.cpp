// glowgrid: the desktop game. With --screenshot it plays a fixed script instead of waiting for a
// player, and saves what the screen shows.

#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLineText.h"
#include "app/WrittenOutput.h"
#include "app/driver/Driver.h"
#include "app/glowgrid/DataFolder.h"
#include "app/glowgrid/GameOptions.h"
#include "content/Content.h"
#include "content/SettingsFile.h"
#include "platform/Engine.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/StartupTrace.h"
#include "endless/PlayedBoard.h"
#include "state/GameManager.h"

namespace {

constexpr double kStepSeconds = 0.6;  // after each press, as glowgrid-cli walk waits by default

// The scripted run: the first frame, the help popup away, the taps, the presses, the rest of the frames.
int playScript(eng::sdl::SdlBackend& backend, eng::Engine& engine, const desktop::Options& opt) {
    driver::Driver drive(engine);
    drive.runFrames(1);
    if (!opt.taps.empty()) {
        drive.dismissHelp();
        for (int no : opt.taps) {
            if (!drive.cable(no)) {
                std::cerr << "glowgrid: --taps: no cable " << no << " on this board\n";
                return 2;
            }
            drive.tapCable(no);
            drive.runFrames(1);
        }
    }
    for (const std::string& step : opt.presses) {
        bool taken = false;
        if (std::string problem = drive.step(step, kStepSeconds, taken); !problem.empty()) {
            std::cerr << "glowgrid: --presses: " << problem << '\n';
            return 2;
        }
    }
    drive.runFrames(opt.frames - 1);
    return backend.saveScreenshot(engine, opt.screenshot) ? 0 : 1;
}

int run(int argc, char** argv) {
    eng::sdl::startupMark("main");
    desktop::ParsedOptions parsed = desktop::parseOptions(argc, argv);
    if (!parsed.options) {
        std::cout << parsed.out;
        std::cerr << parsed.err;
        return parsed.exitCode;
    }
    const desktop::Options& opt = *parsed.options;

    content::Settings settings;

    eng::sdl::SdlBackend::Options bo;
    bo.dataDir = opt.dataDir;
    const desktop::DataFolder data = desktop::DataFolder::find(desktop::DataFolder::programFolder());
    bo.artDirectory = data.artDirectory();
    bo.appId = GLOWGRID_APP_ID;
    bo.icon = "app_icon";
    bo.width = opt.width;
    bo.height = opt.height;
    bo.fitScreen = !opt.sizeGiven;
    bo.hidden = !opt.screenshot.empty();
    bo.sampleRate = settings.sampleRate;
    bo.echoLog = opt.log;
    std::optional<eng::sdl::SdlBackend> backend;
    try {
        backend.emplace(bo);
    } catch (const std::runtime_error& e) {
        std::cerr << "glowgrid: " << e.what() << '\n';
        return 1;
    }
    if (!data.problem().empty()) backend->warnLine(data.problem());
    // The first screen shows before the sounds are made, and only a sound asked for makes them:
    // the music starts a moment after the screen. A scripted run plays no frames of the loop, so
    // it makes them at once.
    if (opt.screenshot.empty())
        backend->makeSoundsWhenAsked(content::loadAssetsLater(settings));
    else
        content::loadAssets(settings);

    // The settings file beside the store, then the command line, which wins.
    if (!backend->dataDirectory().empty())
        content::readSettingsFile(backend->dataDirectory() + "/settings.txt", settings,
                                  [&backend](const std::string& line) { backend->warnLine(line); });
    if (!opt.socialUrl.empty()) settings.socialUrl = opt.socialUrl;

    eng::Engine engine(*backend);
    content::start(engine, settings, content::MakeClips::Later);  // made above, or once a sound is asked for
    if (opt.level) GameManager::levelNo = *opt.level;
    if (opt.code) PlayedBoard::playPuzzle(*opt.code);
    std::string first = opt.scene.empty() ? content::kFirstScene : opt.scene;
    if (!engine.hasScene(first)) {
        std::cerr << "glowgrid: --scene: no scene named " << args::quoted(first) << '\n';
        return 2;
    }
    engine.loadSceneNow(first);
    eng::sdl::startupMark("scene");

    if (!opt.screenshot.empty()) return playScript(*backend, engine, opt);
    backend->run(engine);
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return args::finishOutput("glowgrid", run(argc, argv)); }
