// The desktop loop under SDL's offscreen driver: it sleeps while the screen stands still, wakes for
// the next due call, draws every frame while something moves, and turns mouse and touch presses
// into taps, and a narrow window stands the layout upright. Also: no audio device is one line and a
// silent game; a picture can be saved.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Sprite.h"
#include "platform/Ui.h"
#include "platform/sdl/SdlBackend.h"

namespace fs = std::filesystem;
using namespace eng;
using eng::sdl::SdlBackend;

namespace {

void closeWindow() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// Counts frames and closes the window once enough game time has passed.
class CloseAfter : public Behaviour<CloseAfter> {
public:
    double seconds = 1.0;
    int frames = 0;
    void update() override {
        ++frames;
        if (!sent_ && Engine::current().time() >= seconds) {
            closeWindow();
            sent_ = true;
        }
    }

private:
    bool sent_ = false;
};

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

class DesktopLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = fs::temp_directory_path() / ("glowgrid-loop-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    SdlBackend::Options options() const {
        SdlBackend::Options o;
        o.dataDir = (dir / "data").string();
        o.artDirectory = (dir / "art").string();
        o.width = 600;
        o.height = 400;
        return o;
    }
    // A scene with a camera, a piece on the board and whatever the test adds.
    void scene(Engine& e, std::function<void(Engine&)> more) {
        e.registerScene("S", [more](Engine& en) {
            GameObject* cam = en.createObject("Main Camera");
            cam->tag = "MainCamera";
            cam->addComponent<Camera>();
            auto* s = en.createObject("piece")->addComponent<SpriteRenderer>();
            s->sprite = "#round";
            more(en);
        });
        e.loadSceneNow("S");
    }

    fs::path dir;
};

}  // namespace

TEST_F(DesktopLoopTest, AStillScreenSleepsInsteadOfDrawingEveryFrame) {
    SdlBackend backend(options());
    Engine engine(backend);
    CloseAfter* closer = nullptr;
    scene(engine, [&](Engine& e) { closer = e.createObject("closer")->addComponent<CloseAfter>(); });

    auto start = std::chrono::steady_clock::now();
    double cpu = cpuSeconds();
    backend.run(engine);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu = cpuSeconds() - cpu;

    // Game time followed real time (a loaded machine may only make it later), and the loop slept:
    // a third of a second to settle, then ten wake-ups a second. Its CPU cost is a benchmark's
    // figure, not this test's.
    EXPECT_GE(wall, 0.95);
    EXPECT_LE(closer->frames, 35);
    std::cout << "still second: " << closer->frames << " frames, " << cpu * 1000 << " ms of CPU\n";
}

TEST_F(DesktopLoopTest, AMovingScreenIsDrawnEveryFrame) {
    SdlBackend backend(options());
    Engine engine(backend);
    CloseAfter* closer = nullptr;
    scene(engine, [&](Engine& e) {
        GameObject* o = e.createObject("pulse");
        o->addComponent<SpriteRenderer>()->sprite = "#disc";
        auto* tween = o->addComponent<ColorTween>();
        tween->from = Color::rgb(0x202020);
        tween->to = Color::rgb(0xffffff);
        closer = e.createObject("closer")->addComponent<CloseAfter>();
    });
    backend.run(engine);
    // Drawn far more often than a still screen wakes (a slow machine may miss some), yet paced.
    EXPECT_GE(closer->frames, 25);
    EXPECT_LE(closer->frames, 75);
}

// Wakes the loop at game times it can check.
class Ticker : public Behaviour<Ticker> {
public:
    std::vector<double> lateness;
    void onCreate() override {
        invokeRepeating([this] { lateness.push_back(Engine::current().time() - 0.25 * (lateness.size() + 1)); }, 0.25,
                        0.25);
    }
};

TEST_F(DesktopLoopTest, ASleepingLoopWakesForTheNextDueCall) {
    SdlBackend backend(options());
    Engine engine(backend);
    Ticker* ticker = nullptr;
    scene(engine, [&](Engine& e) {
        ticker = e.createObject("ticker")->addComponent<Ticker>();
        e.createObject("closer")->addComponent<CloseAfter>()->seconds = 1.1;
    });
    backend.run(engine);
    ASSERT_EQ(ticker->lateness.size(), 4u);
    for (double late : ticker->lateness) {
        EXPECT_GE(late, -1e-6);
        EXPECT_LT(late, 0.09);  // it wakes for the call instead of finishing a 100 ms nap
    }
}

// Counts the frames that run after a given game time.
class LateFrames : public Behaviour<LateFrames> {
public:
    double after = 0;
    int frames = 0;
    void update() override { frames += Engine::current().time() > after; }
};

TEST_F(DesktopLoopTest, AScreenAtRestWithNothingDueSleepsUntilAnEventComes) {
    SdlBackend backend(options());
    Engine engine(backend);
    LateFrames* late = nullptr;
    scene(engine, [&](Engine& e) {
        late = e.createObject("late")->addComponent<LateFrames>();
        late->after = 2.8;  // a third of a second to settle, two seconds still: at rest by then
    });
    std::thread closer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(4500));
        closeWindow();  // from outside the loop, as a window manager would
    });
    auto start = std::chrono::steady_clock::now();
    backend.run(engine);
    closer.join();
    // It slept from then on (no timer, no look once a second) and the event woke it at once.
    EXPECT_EQ(late->frames, 0);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.5);
}

TEST_F(DesktopLoopTest, TheSoundsAreMadeAfterTheFirstFrameThenTheMusicWaitingForThemStarts) {
    SdlBackend backend(options());
    Engine engine(backend);
    AudioClip clip;  // made by the work, as the game's music is
    clip.name = "music";
    clip.loops = true;
    std::thread::id madeOn, handedOverOn;
    int framesBeforeHandOver = -1;
    CloseAfter* closer = nullptr;
    backend.makeSoundsWhenAsked([&]() -> std::function<void()> {
        madeOn = std::this_thread::get_id();
        std::vector<int16_t> samples(44100, 500);
        return [&, samples = std::move(samples)] {
            handedOverOn = std::this_thread::get_id();
            framesBeforeHandOver = closer->frames;
            clip.samples = samples;
        };
    });
    scene(engine, [&](Engine& e) {
        e.createObject("track")->addComponent<MusicTrack>()->clip = &clip;
        closer = e.createObject("closer")->addComponent<CloseAfter>();
        closer->seconds = 0.5;
    });
    backend.run(engine);
    EXPECT_NE(madeOn, std::this_thread::get_id());
    EXPECT_EQ(handedOverOn, std::this_thread::get_id());
    EXPECT_GE(framesBeforeHandOver, 1);  // the first frame came first
    ASSERT_TRUE(backend.audioAvailable());
    EXPECT_EQ(backend.soundsPlaying(), 1);  // the track's channel plays what the work made
}

TEST_F(DesktopLoopTest, WithNoSoundAskedForTheSoundsAreNeverMade) {
    SdlBackend backend(options());
    Engine engine(backend);
    bool made = false;
    backend.makeSoundsWhenAsked([&]() -> std::function<void()> {
        made = true;
        return [] {};
    });
    scene(engine, [&](Engine& e) { e.createObject("closer")->addComponent<CloseAfter>()->seconds = 0.5; });
    backend.run(engine);
    EXPECT_FALSE(made);
}

TEST_F(DesktopLoopTest, MouseAndTouchPressesTapButSynthesisedMouseEventsDoNot) {
    SdlBackend backend(options());
    Engine engine(backend);
    int clicks = 0;
    scene(engine, [&](Engine& e) {
        GameObject* b = e.createObject("button");
        b->transform.localPosition = {2, 1, 0};  // canvas units: pixel (380, 160) on 600x400
        b->addComponent<UIRect>()->size = {1, 1};
        b->addComponent<UIButton>()->onClick.push_back([&] { ++clicks; });
        e.createObject("closer")->addComponent<CloseAfter>()->seconds = 0.3;
    });
    auto push = [](SDL_Event ev) { SDL_PushEvent(&ev); };
    auto mouse = [&](Uint32 type, Uint32 which, int x, int y) {
        SDL_Event ev{};
        ev.type = type;
        ev.button.which = which;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = x;
        ev.button.y = y;
        push(ev);
    };
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event ev{};
        ev.type = type;
        ev.tfinger.touchId = 1;
        ev.tfinger.fingerId = id;
        ev.tfinger.x = x;
        ev.tfinger.y = y;
        push(ev);
    };
    mouse(SDL_MOUSEBUTTONDOWN, 0, 380, 160);
    mouse(SDL_MOUSEBUTTONUP, 0, 380, 160);  // 1
    mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 380, 160);
    mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 380, 160);  // ignored
    mouse(SDL_MOUSEBUTTONDOWN, 0, 380, 160);
    mouse(SDL_MOUSEBUTTONUP, 0, 100, 300);  // left the button: no tap
    finger(SDL_FINGERDOWN, 7, 380 / 600.0f, 160 / 400.0f);
    finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);  // a second finger is not a tap of its own
    finger(SDL_FINGERUP, 8, 0.1f, 0.1f);
    finger(SDL_FINGERUP, 7, 380 / 600.0f, 160 / 400.0f);  // 2
    backend.run(engine);
    EXPECT_EQ(clicks, 2);
}

// A click gives a text field the keyboard; typed text, a paste, backspace and Enter reach it as
// SDL delivers them, and Enter presses its button and gives the keyboard up.
TEST_F(DesktopLoopTest, ATextFieldTakesTypingPastingAndEnter) {
    SdlBackend backend(options());
    Engine engine(backend);
    UITextField* field = nullptr;
    int submitted = 0;
    scene(engine, [&](Engine& e) {
        GameObject* go = e.createObject("go");
        go->transform.localPosition = {-2, -1, 0};
        go->addComponent<UIRect>()->size = {1, 1};
        go->addComponent<UIButton>()->onClick.push_back([&] { ++submitted; });
        GameObject* f = e.createObject("field");
        f->transform.localPosition = {2, 1, 0};  // pixel (380, 160) on 600x400
        auto* rect = f->addComponent<UIRect>();
        rect->size = {1, 1};
        rect->raycastTarget = true;
        field = f->addComponent<UITextField>();
        field->submitButton = go;
        e.createObject("closer")->addComponent<CloseAfter>()->seconds = 0.3;
    });
    auto push = [](SDL_Event ev) { SDL_PushEvent(&ev); };
    auto mouse = [&](Uint32 type) {
        SDL_Event ev{};
        ev.type = type;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = 380;
        ev.button.y = 160;
        push(ev);
    };
    auto typed = [&](const char* text) {
        SDL_Event ev{};
        ev.type = SDL_TEXTINPUT;
        std::strncpy(ev.text.text, text, sizeof ev.text.text - 1);
        push(ev);
    };
    auto key = [&](SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.keysym.sym = sym;
        ev.key.keysym.mod = mod;
        push(ev);
    };
    mouse(SDL_MOUSEBUTTONDOWN);
    mouse(SDL_MOUSEBUTTONUP);
    typed("hard-4");
    typed("\xc3\xa9x");  // a letter the field cannot draw is dropped
    key(SDLK_BACKSPACE);
    typed("2");
    ASSERT_EQ(SDL_SetClipboardText(" "), 0);
    key(SDLK_v, KMOD_LCTRL);
    key(SDLK_RETURN);
    backend.run(engine);
    EXPECT_EQ(field->text, "hard-42 ");
    EXPECT_EQ(submitted, 1);
    EXPECT_EQ(engine.focusedText(), nullptr);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

// Records the keys it is offered, by their names.
class KeyLog : public Behaviour<KeyLog> {
public:
    std::vector<std::string> names;
    bool onKey(const KeyPress& k) override {
        names.push_back(k.name());
        return true;
    }
};

TEST_F(DesktopLoopTest, KeysReachTheEngineByTheGamesNamesAndOnlyArrowsRepeat) {
    SdlBackend backend(options());
    Engine engine(backend);
    KeyLog* keys = nullptr;
    scene(engine, [&](Engine& e) { keys = e.createObject("keys")->addComponent<KeyLog>(); });
    auto key = [](SDL_Keycode sym, Uint16 mod, bool repeat = false) {
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.keysym.sym = sym;
        ev.key.keysym.mod = mod;
        ev.key.repeat = repeat;
        SDL_PushEvent(&ev);
    };
    key(SDLK_RIGHT, KMOD_NONE);
    key(SDLK_RIGHT, KMOD_NONE, true);  // a held arrow walks on
    key(SDLK_SPACE, KMOD_NONE, true);  // a held Space taps once
    key(SDLK_RETURN, KMOD_NONE);
    key(SDLK_KP_ENTER, KMOD_NONE);
    key(SDLK_z, KMOD_LCTRL);
    key(SDLK_z, KMOD_RCTRL | KMOD_LSHIFT);
    key(SDLK_y, KMOD_NONE);
    key(SDLK_ESCAPE, KMOD_NONE);
    key(SDLK_TAB, KMOD_LSHIFT);
    key(SDLK_F5, KMOD_NONE);  // no key of the game's
    EXPECT_TRUE(backend.pumpEvents(engine));
    const std::vector<std::string> expected = {"Right",        "Right", "Enter",  "Enter",    "Ctrl+Z",
                                               "Ctrl+Shift+Z", "Y",     "Escape", "Shift+Tab"};
    EXPECT_EQ(keys->names, expected);
    EXPECT_TRUE(engine.keyboardInUse());
}

TEST_F(DesktopLoopTest, TheScreensShapeIsItsDrawablePixels) {
    SdlBackend backend(options());
    EXPECT_EQ(backend.drawableWidth(), 600);
    EXPECT_EQ(backend.drawableHeight(), 400);
    EXPECT_FLOAT_EQ(backend.aspect(), 1.5f);
    Vec2 corner = backend.toCanvas(0, 0);
    EXPECT_FLOAT_EQ(corner.x, -7.5f);
    EXPECT_FLOAT_EQ(corner.y, 5.0f);
}

TEST_F(DesktopLoopTest, APictureOfTheScreenIsSavedAtItsPixelSize) {
    SdlBackend backend(options());
    Engine engine(backend);
    scene(engine, [](Engine&) {});
    engine.frame(1.0 / 60);
    fs::path png = dir / "shot.png";
    ASSERT_TRUE(backend.saveScreenshot(engine, png.string()));
    SDL_Surface* s = IMG_Load(png.string().c_str());
    ASSERT_TRUE(s) << IMG_GetError();
    EXPECT_EQ(s->w, 600);
    EXPECT_EQ(s->h, 400);
    SDL_FreeSurface(s);
}

TEST_F(DesktopLoopTest, NoAudioDeviceIsOneLogLineAndASilentGame) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    {
        SdlBackend backend(options());
        EXPECT_FALSE(backend.audioAvailable());
        AudioClip clip;
        clip.name = "click";
        clip.samples.assign(2000, 1000);
        backend.playOneShot(clip, 1);
        backend.startTrack(1, clip, 1);
        backend.stopTrack(1);
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("no audio device"), std::string::npos) << err;
}

TEST_F(DesktopLoopTest, SoundsPlayOnTheDummyDevice) {
    SdlBackend backend(options());
    ASSERT_TRUE(backend.audioAvailable());
    AudioClip clip;
    clip.name = "click";
    clip.sampleRate = 22050;  // not the device's rate: converted once
    clip.channels = 1;
    clip.samples.assign(2205, 1000);
    for (int i = 0; i < 30; ++i) backend.playOneShot(clip, 0.5f);  // more than there are channels
    backend.startTrack(1, clip, 0.3f);
    backend.startTrack(2, clip, 0.3f);
    backend.stopTrack(1);
    backend.stopTrack(2);
    backend.stopTrack(3);  // never started
}

// A window made narrower than tall stands the UI in its upright places, where clicks find it; made
// wide again, the sideways places come back.
TEST_F(DesktopLoopTest, ANarrowWindowStandsTheLayoutUpright) {
    SdlBackend backend(options());
    Engine engine(backend);
    int clicks = 0;
    GameObject* b = nullptr;
    scene(engine, [&](Engine& e) {
        b = e.createObject("button");
        b->transform.localPosition = {5, 1, 0};
        b->addComponent<UIRect>()->size = {1, 1};
        b->addComponent<UIButton>()->onClick.push_back([&] { ++clicks; });
        b->addComponent<UprightPlacement>()->position = {0, -3};
    });
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 16 && !window; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    auto resize = [&](int w, int h) {
        SDL_SetWindowSize(window, w, h);
        ASSERT_TRUE(backend.pumpEvents(engine));
        engine.frame(1.0 / 60);
        ASSERT_EQ(backend.drawableWidth(), w);
    };
    auto click = [&](int x, int y) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event ev{};
            ev.type = type;
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.x = x;
            ev.button.y = y;
            SDL_PushEvent(&ev);
        }
        ASSERT_TRUE(backend.pumpEvents(engine));
    };
    engine.frame(1.0 / 60);
    EXPECT_FALSE(engine.isUpright());

    resize(320, 640);  // canvas 5 by 10 units, 64 pixels each
    EXPECT_TRUE(engine.isUpright());
    EXPECT_EQ(b->transform.localPosition, (Vec3{0, -3, 0}));
    click(160, 512);
    EXPECT_EQ(clicks, 1);

    resize(600, 400);
    EXPECT_FALSE(engine.isUpright());
    EXPECT_EQ(b->transform.localPosition, (Vec3{5, 1, 0}));
    click(300, 320);  // where it stood upright: nothing now
    EXPECT_EQ(clicks, 1);
    click(500, 160);  // (5, 1) on a 600 by 400 canvas of 40 pixels a unit
    EXPECT_EQ(clicks, 2);
}
