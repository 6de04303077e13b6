// Pictures of every screen, for a person to look at, in the window shapes that matter most: the
// desktop's, a square window, and a wide phone held either way. Drawn by the desktop's own
// renderer under SDL's offscreen driver into the build folder's screenshots/.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/driver/Driver.h"
#include "content/Content.h"
#include "platform/Engine.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/TextCache.h"
#include "tests/support/LetterWidths.h"
#include "tests/support/ScreenWalk.h"

namespace {

namespace fs = std::filesystem;

// Whether any popup the piece stands in is away (hidden or moving).
bool away(const eng::GameObject* o) {
    for (const eng::GameObject* p = o; p; p = p->parent())
        if (auto* slide = p->getComponent<eng::PopupSlide>(); slide && (!slide->isShown() || slide->isMoving()))
            return true;
    return false;
}

// Every line of words shown runs no wider in the desktop's face than the tests that box words
// without drawing them take it to (shapes::wordsWidth): their boxes hold what a player sees.
void wordsFitTheirBoxes(const eng::Engine& engine, eng::sdl::TextCache& faces, float pixelsPerUnit,
                        const std::string& where) {
    for (const eng::GameObject* o : engine.uiDrawOrder()) {
        auto* t = o->getComponent<eng::UIText>();
        if (!t || !o->activeInHierarchy() || !t->enabled || t->text.empty() || t->color.a <= 0 || away(o)) continue;
        const float em = t->size * std::abs(o->transform.lossyScale().y) * pixelsPerUnit;
        const int px = static_cast<int>(std::lround(em));
        const float allowed = shapes::wordsWidth(t->text, t->bold) * px;
        const int drawn = faces.textPixels(t->text, px, t->bold, -1).width;
        EXPECT_LE(drawn, allowed * 1.01f + 3) << '"' << t->text << "\" (" << o->name << ") on " << where;
    }
}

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
        eng::sdl::TextCache faces(nullptr, [](const std::string&) {});
        for (const shapes::Screen& s : shapes::kScreens) {
            shapes::openScreen(drive, s);
            if (HasFatalFailure()) return;
            const fs::path file =
                out / (std::string(s.name) + "-" + std::to_string(shape.width) + "x" + std::to_string(shape.height) + ".png");
            EXPECT_TRUE(backend->saveScreenshot(*engine, file.string())) << file;
            EXPECT_GT(fs::file_size(file), 1000u) << file;
            if (faces.hasFont() || faces.textPixels("a", 10, false).width > 0)
                wordsFitTheirBoxes(*engine, faces, shape.height / (2 * eng::Engine::kCanvasHalfHeight), file.filename());
        }
        engine.reset();
        backend.reset();
    }
    fs::remove_all(data);
}

}  // namespace
