// What the desktop draws for a scene: boxes where their objects put them, turned and scaled with
// their parents, in layer and depth order; the UI on its own canvas; buttons' states; a popup's
// backdrop; text centred; art rasterised once. Drawn by SDL's software renderer into a picture in
// memory, so no window or display is needed; each test runs with colours modulated as a GPU
// draws them and baked as the software renderer draws them.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Headless.h"
#include "platform/Sprite.h"
#include "platform/Ui.h"
#include "platform/sdl/Renderer.h"

namespace fs = std::filesystem;
using namespace eng;
using eng::sdl::Renderer;

namespace {

// Builds small scenes, draws them into a surface in memory and reads pixels back to see what
// landed where. Each test hands load() a function that fills the scene; draw() then collects a
// frame from the engine and paints it, and at(), near() and runsAlongRow() inspect the result.
// px() and py() turn board points into pixels and hold only while the camera sits at the origin
// with the scale noted here. A test must load before it draws, and draw again after a change
// before it reads pixels.
constexpr int kW = 600, kH = 400;  // 40 pixels a unit, board and canvas alike, with the camera at 5
const Color kBackground = Color::rgb(0x102030);

// Lets unique_ptr hand the surface back through SDL, which allocated it; plain delete would be
// wrong for it.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

class RendererTest : public ::testing::TestWithParam<Renderer::Tinting> {
protected:
    // The order matters: the art files and the surface come first, then the SDL renderer that
    // paints into that surface, then the Renderer built on both. The scene is only registered
    // here, so nothing is created until load().
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's art.
        artDir = fs::temp_directory_path() / ("glowgrid-art-" + std::to_string(::getpid()));
        fs::create_directories(artDir);
        std::ofstream(artDir / "square.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">"
               "<rect width=\"10\" height=\"10\" fill=\"#ffffff\"/></svg>";
        // A file that exists but cannot be read as a picture, so that a decoding failure is tested
        // apart from a missing file.
        std::ofstream(artDir / "broken.svg") << "this is not a picture";

        // The cast matters: in whole numbers 600 / 400 is 1, not 1.5, and the engine's idea of the
        // screen would no longer match the surface.
        game.backend.screenAspect = static_cast<float>(kW) / kH;
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
        sw.reset(SDL_CreateSoftwareRenderer(surface.get()));
        ASSERT_TRUE(sw) << SDL_GetError();
        renderer = std::make_unique<Renderer>(
            sw.get(), artDir.string(), [this](const std::string& l) { log.push_back(l); }, GetParam());

        // The camera is made before build runs, so a test's function may move or zoom it. build is
        // looked up when the scene loads, not when it is registered, which lets load() swap it in
        // afterwards.
        engine.registerScene("S", [this](Engine& e) {
            camera = e.createObject("Main Camera");
            camera->tag = "MainCamera";
            auto* cam = camera->addComponent<Camera>();
            cam->background = kBackground;
            build(e);
        });
    }
    // The Renderer goes first because it holds a bare pointer to the SDL renderer and a callback
    // into this fixture, both of which must outlive it.
    void TearDown() override {
        renderer.reset();
        fs::remove_all(artDir);
    }

    // build must be set before the load, since loading the scene is what calls it.
    void load(std::function<void(Engine&)> b) {
        build = std::move(b);
        engine.loadSceneNow("S");
    }
    // Collects without painting, for tests that care about the item list or the hash rather than
    // the pixels.
    Renderer::Frame frame() { return renderer->collect(engine, kW, kH); }
    void draw() { renderer->draw(frame()); }

    SDL_Color at(int x, int y) const {
        // The pitch is a row's length in bytes and may include padding, so the row is found
        // through a byte pointer and only then read as 32-bit pixels. Coordinates are not checked:
        // x must be in 0 to 599 and y in 0 to 399.
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const char*>(surface->pixels) + y * surface->pitch);
        SDL_Color c;
        SDL_GetRGBA(row[x], surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    // Board point to pixel, for a camera at the origin.
    static int px(float x) { return static_cast<int>(std::lround(kW / 2 + x * 40)); }
    // Board y grows upward and pixel rows grow downward, hence the minus: py(1) is 160, above the
    // middle row 200.
    static int py(float y) { return static_cast<int>(std::lround(kH / 2 - y * 40)); }

    // Compares red, green and blue, each within slack steps of 255, to allow for rounding and
    // blending. Alpha is not looked at.
    static bool near(SDL_Color c, Color want, int slack = 6) {
        auto ch = [](float v) { return static_cast<int>(std::lround(v * 255)); };
        return std::abs(c.r - ch(want.r)) <= slack && std::abs(c.g - ch(want.g)) <= slack &&
               std::abs(c.b - ch(want.b)) <= slack;
    }
    // Tighter than the usual slack, so that even a faint mark counts as something drawn.
    bool isBackground(int x, int y) const { return near(at(x, y), kBackground, 2); }

    // Adds a sprite whose position is local to its parent, if it has one. The component is
    // returned so a test can still change its layer, its corner radius or its object's turn before
    // drawing.
    SpriteRenderer* sprite(Engine& e, const std::string& name, Vec3 pos, Vec2 size, Color color,
                           GameObject* parent = nullptr, const std::string& art = "#rect") {
        GameObject* o = e.createObject(name, parent);
        o->transform.localPosition = pos;
        auto* s = o->addComponent<SpriteRenderer>();
        s->sprite = art;
        s->size = size;
        s->color = color;
        return s;
    }
    // The UI counterpart of sprite(): the position is in canvas units, and the object is returned
    // so that buttons, popups or children can be added to it.
    GameObject* uiBox(Engine& e, const std::string& name, Vec2 canvas, Vec2 size, Color color,
                      GameObject* parent = nullptr, const std::string& art = "#rect") {
        GameObject* o = e.createObject(name, parent);
        o->transform.localPosition = {canvas.x, canvas.y, 0};
        o->addComponent<UIRect>()->size = size;
        auto* img = o->addComponent<UIImage>();
        img->sprite = art;
        img->color = color;
        return o;
    }

    // Runs of non-background pixels along a row, as [first, last] pairs.
    std::vector<std::pair<int, int>> runsAlongRow(int y) const {
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < kW; ++x) {
            if (isBackground(x, y)) continue;
            // A pixel right after the last run extends it; any gap starts a new one. Painted
            // columns 5, 6, 7 and 10 give [5, 7] and [10, 10].
            if (!runs.empty() && runs.back().second == x - 1)
                runs.back().second = x;
            else
                runs.push_back({x, x});
        }
        return runs;
    }

    // game must stay declared before engine, which is a reference into it, because members are
    // initialised in declaration order.
    HeadlessGame game;
    Engine& engine = game.engine;
    GameObject* camera = nullptr;
    std::function<void(Engine&)> build = [](Engine&) {};
    fs::path artDir;
    // Declared in the order of dependence, so destruction runs backwards: the SDL renderer is gone
    // before the surface it paints into.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface;
    std::unique_ptr<SDL_Renderer, RendererDeleter> sw;
    std::unique_ptr<Renderer> renderer;
    std::vector<std::string> log;
};

}  // namespace

TEST_P(RendererTest, TheScreenIsClearedToTheCameraBackground) {
    load([](Engine&) {});
    draw();
    EXPECT_TRUE(isBackground(0, 0));
    EXPECT_TRUE(isBackground(kW - 1, kH - 1));
}

TEST_P(RendererTest, ASpriteCoversItsBoxAndNothingMore) {
    // The box spans x -5 to -3 and y 1.5 to 2.5, which is columns 100 to 179 and rows 100 to 139.
    // The probes sit one pixel inside a corner and a few pixels beyond the left, right and top
    // edges.
    load([this](Engine& e) { sprite(e, "r", {-4, 2, 0}, {2, 1}, Color::rgb(0xff0000)); });
    draw();
    EXPECT_TRUE(near(at(px(-4), py(2)), Color::rgb(0xff0000)));
    EXPECT_TRUE(near(at(px(-5) + 1, py(2.5f) + 1), Color::rgb(0xff0000)));  // just inside a corner
    EXPECT_TRUE(isBackground(px(-5) - 2, py(2)));
    EXPECT_TRUE(isBackground(px(-3) + 2, py(2)));
    EXPECT_TRUE(isBackground(px(-4), py(2.5f) - 2));
}

TEST_P(RendererTest, ACableTurnedAQuarterDrawsUpright) {
    load([this](Engine& e) {
        auto* s = sprite(e, "cable", {2, 0, 0}, {4, 0.25f}, Color::rgb(0xffaa00), nullptr, "#line");
        // Turned about its own centre, the bar covers y -2 to 2 and is a quarter unit wide around
        // x 2, so the probe at y 2.3 lies past its end.
        s->gameObject()->transform.localRotation = -90;
    });
    draw();
    EXPECT_TRUE(near(at(px(2), py(1.5f)), Color::rgb(0xffaa00)));
    EXPECT_TRUE(near(at(px(2), py(-1.5f)), Color::rgb(0xffaa00)));
    EXPECT_TRUE(isBackground(px(3.5f), py(0)));  // where it would lie unturned
    EXPECT_TRUE(isBackground(px(2), py(2.3f)));
    auto runs = runsAlongRow(py(0));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR((runs[0].first + runs[0].second) / 2.0, px(2), 1.0);
    EXPECT_NEAR(runs[0].second - runs[0].first + 1, 10, 1);  // a quarter unit thick
}

TEST_P(RendererTest, AParentsScaleAndTurnReachItsChildren) {
    load([this](Engine& e) {
        GameObject* parent = e.createObject("parent");
        parent->transform.localPosition = {-2, -2, 0};
        // A child one unit wide becomes three, centred at -2: from -3.5 to -0.5, or columns 160 to
        // 279.
        parent->transform.localScale = {3, 1, 1};
        sprite(e, "stretched", {0, 0, 0}, {1, 0.5f}, Color::rgb(0x00ff00), parent);

        GameObject* turned = e.createObject("turned");
        turned->transform.localPosition = {4, 0, 0};
        turned->transform.localRotation = 90;
        // Scale applies before the turn: the child's offset (1, 0) grows to (2, 0), then turns to
        // (0, 2). The other order would leave it at (4, 1).
        turned->transform.localScale = {2, 1, 1};
        sprite(e, "child", {1, 0, 0}, {1, 0.5f}, Color::rgb(0x0000ff), turned);  // lands at (4, 2), 2 tall
    });
    draw();
    auto runs = runsAlongRow(py(-2));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].first, px(-3.5f), 1);
    EXPECT_NEAR(runs[0].second, px(-0.5f) - 1, 1);

    EXPECT_TRUE(near(at(px(4), py(2.9f)), Color::rgb(0x0000ff)));
    EXPECT_TRUE(near(at(px(4), py(1.1f)), Color::rgb(0x0000ff)));
    EXPECT_TRUE(isBackground(px(4), py(3.2f)));
    EXPECT_TRUE(isBackground(px(4.4f), py(2)));
}

TEST_P(RendererTest, AnyOtherTurnDrawsTurnedToo) {
    load([this](Engine& e) {
        auto* s = sprite(e, "diagonal", {0, 0, 0}, {4, 0.3f}, Color::rgb(0xffaa00), nullptr, "#line");
        s->gameObject()->transform.localRotation = 45;  // counter-clockwise: up to the right
    });
    draw();
    // These points lie about 1.7 units along a bar that reaches 2 from its centre. The mirrored
    // point below would be hit if the turn ran clockwise, and (1.8, 0) if there were no turn at
    // all. The slack is wider than usual to leave room for blending on a slanted shape.
    EXPECT_TRUE(near(at(px(1.2f), py(1.2f)), Color::rgb(0xffaa00), 24));
    EXPECT_TRUE(near(at(px(-1.2f), py(-1.2f)), Color::rgb(0xffaa00), 24));
    EXPECT_TRUE(isBackground(px(1.2f), py(-1.2f)));
    EXPECT_TRUE(isBackground(px(1.8f), py(0)));
}

TEST_P(RendererTest, LayersFirstThenTheFartherDepthThenCreationOrder) {
    load([this](Engine& e) {
        // The first two pairs are created in the opposite order to the one expected on screen, so
        // creation order alone would fail: layer 1 must cover layer 0, and depth 1 must cover
        // depth 5. The last pair ties on both, and the later one wins.
        sprite(e, "upper layer", {-4, 0, 0}, {1, 1}, Color::rgb(0x00ff00))->layer = 1;
        sprite(e, "lower layer", {-4, 0, 0}, {1, 1}, Color::rgb(0xff0000))->layer = 0;
        sprite(e, "near", {0, 0, 1}, {1, 1}, Color::rgb(0xffff00));
        sprite(e, "far", {0, 0, 5}, {1, 1}, Color::rgb(0x0000ff));
        sprite(e, "first", {4, 0, 0}, {1, 1}, Color::rgb(0xffffff));
        sprite(e, "second", {4, 0, 0}, {1, 1}, Color::rgb(0xff00ff));
    });
    draw();
    EXPECT_TRUE(near(at(px(-4), py(0)), Color::rgb(0x00ff00)));
    EXPECT_TRUE(near(at(px(0), py(0)), Color::rgb(0xffff00)));
    EXPECT_TRUE(near(at(px(4), py(0)), Color::rgb(0xff00ff)));
}

TEST_P(RendererTest, InactiveObjectsDisabledSpritesAndEmptyNamesDrawNothing) {
    load([this](Engine& e) {
        sprite(e, "off", {-4, 0, 0}, {1, 1}, Color::rgb(0xff0000))->gameObject()->setActive(false);
        sprite(e, "disabled", {0, 0, 0}, {1, 1}, Color::rgb(0xff0000))->enabled = false;
        sprite(e, "empty", {4, 0, 0}, {1, 1}, Color::rgb(0xff0000), nullptr, "");
    });
    draw();
    EXPECT_TRUE(isBackground(px(-4), py(0)));
    EXPECT_TRUE(isBackground(px(0), py(0)));
    EXPECT_TRUE(isBackground(px(4), py(0)));
    // They are left out when the frame is collected, not merely painted invisibly, and an empty
    // art name is not reported as missing art.
    EXPECT_TRUE(frame().items.empty());
    EXPECT_TRUE(log.empty());
}

TEST_P(RendererTest, ADottedGuideKeepsItsSpacingHoweverItIsStretched) {
    load([this](Engine& e) {
        sprite(e, "guide", {0, 3, 0}, {4.4f, 0.1f}, Color::rgb(0xffffff), nullptr, "#dots");
        GameObject* parent = e.createObject("stretch");
        parent->transform.localPosition = {0, -3, 0};
        parent->transform.localScale = {4, 1, 1};
        // 1.1 units stretched by 4 is again 4.4, so both rows must show 20 dots. Stretching the
        // pattern itself would give 5 dots about 35 pixels apart instead of 20 at 8.8.
        sprite(e, "stretched guide", {0, 0, 0}, {1.1f, 0.1f}, Color::rgb(0xffffff), parent, "#dots");
    });
    draw();
    auto plain = runsAlongRow(py(3));
    auto stretched = runsAlongRow(py(-3));
    EXPECT_EQ(plain.size(), 20u);  // 4.4 units at 0.22 apart
    EXPECT_EQ(stretched.size(), 20u);
    for (size_t i = 1; i < stretched.size(); ++i)
        EXPECT_NEAR(stretched[i].first - stretched[i - 1].first, 0.22f * 40, 1.5f);
}

TEST_P(RendererTest, TheUiStaysOnItsCanvasWhenTheCameraMovesAndZooms) {
    load([this](Engine& e) {
        camera->transform.localPosition = {10, 0, -10};
        // A half-height of 10 puts 20 units into 400 pixels. The world box is then 20 pixels wide
        // around column 340, so 12 pixels to the side is clear; at the old scale it would still be
        // covered. The UI box keeps its 40 pixels.
        camera->getComponent<Camera>()->orthographicSize = 10;  // 20 pixels a board unit
        sprite(e, "world", {12, 0, 0}, {1, 1}, Color::rgb(0xff0000));
        uiBox(e, "ui", {-3, 0}, {1, 1}, Color::rgb(0x00ff00));
    });
    draw();
    EXPECT_TRUE(near(at(kW / 2 + 40, kH / 2), Color::rgb(0xff0000)));  // 2 units right of the camera
    EXPECT_TRUE(isBackground(kW / 2 + 40 + 12, kH / 2));
    EXPECT_TRUE(near(at(px(-3), py(0)), Color::rgb(0x00ff00)));  // canvas units never change
    EXPECT_TRUE(isBackground(px(-3) + 22, py(0)));
}

TEST_P(RendererTest, AFullScreenUiBoxCoversTheWholeScreen) {
    load([this](Engine& e) {
        // On its own terms this box is 4 pixels wide and away from the corners, so corners painted
        // in its colour prove that fullScreen overrides both place and size.
        GameObject* o = uiBox(e, "backdrop", {3, 3}, {0.1f, 0.1f}, Color::rgb(0x333333));
        o->getComponent<UIRect>()->fullScreen = true;
    });
    draw();
    EXPECT_TRUE(near(at(0, 0), Color::rgb(0x333333)));
    EXPECT_TRUE(near(at(kW - 1, kH - 1), Color::rgb(0x333333)));
}

TEST_P(RendererTest, ButtonsShowTheirStateOnThemselvesAndWhatTheyHold) {
    GameObject* pressed = nullptr;
    load([&](Engine& e) {
        auto button = [&](const char* name, float x, UIButton::Visual v) {
            GameObject* o = uiBox(e, name, {x, 0}, {1.5f, 1}, Color::white());
            o->addComponent<UIButton>()->visual = v;
            uiBox(e, "label", {0, 1}, {0.5f, 0.5f}, Color::white(), o);
            return o;
        };
        button("normal", -4, UIButton::Visual::Normal);
        button("disabled", -2, UIButton::Visual::Disabled);
        button("pressed", 0, UIButton::Visual::Pressed);
        pressed = button("held", 2, UIButton::Visual::Normal);
    });
    // The serial exists only once the scene is loaded, so this has to follow load(). The held
    // button's own visual stays Normal: the darkening comes from the renderer's pressed serial.
    renderer->setPressed(pressed->serial());
    draw();
    auto grey = [](float v) { return Color{v, v, v, 1}; };
    EXPECT_TRUE(near(at(px(-4), py(0)), Color::white()));
    // At a third of its strength over the background.
    Color dim = lerp(kBackground, Color::white(), 0.35f);
    EXPECT_TRUE(near(at(px(-2), py(0)), dim, 4));
    EXPECT_TRUE(near(at(px(-2), py(1)), dim, 4));  // its label too
    // White at 0.8 is about 204 in each channel. The held button below must look the same as one
    // whose visual is Pressed.
    EXPECT_TRUE(near(at(px(0), py(0)), grey(0.8f), 4));
    EXPECT_TRUE(near(at(px(2), py(0)), grey(0.8f), 4));  // held down under a finger
    EXPECT_TRUE(near(at(px(2), py(1)), grey(0.8f), 4));
}

TEST_P(RendererTest, AShownPopupDimsEverythingDrawnBeforeIt) {
    load([this](Engine& e) {
        sprite(e, "board", {-5, 0, 0}, {1, 1}, Color::rgb(0xff0000));
        uiBox(e, "button beside", {5, 0}, {1, 1}, Color::rgb(0x00ff00));
        GameObject* popup = uiBox(e, "popup", {0, 0}, {4, 3}, Color::rgb(0x2040c0));
        // Starts the popup open, so a single draw shows the backdrop at full strength without
        // running any frames.
        popup->addComponent<PopupSlide>()->startShown = true;
        uiBox(e, "its button", {0, -1}, {1, 0.5f}, Color::white(), popup);
    });
    draw();
    // Under the full backdrop 0.45 of a colour is left, so red 255 becomes about 115. The corner
    // shows that the backdrop covers the bare background too, where blue drops from 48 to about
    // 22.
    EXPECT_TRUE(near(at(px(-5), py(0)), Color{0.45f, 0, 0, 1}, 4));
    EXPECT_TRUE(near(at(px(5), py(0)), Color{0, 0.45f, 0, 1}, 4));
    EXPECT_TRUE(near(at(0, 0), lerp(Color{0, 0, 0, 1}, kBackground, 0.45f), 4));
    EXPECT_TRUE(near(at(px(0), py(0.5f)), Color::rgb(0x2040c0)));  // the card itself is not dimmed
    EXPECT_TRUE(near(at(px(0), py(-1)), Color::white()));
}

TEST_P(RendererTest, ThePopupsBackdropFadesWithItsSlide) {
    PopupSlide* slide = nullptr;
    load([&](Engine& e) {
        GameObject* popup = uiBox(e, "popup", {0, 0}, {1, 1}, Color::white());
        slide = popup->addComponent<PopupSlide>();
    });
    draw();
    EXPECT_TRUE(isBackground(0, 0));  // hidden: no backdrop
    slide->toggle();
    game.runFrames(3);  // part of the way in
    draw();
    // Copied now because the next draw paints over the same surface.
    SDL_Color partWay = at(0, 0);
    game.runSeconds(1);
    draw();
    SDL_Color shown = at(0, 0);
    // Blue is the background's strongest channel and so has the most room to darken. The strict
    // order, shown below part way below background, fails if the backdrop jumps straight to full
    // strength or does not appear at all.
    EXPECT_LT(shown.b, partWay.b);
    EXPECT_LT(partWay.b, static_cast<int>(std::lround(kBackground.b * 255)));
}

TEST_P(RendererTest, TextSitsWithItsCapitalsCentredOnItsObject) {
    load([this](Engine& e) {
        GameObject* o = e.createObject("label");
        o->transform.localPosition = {2, 1, 0};
        o->addComponent<UIRect>()->size = {3, 1};
        auto* t = o->addComponent<UIText>();
        t->text = "HH";
        t->size = 1;
        GameObject* w = e.createObject("world text");
        w->transform.localPosition = {-3, -2, 0};
        auto* wt = w->addComponent<WorldText>();
        wt->text = "H";
        wt->size = 1.5f;
        wt->bold = true;
    });
    draw();
    // Finds the smallest box around bright pixels in a region whose right and bottom edges are
    // excluded. The background's red is 16, so the threshold of 128 picks out the letters and
    // skips their faint edges. With nothing found maxX stays -1, which is what the assertions on
    // element 2 catch.
    auto box = [&](int x0, int y0, int x1, int y1) {
        int minX = kW, maxX = -1, minY = kH, maxY = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (at(x, y).r > 128) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        return std::array<int, 4>{minX, minY, maxX, maxY};
    };
    auto ui = box(px(0.5f), py(2), px(3.5f), py(0));
    ASSERT_GE(ui[2], 0) << "no text drawn";
    // H is symmetric and has no descender, so the middle of its ink is the middle of its capitals.
    EXPECT_NEAR((ui[0] + ui[2]) / 2.0, px(2), 2);
    EXPECT_NEAR((ui[1] + ui[3]) / 2.0, py(1), 2);
    EXPECT_GT(ui[3] - ui[1], 20);  // capitals about 0.7 of the em

    auto world = box(px(-5), py(0), px(-1), py(-4));
    ASSERT_GE(world[2], 0) << "no world text drawn";
    EXPECT_NEAR((world[0] + world[2]) / 2.0, px(-3), 2);
    EXPECT_NEAR((world[1] + world[3]) / 2.0, py(-2), 2);
}

TEST_P(RendererTest, ArtIsDrawnFromItsFileAndRasterisedOnlyOnce) {
    load([this](Engine& e) { sprite(e, "art", {0, 0, 0}, {2, 2}, Color::rgb(0x00ffff), nullptr, "square"); });
    draw();
    EXPECT_TRUE(near(at(px(0), py(0)), Color::rgb(0x00ffff)));
    EXPECT_TRUE(near(at(px(-1) + 1, py(1) + 1), Color::rgb(0x00ffff)));
    EXPECT_TRUE(isBackground(px(-1) - 2, py(0)));
    // Counted after the first draw, when the art has been rasterised. The ten draws that follow
    // must find it in the cache, so the count may not grow.
    size_t cached = renderer->cachedPictures();
    for (int i = 0; i < 10; ++i) draw();
    EXPECT_EQ(renderer->cachedPictures(), cached);
    EXPECT_TRUE(log.empty());
}

TEST_P(RendererTest, MissingOrBrokenArtDrawsNothingAndSaysSoOnce) {
    load([this](Engine& e) {
        // Three different failures: no such file, a file that is not a picture, and a built-in
        // shape name the renderer does not know. Five draws must leave three log lines in all, one
        // for each.
        sprite(e, "missing", {-3, 0, 0}, {1, 1}, Color::white(), nullptr, "no-such-art");
        sprite(e, "broken", {3, 0, 0}, {1, 1}, Color::white(), nullptr, "broken");
        sprite(e, "unknown shape", {0, 3, 0}, {1, 1}, Color::white(), nullptr, "#star");
    });
    for (int i = 0; i < 5; ++i) draw();
    EXPECT_TRUE(isBackground(px(-3), py(0)));
    EXPECT_TRUE(isBackground(px(3), py(0)));
    EXPECT_TRUE(isBackground(px(0), py(3)));
    EXPECT_EQ(log.size(), 3u);
}

TEST_P(RendererTest, EveryShapeDrawsInsideItsBox) {
    const char* shapes[] = {"#round", "#disc", "#ring", "#line", "#glow", "#dots"};
    load([&](Engine& e) {
        float x = -5;
        for (const char* s : shapes) {
            sprite(e, s, {x, 0, 0}, {1.5f, 1.5f}, Color::white(), nullptr, s)->cornerRadius = 0.3f;
            x += 2;
        }
    });
    draw();
    // Walks the same positions as the scene function, from -5 in steps of 2; change one and the
    // other must follow.
    float x = -5;
    for (const char* s : shapes) {
        // Searches an area instead of testing the centre, since a shape may leave its middle
        // empty. The box reaches 30 pixels from its centre, so the search stays inside it, and the
        // probe at 0.8 units, 32 pixels out, is just beyond it.
        bool drawn = false;
        for (int dy = -25; dy <= 25 && !drawn; ++dy)
            for (int dx = -25; dx <= 25 && !drawn; ++dx) drawn = !isBackground(px(x) + dx, py(0) + dy);
        EXPECT_TRUE(drawn) << s;
        EXPECT_TRUE(isBackground(px(x + 0.8f), py(0))) << s;
        x += 2;
    }
    EXPECT_TRUE(log.empty());
}

TEST_P(RendererTest, TheFrameHashChangesWithWhatReachesTheScreenOnly) {
    SpriteRenderer* s = nullptr;
    load([&](Engine& e) { s = sprite(e, "r", {0, 0, 0}, {1, 1}, Color::rgb(0xff0000)); });
    uint64_t first = frame().hash;
    game.runFrames(5);
    EXPECT_EQ(frame().hash, first);  // time passing moves nothing here
    // One step in one channel is enough to change the hash, and putting the colour back restores
    // it: the hash depends on the frame's content, not on how it came about.
    s->color = Color::rgb(0xff0001);
    EXPECT_NE(frame().hash, first);
    s->color = Color::rgb(0xff0000);
    EXPECT_EQ(frame().hash, first);
    // A hundredth of a unit is 0.4 of a pixel, so moves smaller than a pixel count as well.
    s->gameObject()->transform.localPosition.x = 0.01f;
    EXPECT_NE(frame().hash, first);
    // The same scene collected for a screen one pixel wider must also hash differently.
    EXPECT_NE(renderer->collect(engine, kW + 1, kH).hash, renderer->collect(engine, kW, kH).hash);
}

// Runs each test above once per tinting, which SetUp passes on to the Renderer. The names returned
// here become part of the test names, so they must be distinct and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Tinting, RendererTest,
                         ::testing::Values(Renderer::Tinting::Modulated, Renderer::Tinting::Baked),
                         [](const ::testing::TestParamInfo<Renderer::Tinting>& i) {
                             return i.param == Renderer::Tinting::Baked ? "Baked" : "Modulated";
                         });
