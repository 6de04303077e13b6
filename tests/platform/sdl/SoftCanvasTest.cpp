// Drawing straight into the window's pixels, as the software renderer does: each blended pixel is
// what the formula for a tinted picture over the screen gives, at every width (the vector code's
// edges), clipped at every side; and a whole frame comes out as SDL's own drawing of it.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SoftCanvas.h"

using namespace eng;
using namespace eng::sdl;

namespace {

Uint32& at(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<char*>(s->pixels) + y * s->pitch)[x];
}

int channel(Uint32 p, int shift) { return static_cast<int>((p >> shift) & 0xff); }

// A straight-alpha ARGB picture tinted by `t`, over an opaque pixel, in real numbers.
Uint32 expected(Uint32 dst, Uint32 src, SDL_Color t) {
    const double a = channel(src, 24) / 255.0 * t.a / 255.0;
    const int tint[3] = {t.b, t.g, t.r};
    Uint32 out = 0;
    for (int c = 0; c < 3; ++c) {
        double s = channel(src, 8 * c) / 255.0 * tint[c] / 255.0;
        double v = s * a + channel(dst, 8 * c) / 255.0 * (1 - a);
        out |= static_cast<Uint32>(std::lround(v * 255)) << (8 * c);
    }
    return out;
}

int worstChannel(Uint32 a, Uint32 b) {
    int worst = 0;
    for (int c = 0; c < 24; c += 8) worst = std::max(worst, std::abs(channel(a, c) - channel(b, c)));
    return worst;
}

struct Surfaces {
    SurfacePtr dst{SDL_CreateRGBSurfaceWithFormat(0, 64, 24, 32, SDL_PIXELFORMAT_RGB888)};
};

// An item added on top of a frame's list.
DrawList::Item* add(DrawList& frame, DrawList::Item::Kind kind, const char* name, float cx, float cy, float w,
                    float h, Color c) {
    DrawList::Item it;
    it.kind = kind;
    it.name = name;
    it.cx = cx;
    it.cy = cy;
    it.w = w;
    it.h = h;
    it.color = c;
    frame.items.push_back(it);
    return &frame.items.back();
}

// Two hidden windows of one size in SDL's software renderer: one whose frames are built on the
// last, one drawn afresh each time to compare with.
struct TwoWindows {
    WindowPtr window, fresh;
    RendererPtr onWindow, onFresh;
    TwoWindows(int w, int h)
        : window(SDL_CreateWindow("t", 0, 0, w, h, SDL_WINDOW_HIDDEN)),
          fresh(SDL_CreateWindow("f", 0, 0, w, h, SDL_WINDOW_HIDDEN)),
          onWindow(window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE) : nullptr),
          onFresh(fresh ? SDL_CreateRenderer(fresh.get(), -1, SDL_RENDERER_SOFTWARE) : nullptr) {}
};

// Pixels of two windows of the same size that differ, but for one.
int differing(SDL_Window* a, SDL_Window* b, int skipX = -1, int skipY = -1) {
    SDL_Surface* sa = SDL_GetWindowSurface(a);
    SDL_Surface* sb = SDL_GetWindowSurface(b);
    int off = 0;
    for (int y = 0; y < sa->h; ++y)
        for (int x = 0; x < sa->w; ++x) off += (x != skipX || y != skipY) && at(sa, x, y) != at(sb, x, y);
    return off;
}

}  // namespace

TEST(SoftCanvasTest, TintedPicturesBlendAsTheFormulaSaysAtEveryWidthAndEdge) {
    std::mt19937 rng(7);
    auto byte = [&] { return static_cast<Uint8>(rng() % 256); };
    Surfaces s;
    ASSERT_TRUE(soft::canDrawInto(s.dst.get()));
    int worst = 0;
    for (int round = 0; round < 300; ++round) {
        const int w = 1 + static_cast<int>(rng() % 40), h = 1 + static_cast<int>(rng() % 6);
        SurfacePtr src(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Runs of clear, opaque white and anything else, as real pictures have.
                int kind = static_cast<int>(rng() % 4);
                Uint32 a = kind == 0 ? 0 : kind == 1 ? 255 : byte();
                at(src.get(), x, y) =
                    kind == 1 ? 0xffffffffu : a << 24 | Uint32(byte()) << 16 | Uint32(byte()) << 8 | byte();
            }
        for (int y = 0; y < s.dst->h; ++y)
            for (int x = 0; x < s.dst->w; ++x) at(s.dst.get(), x, y) = 0xff000000u | (rng() & 0xffffff);
        SurfacePtr before(SDL_ConvertSurface(s.dst.get(), s.dst->format, 0));
        const int px = static_cast<int>(rng() % 80) - 20, py = static_cast<int>(rng() % 30) - 6;
        SDL_Color tint = round % 3 == 0 ? SDL_Color{255, 255, 255, 255} : SDL_Color{byte(), byte(), byte(), byte()};
        if (round % 5 == 0) tint.a = 255;

        auto picture = soft::prepare(SurfacePtr(SDL_ConvertSurface(src.get(), src->format, 0)));
        ASSERT_TRUE(picture);
        soft::draw(s.dst.get(), *picture, px, py, tint);

        for (int y = 0; y < s.dst->h; ++y)
            for (int x = 0; x < s.dst->w; ++x) {
                const bool inside = x >= px && x < px + w && y >= py && y < py + h;
                const Uint32 was = at(before.get(), x, y) & 0xffffff, now = at(s.dst.get(), x, y) & 0xffffff;
                if (!inside) {
                    ASSERT_EQ(now, was) << "a pixel outside the picture changed at " << x << "," << y;
                    continue;
                }
                const int d = worstChannel(now, expected(was, at(src.get(), x - px, y - py), tint));
                worst = std::max(worst, d);
                ASSERT_LE(d, 2) << "at " << x << "," << y << " of a " << w << "x" << h << " picture, round " << round;
            }
    }
    std::cout << "largest difference from the formula: " << worst << " of 255\n";
}

TEST(SoftCanvasTest, FillsCoverTheirRectangleOpaqueOrTranslucent) {
    Surfaces s;
    for (SDL_Color c : {SDL_Color{10, 200, 30, 255}, SDL_Color{200, 100, 50, 140}}) {
        SDL_FillRect(s.dst.get(), nullptr, SDL_MapRGB(s.dst->format, 40, 50, 60));
        soft::fill(s.dst.get(), {-3, 5, 30, 100}, c);
        for (int y = 0; y < s.dst->h; ++y)
            for (int x = 0; x < s.dst->w; ++x) {
                Uint32 base = 0x28323c;  // 40, 50, 60
                Uint32 want =
                    x < 27 && y >= 5
                        ? expected(base, 0xff000000u | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b, {255, 255, 255, c.a})
                        : base;
                ASSERT_LE(worstChannel(at(s.dst.get(), x, y), want), 1) << x << "," << y;
            }
    }
}

// A frame of shapes, text, fills and a turned picture, drawn into an offscreen window (straight)
// and by SDL into a surface (SDL's software renderer, colours baked): the two pictures agree.
TEST(SoftCanvasTest, AWindowDrawnStraightLooksAsSdlDrawsIt) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    constexpr int kW = 320, kH = 200;
    // SDL's blend divides by 256 and rounds down, and each of a few stacked layers adds to that.
    constexpr int kSdlRounding = 6;
    {
        WindowPtr window(SDL_CreateWindow("t", 0, 0, kW, kH, SDL_WINDOW_HIDDEN));
        ASSERT_TRUE(window) << SDL_GetError();
        RendererPtr windowRenderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        ASSERT_TRUE(windowRenderer) << SDL_GetError();
        SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888));
        RendererPtr surfaceRenderer(SDL_CreateSoftwareRenderer(target.get()));
        auto quiet = [](const std::string&) {};
        Renderer straight(windowRenderer.get(), ".", quiet, Renderer::Tinting::Baked);
        Renderer bySdl(surfaceRenderer.get(), ".", quiet, Renderer::Tinting::Baked);

        DrawList frame;
        frame.width = kW;
        frame.height = kH;
        frame.background = Color::rgb(0x101820);
        auto item = [&](DrawList::Item::Kind kind, const char* name, float cx, float cy, float w, float h, Color c) {
            return add(frame, kind, name, cx, cy, w, h, c);
        };
        using K = DrawList::Item::Kind;
        item(K::Picture, "#round", 160, 100, 300, 180, Color::rgb(0x203050))->corner = 0.2f;
        item(K::Fill, "", 80, 60, 60, 40, Color::rgb(0x406080));
        item(K::Fill, "", 120, 80, 60, 40, Color::rgb(0xff8040, 0.5f));
        item(K::Picture, "#disc", 200, 90, 70, 70, Color::rgb(0xffd060));
        item(K::Picture, "#glow", 200, 90, 120, 120, Color::rgb(0xffd060, 0.6f));
        item(K::Picture, "#line", 250, 150, 90, 9, Color::rgb(0xfff0c0))->angle = 90;
        item(K::Picture, "#round", 60, 160, 50, 30, Color::rgb(0x80ff80))->angle = 30;  // drawn by SDL either way
        item(K::Fill, "", 300, 20, 40, 40, Color::rgb(0x00ff00, 0.0f));                 // clear: nothing at all
        item(K::Picture, "#disc", 330, 100, 60, 60, Color::rgb(0xffffff));              // half off the screen

        straight.draw(frame);
        bySdl.draw(frame);
        SDL_RenderFlush(surfaceRenderer.get());
        SDL_Surface* shown = SDL_GetWindowSurface(window.get());
        ASSERT_TRUE(soft::canDrawInto(shown));

        int worst = 0, off = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                int d = worstChannel(at(shown, x, y), at(target.get(), x, y));
                worst = std::max(worst, d);
                off += d > kSdlRounding;
            }
        std::cout << "largest difference from SDL's own drawing: " << worst << " of 255\n";
        EXPECT_EQ(off, 0) << "pixels that differ by more than " << kSdlRounding;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Frames in which only the top of the list moves start from what lay under it the frame before:
// each comes out exactly as the same frame drawn from nothing, whatever moved where, turned
// pictures and fills on top (drawn by SDL) included.
TEST(SoftCanvasTest, AFrameBuiltOnTheLastOneLooksAsOneDrawnAfresh) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    constexpr int kW = 800, kH = 480;  // the top of the list moves over a small part of it
    {
        TwoWindows w(kW, kH);
        ASSERT_TRUE(w.onWindow && w.onFresh) << SDL_GetError();
        auto quiet = [](const std::string&) {};
        Renderer kept(w.onWindow.get(), ".", quiet, Renderer::Tinting::Baked);

        auto frameAt = [&](int step) {
            DrawList frame;
            frame.width = kW;
            frame.height = kH;
            frame.background = Color::rgb(0x101820);
            auto item = [&](DrawList::Item::Kind kind, const char* name, float cx, float cy, float w, float h, Color c) {
                return add(frame, kind, name, cx, cy, w, h, c);
            };
            using K = DrawList::Item::Kind;
            // The bottom stands still; the top moves across tiles and off the screen's edge.
            item(K::Picture, "#round", 150, 90, 280, 160, Color::rgb(0x203050))->corner = 0.2f;
            item(K::Picture, "#dots", 150, 40, 240, 6, Color::rgb(0x8090a0))->dots = 20;
            item(K::Picture, "#glow", 40.0f + 45 * step, 100, 90, 90, Color::rgb(0xffd060, 0.2f + 0.1f * step));
            item(K::Picture, "#disc", 260, 20.0f + 40 * step, 50, 50, Color::rgb(0xffffff));
            item(K::Fill, "", 20.0f + 70 * step, 150, 40, 30, Color::rgb(0xff8040, 0.5f));
            item(K::Picture, "#line", 60.0f + 30 * step, 70, 80, 8, Color::rgb(0xfff0c0))->angle = 20.0f * step + 10;
            item(K::Fill, "", 200, 140.0f - 20 * step, 30, 20, Color::rgb(0x40c0ff, 0.7f))->angle = 15;
            if (step == 2) item(K::Picture, "#round", 100, 60, 50, 30, Color::rgb(0x80ff80))->angle = 30;
            return frame;
        };
        for (int step = 0; step < 5; ++step) {
            const DrawList frame = frameAt(step);
            kept.draw(frame);
            Renderer afresh(w.onFresh.get(), ".", quiet, Renderer::Tinting::Baked);
            afresh.draw(frame);
            EXPECT_EQ(differing(w.window.get(), w.fresh.get()), 0) << "pixels that differ from a frame drawn afresh, step " << step;
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Items changed anywhere in the list (a strand laid low in it, a bulb lit, one taken away) are
// drawn again only where they lie, then and now: a pixel away from every change is not written
// again, and each frame comes out exactly as the same frame drawn from nothing. A turned picture
// among the changes (SDL draws it, unclipped) or a change over most of the screen draws it whole.
TEST(SoftCanvasTest, AFrameDrawnAgainWhereItChangedLooksAsOneDrawnAfresh) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    constexpr int kW = 800, kH = 480;
    constexpr int kMarkX = 4, kMarkY = kH - 4;  // background alone, in every frame
    {
        TwoWindows w(kW, kH);
        ASSERT_TRUE(w.onWindow && w.onFresh) << SDL_GetError();
        auto quiet = [](const std::string&) {};
        Renderer kept(w.onWindow.get(), ".", quiet, Renderer::Tinting::Baked);

        struct Step {
            bool strand, lit, taken, turned, shaded;
            bool inPart;  // drawn again only where it changed
        };
        const Step steps[] = {
            {false, false, false, false, false, false},  // the first frame: whole
            {true, false, false, false, false, true},    // a strand laid under the rest
            {true, true, false, false, false, true},     // a bulb lit, its glow brighter
            {true, true, true, false, false, true},      // a piece taken away
            {true, true, true, true, false, false},      // a turned picture comes
            {true, true, true, false, false, true},      // and goes
            {true, true, true, false, true, false},      // the board's shade: most of the screen
            {true, true, true, false, true, true},       // nothing changed: nothing drawn
        };
        using K = DrawList::Item::Kind;
        for (size_t n = 0; n < std::size(steps); ++n) {
            const Step& st = steps[n];
            DrawList frame;
            frame.width = kW;
            frame.height = kH;
            frame.background = Color::rgb(0x101820);
            add(frame, K::Picture, "#round", 400, 240, 760, 440, Color::rgb(st.shaded ? 0x213151 : 0x203050))->corner =
                0.1f;
            if (!st.taken) add(frame, K::Fill, "", 200, 120, 80, 40, Color::rgb(0x406080));
            add(frame, K::Picture, "#dots", 400, 300, 600, 6, Color::rgb(0x8090a0))->dots = 30;
            if (st.strand) add(frame, K::Picture, "#line", 300, 200, 250, 8, Color::rgb(0xd08040));
            add(frame, K::Picture, "#glow", 150, 350, 120, 120, Color::rgb(0xffd060, st.lit ? 0.7f : 0.3f));
            add(frame, K::Picture, "#disc", 150, 350, 60, 60, Color::rgb(st.lit ? 0xffd060 : 0x505860));
            add(frame, K::Picture, "#line", 600, 100, 200, 8, Color::rgb(0xfff0c0))->angle = 90;
            if (st.turned) add(frame, K::Picture, "#round", 620, 380, 60, 30, Color::rgb(0x80ff80))->angle = 30;
            add(frame, K::Picture, "#disc", 700, 400, 50, 50, Color::rgb(0xffffff));
            add(frame, K::Fill, "", 790, 20, 60, 60, Color::rgb(0xff8040, 0.5f));  // partly off the screen

            SDL_Surface* shown = SDL_GetWindowSurface(w.window.get());
            const Uint32 background = at(shown, kMarkX, kMarkY);
            at(shown, kMarkX, kMarkY) = 0x00ff00ff;
            kept.draw(frame);
            Renderer afresh(w.onFresh.get(), ".", quiet, Renderer::Tinting::Baked);
            afresh.draw(frame);
            const bool untouched = at(shown, kMarkX, kMarkY) == 0x00ff00ff;
            EXPECT_EQ(untouched, st.inPart) << "step " << n;
            if (untouched) at(shown, kMarkX, kMarkY) = background;
            EXPECT_EQ(differing(w.window.get(), w.fresh.get()), 0) << "pixels that differ from a frame drawn afresh, step " << n;
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
