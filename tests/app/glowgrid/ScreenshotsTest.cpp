// Pictures of every screen, for a person to look at, in the window shapes that matter most: the
// desktop's, a square window, and a wide phone held either way. Drawn by the desktop's own
// renderer under SDL's offscreen driver into the build folder's screenshots/.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/driver/Driver.h"
#include "content/Content.h"
#include "platform/Engine.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/support/ScreenWalk.h"

namespace {

namespace fs = std::filesystem;

TEST(ScreenshotsTest, EveryScreenInTheFourShapesThatMatterMost) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path out = GLOWGRID_SCREENSHOTS;
    fs::create_directories(out);
    const fs::path data = fs::temp_directory_path() / ("glowgrid-shots-" + std::to_string(::getpid()));
    for (const shapes::ScreenShape shape :
         {shapes::kDesktop, shapes::ScreenShape{1000, 1000, "square"}, shapes::ScreenShape{2400, 1080, "wide"},
          shapes::ScreenShape{1080, 2400, "tall"}}) {
        fs::remove_all(data);
        eng::sdl::SdlBackend::Options o;
        o.dataDir = data.string();
        o.artDirectory = content::artDirectory();
        o.width = shape.width;
        o.height = shape.height;
        o.hidden = true;
        std::optional<eng::sdl::SdlBackend> backend(std::in_place, o);
        auto engine = std::make_unique<eng::Engine>(*backend);
        content::Settings settings;
        settings.synthesiseAudio = false;
        content::start(*engine, settings);
        driver::Driver drive(*engine);
        drive.open(content::kFirstScene);
        shapes::storeSomeProgress();
        for (const shapes::Screen& s : shapes::kScreens) {
            shapes::openScreen(drive, s);
            if (HasFatalFailure()) return;
            const fs::path file =
                out / (std::string(s.name) + "-" + std::to_string(shape.width) + "x" + std::to_string(shape.height) + ".png");
            EXPECT_TRUE(backend->saveScreenshot(*engine, file.string())) << file;
            EXPECT_GT(fs::file_size(file), 1000u) << file;
        }
        engine.reset();
        backend.reset();
    }
    fs::remove_all(data);
}

}  // namespace
