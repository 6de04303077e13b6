// The real desktop game under SDL's offscreen driver: level 1 played with mouse clicks at the
// cables' places on screen, the level-complete popup found in the picture, next level pressed, and
// the progress found in the store file once the game has closed.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/driver/Driver.h"
#include "board/Cable.h"
#include "content/Content.h"
#include "platform/Engine.h"
#include "platform/sdl/SdlBackend.h"
#include "state/GameManager.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 900, kHeight = 600;

class PlayThroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = fs::temp_directory_path() / ("glowgrid-play-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        eng::sdl::SdlBackend::Options o;
        o.dataDir = dir.string();
        o.artDirectory = content::artDirectory();
        o.width = kWidth;
        o.height = kHeight;
        o.hidden = true;
        backend.emplace(o);
        engine = std::make_unique<eng::Engine>(*backend);
        content::start(*engine, settings);
        drive.emplace(*engine);
        drive->open(content::kFirstScene);
    }
    void TearDown() override {
        drive.reset();
        engine.reset();
        backend.reset();
        fs::remove_all(dir);
    }

    // A left click at a point of the canvas, sent through SDL's queue as a mouse would send it.
    void click(eng::Vec2 canvas) {
        float halfW = eng::Engine::kCanvasHalfHeight * kWidth / kHeight;
        int x = static_cast<int>((canvas.x / halfW * 0.5f + 0.5f) * kWidth);
        int y = static_cast<int>((0.5f - canvas.y / (2 * eng::Engine::kCanvasHalfHeight)) * kHeight);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event ev{};
            ev.type = type;
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            ev.button.x = x;
            ev.button.y = y;
            ev.button.windowID = 0;
            SDL_PushEvent(&ev);
        }
        ASSERT_TRUE(backend->pumpEvents(*engine));
    }
    void clickObject(eng::GameObject* o) {
        auto p = o ? engine->tapPoint(o) : std::nullopt;
        ASSERT_TRUE(p.has_value());
        click(*p);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->frame(1.0 / 60);
            backend->drawFrame(*engine);
        }
    }
    eng::GameObject* cable(int no) {
        Cable* c = drive->cable(no);
        return c ? c->gameObject() : nullptr;
    }
    // Share of the pixels where the popup's bright main button would be that have its colour.
    double mainButtonShare() {
        fs::path png = dir / "shot.png";
        EXPECT_TRUE(backend->saveScreenshot(*engine, png.string()));
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> raw(IMG_Load(png.string().c_str()), SDL_FreeSurface);
        if (!raw) return 0;
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> img(
            SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
        int hits = 0, total = 0;
        // "Next level" sits just below the screen's middle, 4.4 of the canvas' 15 units wide.
        for (int y = kHeight / 2 + 22; y < kHeight / 2 + 38; y += 2)
            for (int x = kWidth / 2 - 100; x < kWidth / 2 + 100; x += 4) {
                auto* px = static_cast<Uint8*>(img->pixels) + y * img->pitch + x * 4;
                hits += px[0] > 0xe0 && std::abs(px[1] - 0xc4) < 0x20 && px[2] < 0x90;  // warm amber
                ++total;
            }
        return static_cast<double>(hits) / total;
    }

    // The picture of the screen as it stands, in RGBA bytes.
    using Picture = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
    Picture picture() {
        fs::path png = dir / "shot.png";
        EXPECT_TRUE(backend->saveScreenshot(*engine, png.string()));
        Picture raw(IMG_Load(png.string().c_str()), SDL_FreeSurface);
        if (!raw) return Picture(nullptr, SDL_FreeSurface);
        return Picture(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    }
    // Grey (0 to 255) of a point of the world in the picture, as a screen without colour shows it.
    static double greyAt(const SDL_Surface& img, const eng::Engine& e, eng::Vec2 world) {
        const eng::Vec2 c = e.worldToCanvas(world);
        const float halfW = eng::Engine::kCanvasHalfHeight * kWidth / kHeight;
        const int x = static_cast<int>((c.x / halfW * 0.5f + 0.5f) * kWidth);
        const int y = static_cast<int>((0.5f - c.y / (2 * eng::Engine::kCanvasHalfHeight)) * kHeight);
        if (x < 0 || y < 0 || x >= img.w || y >= img.h) return -1;
        auto* px = static_cast<const Uint8*>(img.pixels) + y * img.pitch + x * 4;
        return 0.299 * px[0] + 0.587 * px[1] + 0.114 * px[2];
    }

    content::Settings settings;
    fs::path dir;
    std::optional<eng::sdl::SdlBackend> backend;
    std::unique_ptr<eng::Engine> engine;
    std::optional<driver::Driver> drive;  // reads the screens; the clicks go through SDL as a mouse's
};

TEST_F(PlayThroughTest, LevelOneByMouseThenNextLevelIsStored) {
    frames(2);
    clickObject(engine->find("PlayBtn"));
    frames(45);
    ASSERT_EQ(engine->activeSceneName(), "GameScene");
    frames(30);  // the help popup slides in
    clickObject(engine->find("HelpOkBtn"));
    frames(30);
    double before = mainButtonShare();
    for (int no : {3, 4, 5, 6, 6, 2, 7, 7, 1}) {
        clickObject(cable(no));
        frames(1);
    }
    frames(60);
    ASSERT_TRUE(drive->popupShown("LevelCompletePopUp"));
    double after = mainButtonShare();
    EXPECT_LT(before, 0.05);
    EXPECT_GT(after, 0.6) << "the level-complete popup's button is not on screen";

    clickObject(engine->find("NextBtn"));
    frames(45);
    EXPECT_EQ(GameManager::levelNo, 2);
    drive.reset();
    engine.reset();
    backend.reset();  // the game closes

    std::ifstream in(dir / "store.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("maxUnlockedLevelNo 2\n"), std::string::npos) << text.str();
}

// A bulb with exactly its number of strands that is not lit yet wears a bright ring, seen in the
// picture's grey alone; one that needs more and an over-full one (on its warning) wear none.
TEST_F(PlayThroughTest, AFullBulbNotLitYetLooksFullInGreyToo) {
    GameManager::levelNo = 1;
    drive->open("GameScene");
    frames(2);
    ASSERT_TRUE(drive->dismissHelp());
    frames(30);
    // 07 and 08 full, 18 over-full, 12 and 23 short; nothing reaches the battery, nothing is lit.
    for (int no : {3, 4, 5, 5}) {
        clickObject(cable(no));
        frames(1);
    }
    frames(10);
    for (bool contrast : {false, true}) {
        SCOPED_TRACE(contrast ? "high contrast" : "as it comes");
        engine->backend().storage().set("highContrast", contrast ? 1 : 0);
        frames(2);
        Picture img = picture();
        ASSERT_TRUE(img);
        // The ring's brightness where no cable runs and no count sits: on three of its diagonals.
        auto ringGrey = [&](const char* name) {
            const eng::GameObject* bulb = engine->find(name);
            const eng::Vec2 at = bulb->transform.position().xy();
            double sum = 0;
            for (eng::Vec2 d : {eng::Vec2{0.41f, 0.41f}, eng::Vec2{-0.41f, 0.41f}, eng::Vec2{-0.41f, -0.41f}})
                sum = std::max(sum, greyAt(*img, *engine, at + d));
            return sum;
        };
        struct Case {
            const char* bulb;
            bool full;
        };
        for (Case c : {Case{"07", true}, Case{"08", true}, Case{"18", false}, Case{"12", false}, Case{"23", false}}) {
            SCOPED_TRACE(c.bulb);
            const double grey = ringGrey(c.bulb);
            if (c.full) EXPECT_GT(grey, 150) << "a bright ring";
            else EXPECT_LT(grey, 80) << "the board's dark around it";
        }
    }
}

}  // namespace
