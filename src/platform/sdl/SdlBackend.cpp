#include "platform/sdl/SdlBackend.h"

#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/FileStorage.h"
#include "platform/GameObject.h"
#include "platform/Headless.h"
#include "platform/Ui.h"
#include "platform/WholeFile.h"
#include "platform/sdl/RenderChoice.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/StartupTrace.h"
#include "platform/sdl/UrlOpener.h"

namespace eng::sdl {

namespace {

constexpr double kMaxFrameSeconds = 0.1;   // a stall is not a jump in game time
constexpr double kIdleWaitSeconds = 0.1;   // a still screen still wakes this often
constexpr double kLongStillSeconds = 2.0;  // still this long, no fade is under way: the screen rests
constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr double kLongestNapSeconds = 3600;  // a call due later is slept to in naps of this
constexpr double kFramePeriod = 1.0 / 60.0;
constexpr int kOwnMappingBytes = 256 << 10;
constexpr int kStillFrames = 20;  // a third of a second without change: the screen is still

bool usingDriver(const char* name) {
    const char* d = SDL_GetCurrentVideoDriver();
    return d && std::strcmp(d, name) == 0;
}

// A GPU's device node: NVIDIA's, or a DRM card or render node.
bool hasGraphicsDevice() {
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidiactl", ec)) return true;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return false;
}

// Sets an environment variable the user has not set, for this start only: programs the game opens
// keep the user's own environment.
class StartOnlyVariable {
public:
    StartOnlyVariable(const char* name, const std::string& value) : name_(name) {
        set_ = !value.empty() && std::getenv(name) == nullptr;
        if (set_) setenv(name, value.c_str(), 1);
    }
    ~StartOnlyVariable() {
        if (set_) unsetenv(name_);
    }
    StartOnlyVariable(const StartOnlyVariable&) = delete;
    StartOnlyVariable& operator=(const StartOnlyVariable&) = delete;

private:
    const char* name_;
    bool set_ = false;
};

// The window's icon from the art, at a size window managers scale well from.
void setWindowIcon(SDL_Window* window, const std::string& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    SurfacePtr icon(rw ? IMG_LoadSizedSVG_RW(rw, 128, 128) : nullptr);
    if (rw) SDL_RWclose(rw);
    if (icon) SDL_SetWindowIcon(window, icon.get());
}

// The game's name of a key, with its modifiers ("Ctrl+Shift+Z"); empty for keys the game has no use for.
std::string keyName(const SDL_Keysym& k) {
    std::string key;
    switch (k.sym) {
        case SDLK_LEFT:
            key = "Left";
            break;
        case SDLK_RIGHT:
            key = "Right";
            break;
        case SDLK_UP:
            key = "Up";
            break;
        case SDLK_DOWN:
            key = "Down";
            break;
        case SDLK_SPACE:
            key = "Space";
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = "Enter";
            break;
        case SDLK_TAB:
            key = "Tab";
            break;
        case SDLK_ESCAPE:
            key = "Escape";
            break;
        default:
            if ((k.sym >= SDLK_a && k.sym <= SDLK_z) || (k.sym >= SDLK_0 && k.sym <= SDLK_9))
                key = static_cast<char>(std::toupper(static_cast<int>(k.sym)));
            else
                return {};
    }
    return std::string(k.mod & KMOD_CTRL ? "Ctrl+" : "") + (k.mod & KMOD_SHIFT ? "Shift+" : "") +
           (k.mod & KMOD_ALT ? "Alt+" : "") + key;
}

}  // namespace

// SDL and SDL_image, for the backend's lifetime.
struct SdlBackend::Session {
    explicit Session(const std::string& appId) {
#ifdef __GLIBC__
        // Pictures are large and come and go with screens and sizes: each gets a mapping of its
        // own, given back when let go, where glibc would otherwise keep them in a heap that only grows.
        mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
        // The threads that make pictures and sounds run for a moment each: one heap for all, where
        // an arena of its own for each would keep what it let go.
        mallopt(M_ARENA_MAX, 1);
#endif
        // A still puzzle lets the screen saver run, and taps synthesised from the mouse are not wanted.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        // The name a sound server's mixer shows for the game's sound.
        SDL_SetHint(SDL_HINT_APP_NAME, "Glowgrid");
        int started = -1;
        {
            // X reads the locale's compose table, thousands of lines, for typed text, which the game
            // takes none of.
            StartOnlyVariable compose("XCOMPOSEFILE", "/dev/null");
            // The window's class (X) and app id (Wayland) match the desktop entry to the window.
            StartOnlyVariable x11Class("SDL_VIDEO_X11_WMCLASS", appId);
            StartOnlyVariable waylandClass("SDL_VIDEO_WAYLAND_WMCLASS", appId);
            started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        }
        if (started != 0) throw std::runtime_error(std::string("cannot start the display: ") + SDL_GetError());
        IMG_Init(IMG_INIT_PNG);
        SDL_StopTextInput();  // typed text is taken only while a text field has the keyboard
    }
    ~Session() {
        IMG_Quit();
        SDL_Quit();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

SdlBackend::SdlBackend(Options options) : options_(std::move(options)) {
    session_ = std::make_unique<Session>(options_.appId);
    startupMark("sdl-init");
    auto log = [this](const std::string& line) { writeLog(line); };

    std::string dir = options_.dataDir;
    if (dir.empty()) {
        if (char* pref = SDL_GetPrefPath("Glowgrid", "Glowgrid")) {
            dir = pref;
            SDL_free(pref);
            while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        }
    }
    if (dir.empty()) {
        writeLog(std::string("progress cannot be saved: no folder for it (") + SDL_GetError() + ")");
        storage_ = std::make_unique<MemoryStorage>();
    } else {
        storage_ = std::make_unique<FileStorage>(dir, log);
        dataDirectory_ = dir;
    }
    opener_ = std::make_unique<UrlOpener>(options_.opener, log);

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options_.hidden ? SDL_WINDOW_HIDDEN : 0);
    Size size{std::max(1, options_.width), std::max(1, options_.height)};
    SDL_Rect usable{};
    const bool fit = options_.fitScreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    if (fit) size = fitted(size, {usable.w, usable.h});
    window_.reset(
        SDL_CreateWindow("Glowgrid", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags));
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    // The window's frame (its title bar) is known once it stands on the screen: the whole of it fits.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (fit && SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) == 0 && top + bottom + left + right > 0) {
        const Size inner = fitted(size, {usable.w - left - right, usable.h - top - bottom});
        if (!(inner == size)) {
            SDL_SetWindowSize(window_.get(), inner.width, inner.height);
            SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    SDL_SetWindowMinimumSize(window_.get(), 320, 240);
    if (!options_.hidden && !options_.icon.empty())
        setWindowIcon(window_.get(), options_.artDirectory + "/" + options_.icon + ".svg");
    startupMark("window");

    RenderChoice::Facts facts;
    facts.pictureOnly = options_.hidden;
    facts.windowless = usingDriver("offscreen") || usingDriver("dummy");
    if (const char* asked = std::getenv("GLOWGRID_RENDERER")) facts.asked = asked;
    facts.sdlDriverNamed = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    facts.graphicsDevice = !facts.pictureOnly && !facts.windowless && hasGraphicsDevice();
    const RenderChoice choice = RenderChoice::decide(facts);
    if (!choice.problem.empty()) writeLog(choice.problem);
    software_ = choice.software;
    if (!software_)
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer_) {
        software_ = true;
        // Drawn in software, the window's own pixels are shown as they are: no GL copy behind them.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_RendererInfo info{};
    // SDL_RENDER_DRIVER=software gives the software renderer whatever was asked for.
    if (!software_ && SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        software_ = true;
    // The software renderer reports vsync but never waits for the display.
    if (!software_) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

    startupMark("renderer");
    drawer_ = std::make_unique<Renderer>(renderer_.get(), options_.artDirectory, log);
    startupMark("drawer");
    audio_ = std::make_unique<SdlAudio>(options_.sampleRate, log);

    soundsMadeEvent_ = SDL_RegisterEvents(1);
    // Only presses and releases tap; motion would only wake the loop.
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    SDL_EventState(SDL_FINGERMOTION, SDL_IGNORE);
}

SdlBackend::Size SdlBackend::fitted(Size asked, Size area) {
    const double k = std::min({1.0, static_cast<double>(area.width) / asked.width,
                               static_cast<double>(area.height) / asked.height});
    return {std::max(1, static_cast<int>(asked.width * k)), std::max(1, static_cast<int>(asked.height * k))};
}

SdlBackend::~SdlBackend() {
    if (soundThread_.joinable()) soundThread_.join();
    storage_.reset();  // a write still waiting for another window's lock has its last chance, and its log
    flushRepeats();
    audio_.reset();
    drawer_.reset();  // its textures go before the renderer
    renderer_.reset();
    window_.reset();
}

// ---- the Backend seam ----

void SdlBackend::logLine(const std::string& line) {
    if (options_.echoLog) writeLog(line);
}

void SdlBackend::warnLine(const std::string& line) { writeLog(line); }

void SdlBackend::writeLog(const std::string& line) {
    // A line said every frame would bury everything else: repeats are counted, as syslog does.
    if (line == lastLine_) {
        ++repeats_;
        return;
    }
    flushRepeats();
    std::cerr << line << std::endl;
    lastLine_ = line;
}

void SdlBackend::flushRepeats() {
    if (repeats_ > 0) std::cerr << "(the line above, " << repeats_ << " times more)" << std::endl;
    repeats_ = 0;
}

void SdlBackend::openUrl(const std::string& url) { opener_->open(url); }

bool SdlBackend::shareText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    logLine(std::string("cannot put the line on the clipboard: ") + SDL_GetError());
    return false;
}

void SdlBackend::playOneShot(const AudioClip& clip, float volume) { audio_->playOneShot(clip, volume); }

void SdlBackend::startTrack(int trackId, const AudioClip& clip, float volume) {
    audio_->startTrack(trackId, clip, volume);
}

void SdlBackend::stopTrack(int trackId) { audio_->stopTrack(trackId); }

bool SdlBackend::audioAvailable() const { return audio_->available(); }

int SdlBackend::soundsPlaying() const { return audio_->playing(); }

int SdlBackend::drawableWidth() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0) SDL_GetWindowSize(window_.get(), &w, &h);
    return std::max(1, w);
}

int SdlBackend::drawableHeight() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0) SDL_GetWindowSize(window_.get(), &w, &h);
    return std::max(1, h);
}

float SdlBackend::aspect() const { return static_cast<float>(drawableWidth()) / static_cast<float>(drawableHeight()); }

Vec2 SdlBackend::toCanvas(float px, float py) const {
    return View::of(drawableWidth(), drawableHeight()).toCanvas(px, py);
}

// ---- drawing ----

void SdlBackend::drawFrame(Engine& engine) {
    drawer_->draw(drawer_->collect(engine, drawableWidth(), drawableHeight()));
    SDL_RenderPresent(renderer_.get());
}

namespace {

// An SDL stream that hands what is written to it on to a WholeFile writer's `put`.
SDL_RWops* streamTo(const WholeFile::Put& put) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = const_cast<WholeFile::Put*>(&put);
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return SDL_SetError("a picture is written straight through"); };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        const auto& to = *static_cast<const WholeFile::Put*>(self->hidden.unknown.data1);
        return to(std::string_view(static_cast<const char*>(data), size * count)) ? count : 0;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

bool SdlBackend::saveScreenshot(Engine& engine, const std::string& file) {
    int w = drawableWidth(), h = drawableHeight();
    // A target texture reads back the same whatever the window system does with a hidden window.
    TexturePtr target(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (target) SDL_SetRenderTarget(renderer_.get(), target.get());
    drawer_->draw(drawer_->collect(engine, w, h));
    // Read in the byte order the PNG keeps, so the encoder needs no copy of its own.
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    bool ok = shot &&
              SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (target) SDL_SetRenderTarget(renderer_.get(), nullptr);
    target.reset();  // the drawn copy goes before the picture is made
    if (!ok) {
        writeLog("cannot save the picture " + file + ": " + SDL_GetError());
        return false;
    }
    // Streamed to the file as it is made, which is written whole or not at all, every write
    // checked: a full disk must not leave a picture cut short behind a success, and a large
    // picture never needs a second copy in memory.
    std::string why;
    auto failed = WholeFile::writeMade(file, [&](const WholeFile::Put& put) {
        SDL_RWops* out = streamTo(put);
        if (!out || IMG_SavePNG_RW(shot.get(), out, 1) != 0) {
            why = SDL_GetError();
            return false;
        }
        return true;
    });
    if (failed) {
        writeLog("cannot save the picture " + file + ": " + (failed->step == "make" ? why : std::strerror(failed->error)));
        return false;
    }
    return true;
}

// ---- input ----

void SdlBackend::pointer(Engine& engine, float px, float py, bool down) {
    Vec2 canvas = toCanvas(px, py);
    if (down) {
        Engine::TapTarget t = engine.pick(canvas);
        bool button = t.ui && t.object && t.object->getComponent<UIButton>();
        drawer_->setPressed(button ? t.object->serial() : 0);
        engine.pointerDown(canvas);
    } else {
        drawer_->setPressed(0);
        engine.pointerUp(canvas);
    }
}

void SdlBackend::toggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redraw_ = true;
    drawer_->forgetLastFrame();
}

bool SdlBackend::pumpEvents(Engine& engine) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
        if (!handleEvent(ev, engine)) return false;
    return true;
}

bool SdlBackend::handleEvent(const SDL_Event& ev, Engine& engine) {
    switch (ev.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                engine.pointerCancel();
                drawer_->setPressed(0);
                fingerDown_ = false;
            }
            redraw_ = true;  // resized, shown, uncovered: draw again whether or not the scene moved
            // The window's pixels may be new ones: drawn whole, not built on the last frame.
            if (ev.window.event != SDL_WINDOWEVENT_FOCUS_LOST && ev.window.event != SDL_WINDOWEVENT_FOCUS_GAINED &&
                ev.window.event != SDL_WINDOWEVENT_ENTER && ev.window.event != SDL_WINDOWEVENT_LEAVE)
                drawer_->forgetLastFrame();
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            redraw_ = true;
            drawer_->forgetLastFrame();
            break;
        case SDL_KEYDOWN:
            if (ev.key.keysym.sym == SDLK_F11 && !ev.key.repeat) toggleFullscreen();
            else if (engine.focusedText()) {
                typingKey(ev.key, engine);
                redraw_ = true;
            }
            // A held arrow walks on; any other key acts once per press.
            else if (std::string name = keyName(ev.key.keysym); !name.empty()) {
                const SDL_Keycode sym = ev.key.keysym.sym;
                const bool arrow = sym == SDLK_LEFT || sym == SDLK_RIGHT || sym == SDLK_UP || sym == SDLK_DOWN;
                if (!ev.key.repeat || arrow) engine.keyPress(name);
                redraw_ = true;
            }
            break;
        case SDL_TEXTINPUT:
            engine.textTyped(ev.text.text);
            redraw_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID) break;
            const bool right = ev.button.button == SDL_BUTTON_RIGHT;
            if (ev.button.button != SDL_BUTTON_LEFT && !(right && ev.type == SDL_MOUSEBUTTONDOWN)) break;
            // Mouse positions come in window points; drawing is in pixels.
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window_.get(), &ww, &wh);
            float sx = static_cast<float>(drawableWidth()) / std::max(1, ww);
            float sy = static_cast<float>(drawableHeight()) / std::max(1, wh);
            // A right click is a hold at once: it marks an empty cable.
            if (right) engine.secondaryPress(toCanvas(ev.button.x * sx, ev.button.y * sy));
            else pointer(engine, ev.button.x * sx, ev.button.y * sy, ev.type == SDL_MOUSEBUTTONDOWN);
            redraw_ = true;
            break;
        }
        case SDL_FINGERDOWN:
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID || fingerDown_) break;
            fingerDown_ = true;
            finger_ = ev.tfinger.fingerId;
            pointer(engine, ev.tfinger.x * drawableWidth(), ev.tfinger.y * drawableHeight(), true);
            redraw_ = true;
            break;
        case SDL_FINGERUP:
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID || !fingerDown_ || ev.tfinger.fingerId != finger_) break;
            fingerDown_ = false;
            pointer(engine, ev.tfinger.x * drawableWidth(), ev.tfinger.y * drawableHeight(), false);
            redraw_ = true;
            break;
        default:
            if (soundsMadeEvent_ != 0 && soundsMadeEvent_ != static_cast<Uint32>(-1) && ev.type == soundsMadeEvent_)
                finishSoundWork();
            break;
    }
    return true;
}

// ---- text input ----

void SdlBackend::typingKey(const SDL_KeyboardEvent& key, Engine& engine) {
    switch (key.keysym.sym) {
        case SDLK_BACKSPACE: engine.textKey(TextKey::Backspace); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: engine.textKey(TextKey::Enter); break;
        case SDLK_ESCAPE: engine.textKey(TextKey::Escape); break;
        case SDLK_v:
            if (key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) {
                // SDL hands the clipboard out in memory of its own, freed with SDL_free.
                std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
                if (text) engine.textTyped(text.get());
            }
            break;
        default: break;
    }
}

void SdlBackend::textInputChanged(bool active, const std::string&) {
    if (active) SDL_StartTextInput();
    else SDL_StopTextInput();
}

int SdlBackend::localDate() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return 0;
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

// ---- the loop ----

void SdlBackend::startSoundWork() {
    soundThread_ = std::thread([this, work = std::move(soundWork_)] {
        std::function<void()> made = work();
        {
            std::lock_guard<std::mutex> lock(soundMutex_);
            soundsMade_ = std::move(made);
        }
        SDL_Event done{};
        done.type = soundsMadeEvent_;
        SDL_PushEvent(&done);
    });
    soundWork_ = nullptr;
}

void SdlBackend::finishSoundWork() {
    if (soundThread_.joinable()) soundThread_.join();
    std::function<void()> result;
    {
        std::lock_guard<std::mutex> lock(soundMutex_);
        result = std::move(soundsMade_);
    }
    if (result) result();
    audio_->clipsMade();
}

void SdlBackend::run(Engine& engine) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    auto seconds = [freq](Uint64 from, Uint64 to) { return static_cast<double>(to - from) / freq; };
    Uint64 last = SDL_GetPerformanceCounter();
    uint64_t shownHash = 0;
    bool shown = false;  // the first frame is on the screen
    int unchanged = 0;  // frames in a row that would have drawn the same picture
    Uint64 stillSince = last;
    Uint64 lastRetry = last;
    for (;;) {
        SDL_Event ev;
        bool quit = false;
        while (!quit && SDL_PollEvent(&ev)) quit = !handleEvent(ev, engine);
        if (quit) break;
        if (shown && soundWork_ && audio_->askedForUnmade()) startSoundWork();
        // A save put off by another window's lock is tried again now and then, never waited for.
        if (storage_->writePending() && seconds(lastRetry, SDL_GetPerformanceCounter()) >= FileStorage::kRetrySeconds) {
            storage_->retryWrite();
            lastRetry = SDL_GetPerformanceCounter();
        }

        Uint64 now = SDL_GetPerformanceCounter();
        double dt = std::min(seconds(last, now), kMaxFrameSeconds);
        last = now;
        const Uint64 frameStart = now;
        engine.frame(dt);

        Renderer::Frame frame = drawer_->collect(engine, drawableWidth(), drawableHeight());
        if (redraw_ || frame.hash != shownHash || drawer_->needsRefresh()) {
            drawer_->draw(frame);
            SDL_RenderPresent(renderer_.get());
            if (startupTracing()) {
                startupMark("first-frame");
                return;  // the start-up benchmark has what it came for
            }
            shown = true;
            shownHash = frame.hash;
            redraw_ = false;
            unchanged = 0;
            // Without a display's beat to wait on, a moving screen keeps to 60 frames a second.
            double spent = seconds(frameStart, SDL_GetPerformanceCounter());
            if (!vsync_ && spent < kFramePeriod) SDL_Delay(static_cast<Uint32>((kFramePeriod - spent) * 1000));
            continue;
        }
        // The same picture again. A slow fade repeats a picture for a frame or two, so only a
        // screen that has stood still for a while sleeps long; until then, wait out one frame.
        // Either way a tap, a window event or the next due call wakes the loop at once.
        ++unchanged;
        if (unchanged == kStillFrames) stillSince = now;
        const bool atRest = unchanged >= kStillFrames && seconds(stillSince, now) >= kLongStillSeconds;
        const double audioWait = unchanged >= kStillFrames ? audio_->idle() : kNever;
        double frameLeft = kFramePeriod - seconds(frameStart, SDL_GetPerformanceCounter());
        double wait = unchanged < kStillFrames ? frameLeft : atRest ? kNever : kIdleWaitSeconds;
        // A call due sooner than a frame away (a routine waiting for the next frame) waits a frame.
        wait = std::min({wait, std::max(engine.nextScheduledTime() - engine.time(), frameLeft), audioWait});
        if (storage_->writePending()) wait = std::min(wait, FileStorage::kRetrySeconds);
        if (wait == kNever) {
            SDL_WaitEvent(nullptr);
            continue;
        }
        int ms = static_cast<int>(std::ceil(std::clamp(wait, 0.0, kLongestNapSeconds) * 1000));
        if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
    }
}

}  // namespace eng::sdl
