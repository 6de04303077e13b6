#pragma once
// The browser backend: the page's canvas at the device's pixel density, taps from touch and the
// mouse, WebAudio, the store in localStorage, links in a new tab. It runs the page's frame loop,
// which draws only when the picture changes.

#include <emscripten/html5.h>

#include <cstdint>
#include <string>

#include "platform/Callback.h"
#include "platform/Backend.h"
#include "platform/Math.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebStorage.h"

namespace eng {
class Engine;
}

namespace eng::web {

class WebBackend : public Backend {
public:
    static constexpr const char* kCanvas = "#canvas";

    WebBackend();
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // Backend
    Storage& storage() override { return storage_; }
    void logLine(const std::string& line) override;
    void openUrl(const std::string& url) override;
    void playOneShot(const AudioClip& clip, float volume) override;
    void startTrack(int trackId, const AudioClip& clip, float volume) override;
    void stopTrack(int trackId) override;
    float aspect() const override;
    int localDate() const override;
    void textInputChanged(bool active, const std::string& text) override;
    void vibrate(int milliseconds) override;
    bool shareText(const std::string& text) override;
    bool prefers(Preference p) const override { return (prefers_ >> static_cast<int>(p) & 1) != 0; }
    bool laterPartsReady() override;

    // Draws the first frame at once, then runs on the browser's frames; `whenSettled` runs once
    // a frame with all its art is on the screen (work that can wait, such as making the sounds).
    void run(Engine& engine, Callback<void()> whenSettled);
    // Runs after every frame of the game, drawn or not (the page's accessibility layer follows the
    // screen); `drewFrame` says whether this one changed the picture.
    void afterEachFrame(Callback<void()> fn) { afterFrame_ = std::move(fn); }
    bool drewFrame() const { return drew_; }
    // The clips' samples changed (made after the first frame): sound takes them afresh.
    void clipsChanged() { audio_.clipsChanged(); }

    // Where a point of the UI canvas lies on the page, in CSS pixels from the canvas's corner.
    Vec2 canvasToPage(Vec2 canvas) const;

    static bool isWebAddress(const std::string& url);

    // The page's events, as emscripten's HTML5 API would give them (the page's listener calls these).
    static EM_BOOL onFrame(double time, void* self);
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL onResize(int type, const EmscriptenUiEvent* e, void* self);
    static EM_BOOL onOrientation(int type, const EmscriptenOrientationChangeEvent* e, void* self);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    static EM_BOOL onBlur(int type, const EmscriptenFocusEvent* e, void* self);

private:
    struct Area {
        int x = 0, y = 0, w = 1, h = 1;  // the game's part of the canvas, in its pixels
    };

    void tick(double nowMs);
    void draw();
    bool measure();  // reads the canvas's size on the page; true when it changed
    void pointer(double cssX, double cssY, bool down);
    // A point on the page, in CSS pixels, in canvas units.
    Vec2 canvasOf(double cssX, double cssY) const;
    void cancelPointer();
    void flushRepeats();
    Callback<void(const std::string&)> logToPage();  // the parts' way to say a line

    std::string lastLine_;
    uint64_t repeats_ = 0;
    // Made after the log's state above, since each may say a line as it is made.
    WebStorage storage_;
    WebAudio audio_;
    WebCanvas canvas_;
    Engine* engine_ = nullptr;
    Callback<void()> whenSettled_;
    Callback<void()> afterFrame_;
    int prefers_ = 0;  // a bit per Preference the browser's media queries matched at start

    double cssWidth_ = 1, cssHeight_ = 1;
    int pixelWidth_ = 1, pixelHeight_ = 1;
    Area area_;
    double inset_[4] = {0, 0, 0, 0};  // the safe area's insets: top, right, bottom, left, in CSS pixels
    bool hidden_ = false;              // the page is not on the screen

    double lastMs_ = -1;
    uint64_t frames_ = 0;
    uint64_t settledAt_ = 0;  // the frame after which the work that waited runs
    uint64_t shownHash_ = 0;
    bool redraw_ = true;
    bool drew_ = false;  // the last frame changed the picture
    uint64_t pressed_ = 0;  // the button held under the finger, drawn pressed
    bool pointerDown_ = false;
    long finger_ = -1;  // the one finger that taps; others are ignored
};

}  // namespace eng::web
