#include "platform/web/WebBackend.h"

#include "platform/Services.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "numbers/IntegerText.h"
#include "platform/Ui.h"

namespace {

constexpr double kMaxFrameSeconds = 0.1;       // a stall, or a hidden page, is not a jump in game time
constexpr uint64_t kSettleFramesAtMost = 120;  // art that has not come in two seconds is not waited for

// The page's JavaScript, laid out as JavaScript.
// clang-format off

EM_JS(void, gg_log, (const char* line), { console.log(UTF8ToString(line)); });

EM_JS(void, gg_open, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener");
    } catch (e) {
        console.log("cannot open a new tab: " + e);
    }
});

EM_JS(void, gg_vibrate, (int ms), {
    try {
        if (navigator.vibrate) navigator.vibrate(ms);
    } catch (e) {
    }
});

// A line to send on: a phone's share sheet where the browser has one, else the clipboard (by the
// old way too, on a page that is not secure); 1 when it went to the clipboard.
EM_JS(int, gg_share, (const char* line), {
    var t = UTF8ToString(line);
    try {
        if (navigator.share && matchMedia("(pointer: coarse)").matches) {
            navigator.share({text: t}).catch(function() {});
            return 0;
        }
    } catch (e) {
    }
    function old() {
        var a = document.createElement("textarea");
        a.value = t;
        a.style.position = "fixed";
        a.style.opacity = "0";
        document.body.appendChild(a);
        a.select();
        try {
            document.execCommand("copy");
        } catch (e) {
        }
        a.remove();
    }
    try {
        navigator.clipboard.writeText(t).catch(old);
    } catch (e) {
        old();
    }
    return 1;
});

EM_JS(void, gg_toggle_fullscreen, (void), {
    var d = document;
    try {
        if (d.fullscreenElement) d.exitFullscreen().catch(function() {});
        else if (d.documentElement.requestFullscreen) d.documentElement.requestFullscreen().catch(function() {});
    } catch (e) {
    }
});

// When the first frame, and the first with every picture and face in it, were drawn: milliseconds
// since the page's navigation started.
EM_JS(void, gg_frame_drawn, (int whole), {
    var now = performance.now();
    if (!Module.ggFirstFrameMs) Module.ggFirstFrameMs = now;
    if (whole && !Module.ggWholeFrameMs) Module.ggWholeFrameMs = now;
});

// The device's calendar day, YYYYMMDD in the browser's local time.
EM_JS(int, gg_local_date, (void), {
    var d = new Date();
    return d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate();
});

// The page's own text field: the accessibility layer's field while the screen shows one, otherwise
// one out of sight. Focusing it brings up a phone's keyboard, and it takes typing, pasting and the
// keyboard's corrections; the game's field mirrors what it holds. Enter is key 1, leaving the field
// key 2; Escape leaves it and goes on to the game, which goes back from the panel. 16 px keeps a
// phone from zooming in on it.
EM_JS(void, gg_keyboard, (int shown, const char* text), {
    var i = document.getElementById("gg-field") || Module.ggText;
    if (!i) {
        i = Module.ggText = document.body.appendChild(document.createElement("input"));
        i.autocomplete = i.autocapitalize = "off";
        i.setAttribute("aria-label", "Puzzle code");
        i.style.cssText = "position:fixed;bottom:0;width:1px;opacity:0;font-size:16px";
    }
    i.oninput = function() {
        var top = stackSave();
        _gg_text_changed(ggStackString(i.value));
        stackRestore(top);
    };
    i.onkeydown = function(e) {
        if (e.key == "Enter") e.preventDefault(), _gg_text_key(1);
        if (e.key == "Escape") i.blur();
    };
    i.onblur = function() { _gg_text_key(2); };
    if (shown) i.value = UTF8ToString(text), document.activeElement != i && i.focus();
    else if (document.activeElement == i) i.blur();
});

// What the device's own settings ask for, as the browser's media queries say: a bit per Preference.
EM_JS(int, gg_prefers, (void), {
    function m(q) {
        try {
            return matchMedia(q).matches ? 1 : 0;
        } catch (e) {
            return 0;
        }
    }
    return m("(prefers-reduced-motion: reduce)") | (m("(prefers-contrast: more)") | m("(forced-colors: active)")) << 1;
});

// The game's later part (app/web/later.js), linked now if it is not yet; 0 when it cannot be fetched.
EM_JS(int, gg_later_ready, (void), {
    try {
        ggLaterNow();
        return 1;
    } catch (e) {
        console.log("the game's later part cannot be fetched now: " + e.message);
        return 0;
    }
});

// The page's events, each handed to the backend's handler below in the form emscripten's HTML5
// API gives it; a few lines here instead of that API's general machinery keep the script small.
// Points are CSS pixels from the canvas's corner.
EM_JS(void, gg_listen, (const char* selector, void* self), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var on = Module.ggListeners = [];
    function listen(target, type, fn) {
        target.addEventListener(type, fn, {passive: false});
        on.push([target, type, fn]);
    }
    function at(e) {
        var r = canvas.getBoundingClientRect();
        return [e.clientX - r.left, e.clientY - r.top];
    }
    ["touchstart", "touchend", "touchcancel"].forEach(function(type, kind) {
        listen(canvas, type, function(e) {
            for (var i = 0; i < e.changedTouches.length; i++) {
                var t = e.changedTouches[i], p = at(t);
                _gg_on_touch(self, kind, t.identifier, p[0], p[1]);
            }
            // No mouse events made up from a tap. A touch's start goes on: two fingers may magnify
            // the page (the canvas's touch-action lets a pinch through, never a double tap or a scroll).
            if (kind && e.cancelable) e.preventDefault();
        });
    });
    ["mousedown", "mouseup"].forEach(function(type, kind) {
        listen(canvas, type, function(e) {
            var p = at(e);
            if (_gg_on_mouse(self, kind, e.button, p[0], p[1])) e.preventDefault();
        });
    });
    listen(window, "keydown", function(e) {
        // On the accessibility layer Tab moves the page's focus and Enter or Space clicks, as on any page.
        if (/^(Tab|Enter| )$/.test(e.key) && e.target.closest && e.target.closest("#a11y")) return;
        var top = stackSave(), key = stackAlloc(64);
        ggWriteString(e.key || "", key, 32);
        ggWriteString(e.code || "", key + 32, 32);
        var flags = (e.repeat ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.shiftKey ? 4 : 0) | (e.altKey ? 8 : 0) | (e.metaKey ? 16 : 0);
        if (_gg_on_key(self, key, key + 32, flags)) e.preventDefault();
        stackRestore(top);
    });
    // A phone's back gesture goes back as Escape does; with nothing in the game to go back from,
    // the page's own history goes on.
    history.pushState({glowgrid: 1}, "");
    listen(window, "popstate", function() {
        var top = stackSave(), key = stackAlloc(64);
        ggWriteString("Escape", key, 32);
        ggWriteString("Escape", key + 32, 32);
        var taken = _gg_on_key(self, key, key + 32, 0);
        stackRestore(top);
        if (taken) history.pushState({glowgrid: 1}, "");
        else history.back();
    });
    listen(window, "resize", function() { _gg_on_resize(self); });
    listen(window, "orientationchange", function() { _gg_on_resize(self); });
    listen(document, "visibilitychange", function() { _gg_on_visibility(self, document.hidden ? 1 : 0); });
    listen(window, "blur", function() { _gg_on_blur(self); });
});

EM_JS(void, gg_unlisten, (void), {
    (Module.ggListeners || []).forEach(function(l) { l[0].removeEventListener(l[1], l[2]); });
    Module.ggListeners = [];
});

// The browser's frames, for as long as the backend wants them.
EM_JS(void, gg_frames, (void* self), {
    function frame(time) {
        if (_gg_on_frame(self, time)) requestAnimationFrame(frame);
    }
    requestAnimationFrame(frame);
});

// The canvas's size on the page in CSS pixels, the device's pixels to a CSS pixel, and the size of
// its drawing surface: out[0..4].
EM_JS(void, gg_canvas_size, (const char* selector, double* out), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var r = canvas.getBoundingClientRect(), o = out >> 3;
    HEAPF64[o] = r.width;
    HEAPF64[o + 1] = r.height;
    HEAPF64[o + 2] = window.devicePixelRatio || 1;
    HEAPF64[o + 3] = canvas.width;
    HEAPF64[o + 4] = canvas.height;
});

EM_JS(void, gg_set_canvas_size, (const char* selector, int width, int height), {
    var canvas = document.querySelector(UTF8ToString(selector));
    canvas.width = width;
    canvas.height = height;
});

// The screen's safe area (clear of notches, rounded corners and the home bar) as CSS pixels in from
// each edge: top, right, bottom, left. The page's #safe element stands inside it.
EM_JS(void, gg_safe_insets, (double* out), {
    var safe = document.getElementById("safe");
    var style = safe ? getComputedStyle(safe) : null;
    var sides = ["top", "right", "bottom", "left"];
    for (var i = 0; i < 4; i++) HEAPF64[(out >> 3) + i] = style ? Math.max(0, parseFloat(style[sides[i]]) || 0) : 0;
});

// The page makes the rest of the art ready between frames.
EM_JS(void, gg_settled, (void), {
    if (Module.ggSettled) Module.ggSettled();
});
// clang-format on

eng::Engine* typingEngine = nullptr;  // the engine whose field the page's text field feeds

}  // namespace

// Called by the page's text field.
extern "C" {

EMSCRIPTEN_KEEPALIVE void gg_text_changed(const char* text) {
    if (typingEngine && text) typingEngine->textReplaced(text);
}

// 1 Enter, 2 the field was left.
EMSCRIPTEN_KEEPALIVE void gg_text_key(int key) {
    if (typingEngine) typingEngine->textKey(key == 1 ? eng::TextKey::Enter : eng::TextKey::Escape);
}

}  // extern "C"

namespace eng::web {

WebBackend::WebBackend()
    : storage_(logToPage()), audio_(logToPage()), canvas_(kCanvas, logToPage()), prefers_(gg_prefers()) {
    measure();  // before any scene is laid out for the screen's shape

    gg_listen(kCanvas, this);
}

WebBackend::~WebBackend() {
    gg_unlisten();
    flushRepeats();
}

Callback<void(const std::string&)> WebBackend::logToPage() {
    return [this](const std::string& line) { logLine(line); };
}

// ---- the Backend seam ----

void WebBackend::logLine(const std::string& line) {
    // A line said every frame would bury everything else: repeats are counted, as syslog does.
    if (line == lastLine_) {
        ++repeats_;
        return;
    }
    flushRepeats();
    gg_log(line.c_str());
    lastLine_ = line;
}

void WebBackend::flushRepeats() {
    if (repeats_ > 0) {
        std::string said = "(the line above, ";
        gg_log(said.append(numbers::integerText(static_cast<int64_t>(repeats_))).append(" times more)").c_str());
    }
    repeats_ = 0;
}

bool WebBackend::isWebAddress(const std::string& url) { return eng::isWebAddress(url); }

void WebBackend::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        std::string said = "not opening \"";
        logLine(said.append(url).append("\": only http and https addresses are opened"));
        return;
    }
    gg_open(url.c_str());
}

void WebBackend::playOneShot(const AudioClip& clip, float volume) { audio_.playOneShot(clip, volume); }

void WebBackend::startTrack(int trackId, const AudioClip& clip, float volume) {
    audio_.startTrack(trackId, clip, volume);
}

void WebBackend::stopTrack(int trackId) { audio_.stopTrack(trackId); }

void WebBackend::vibrate(int milliseconds) { gg_vibrate(milliseconds); }

bool WebBackend::laterPartsReady() { return gg_later_ready() != 0; }

bool WebBackend::shareText(const std::string& text) { return gg_share(text.c_str()) != 0; }

float WebBackend::aspect() const { return static_cast<float>(area_.w) / static_cast<float>(area_.h); }

// ---- the screen ----

bool WebBackend::measure() {
    double size[5] = {0, 0, 1, 0, 0};
    gg_canvas_size(kCanvas, size);
    double w = size[0], h = size[1];
    if (w < 1 || h < 1) return false;
    double ratio = std::max(0.25, size[2]);
    int pw = std::max(1, static_cast<int>(std::lround(w * ratio)));
    int ph = std::max(1, static_cast<int>(std::lround(h * ratio)));
    // The game is laid out inside the safe area; the canvas's background fills the rest.
    double inset[4] = {0, 0, 0, 0};
    gg_safe_insets(inset);
    if (pw == pixelWidth_ && ph == pixelHeight_ && w == cssWidth_ && h == cssHeight_ &&
        std::equal(inset, inset + 4, inset_))
        return false;
    std::copy(inset, inset + 4, inset_);
    cssWidth_ = w;
    cssHeight_ = h;
    pixelWidth_ = pw;
    pixelHeight_ = ph;
    // Setting a canvas's size clears it and makes its memory anew, even at the same size.
    if (size[3] != pw || size[4] != ph) gg_set_canvas_size(kCanvas, pw, ph);

    // The safe area of the screen, upright or sideways: the game lays itself out for either shape.
    auto px = [ratio](double css) { return static_cast<int>(std::lround(css * ratio)); };
    int sx = std::min(px(inset[3]), pw - 1), sy = std::min(px(inset[0]), ph - 1);
    area_ = {sx, sy, std::max(1, pw - sx - px(inset[1])), std::max(1, ph - sy - px(inset[2]))};
    redraw_ = true;
    return true;
}

Vec2 WebBackend::canvasToPage(Vec2 canvas) const {
    Vec2 p = View::of(area_.w, area_.h).canvasToPixels(canvas);
    return {static_cast<float>((p.x + area_.x) * cssWidth_ / pixelWidth_),
            static_cast<float>((p.y + area_.y) * cssHeight_ / pixelHeight_)};
}

void WebBackend::draw() {
    DrawList list = DrawList::collect(*engine_, area_.w, area_.h, pressed_);
    drew_ = redraw_ || list.hash != shownHash_;
    if (!drew_ && !canvas_.assetsArrived()) return;
    canvas_.draw(list, area_.x, area_.y);
    bool whole = canvas_.lastFrameWhole();
    gg_frame_drawn(whole);
    if (whole && !settledAt_) settledAt_ = frames_ + 1;
    shownHash_ = list.hash;
    redraw_ = false;
}

// ---- the loop ----

int WebBackend::localDate() const { return gg_local_date(); }

void WebBackend::textInputChanged(bool active, const std::string& text) {
    gg_keyboard(active ? 1 : 0, text.c_str());
    redraw_ = true;
}

void WebBackend::run(Engine& engine, Callback<void()> whenSettled) {
    engine_ = &engine;
    typingEngine = &engine;
    whenSettled_ = std::move(whenSettled);
    measure();
    engine.frame(1.0 / 60.0);
    draw();
    if (afterFrame_) afterFrame_();
    gg_frames(this);
}

EM_BOOL WebBackend::onFrame(double time, void* self) {
    static_cast<WebBackend*>(self)->tick(time);
    return EM_TRUE;
}

void WebBackend::tick(double nowMs) {
    // A hidden page's game stands still, whether or not the browser still calls its frames.
    if (hidden_) return;
    measure();
    double dt = lastMs_ < 0 ? 1.0 / 60.0 : std::clamp((nowMs - lastMs_) / 1000.0, 0.0, kMaxFrameSeconds);
    lastMs_ = nowMs;
    engine_->frame(dt);
    draw();
    if (afterFrame_) afterFrame_();
    ++frames_;
    // The work that waited runs once a whole frame is on the screen, or when one cannot be had.
    if (!settledAt_ && frames_ >= kSettleFramesAtMost) settledAt_ = frames_;
    if (settledAt_ && frames_ > settledAt_ && whenSettled_) {
        auto work = std::move(whenSettled_);
        whenSettled_ = nullptr;
        work();
        gg_settled();
    }
}

// ---- input ----

Vec2 WebBackend::canvasOf(double cssX, double cssY) const {
    float px = static_cast<float>(cssX * pixelWidth_ / cssWidth_) - static_cast<float>(area_.x);
    float py = static_cast<float>(cssY * pixelHeight_ / cssHeight_) - static_cast<float>(area_.y);
    return View::of(area_.w, area_.h).toCanvas(px, py);
}

void WebBackend::pointer(double cssX, double cssY, bool down) {
    if (!engine_) return;
    Vec2 canvas = canvasOf(cssX, cssY);
    pointerDown_ = down;
    if (down) {
        Engine::TapTarget t = engine_->pick(canvas);
        bool button = t.ui && t.object && t.object->getComponent<UIButton>();
        pressed_ = button ? t.object->serial() : 0;
        engine_->pointerDown(canvas);
    } else {
        pressed_ = 0;
        engine_->pointerUp(canvas);
    }
}

void WebBackend::cancelPointer() {
    if (engine_) engine_->pointerCancel();
    pointerDown_ = false;
    pressed_ = 0;
    finger_ = -1;
}

EM_BOOL WebBackend::onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto* b = static_cast<WebBackend*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !b->pointerDown_) {
            b->finger_ = t.identifier;
            b->pointer(t.targetX, t.targetY, true);
        } else if (t.identifier == b->finger_ && b->pointerDown_) {
            if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
                // A lifted finger is what lets a page make sound: the first one starts it.
                b->audio_.unlock();
                b->pointer(t.targetX, t.targetY, false);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                b->cancelPointer();
            }
        }
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) b->audio_.unlock();
    return EM_TRUE;
}

EM_BOOL WebBackend::onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* b = static_cast<WebBackend*>(self);
    // A right click is a hold at once: it marks an empty cable.
    if (e->button == 2 && type == EMSCRIPTEN_EVENT_MOUSEDOWN && b->engine_) {
        b->engine_->secondaryPress(b->canvasOf(e->targetX, e->targetY));
        return EM_TRUE;
    }
    if (e->button != 0) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        b->audio_.unlock();
        b->pointer(e->targetX, e->targetY, true);
    } else if (b->pointerDown_) {
        b->pointer(e->targetX, e->targetY, false);
    }
    return EM_TRUE;
}

namespace {
// The game's key for a page's key ("ArrowRight" is Right); no key for those the game has no use for.
bool keyOf(const EmscriptenKeyboardEvent& e, KeyPress& k) {
    static const char* const arrows[] = {"ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown"};
    for (int i = 0; i < 4; ++i)
        if (std::strcmp(e.key, arrows[i]) == 0) k.key = static_cast<char>(KeyPress::kLeft + i);
    if (!k.key) k.key = std::strcmp(e.key, " ") == 0 ? KeyPress::kSpace : KeyPress::keyNamed(e.key);
    k.ctrl = e.ctrlKey || e.metaKey;  // the Mac's command key does what Ctrl does elsewhere
    k.shift = e.shiftKey;
    k.alt = e.altKey;
    return k.key != 0;
}
}  // namespace

EM_BOOL WebBackend::onKey(int, const EmscriptenKeyboardEvent* e, void* self) {
    auto* b = static_cast<WebBackend*>(self);
    b->audio_.unlock();
    if (b->engine_ && b->engine_->focusedText()) return EM_FALSE;  // the keys are the text field's
    // F, as F11 on the desktop, switches to full screen and back.
    if ((std::strcmp(e->key, "f") == 0 || std::strcmp(e->key, "F") == 0) && !e->repeat && !e->ctrlKey && !e->metaKey &&
        !e->altKey) {
        gg_toggle_fullscreen();
        return EM_TRUE;
    }
    KeyPress key;
    if (!keyOf(*e, key) || !b->engine_) return EM_FALSE;
    // A held arrow walks on; any other key acts once per press.
    bool taken = (e->repeat && !key.isArrow()) || b->engine_->keyPress(key);
    if (taken) b->redraw_ = true;
    return taken ? EM_TRUE : EM_FALSE;  // a key the game took does not scroll or move the page's focus
}

EM_BOOL WebBackend::onResize(int, const EmscriptenUiEvent*, void* self) {
    auto* b = static_cast<WebBackend*>(self);
    // Laid out and drawn at once at the new size, so no frame shows the old picture stretched.
    if (b->measure() && b->engine_) {
        b->engine_->followScreen();
        b->draw();
    }
    return EM_FALSE;
}

EM_BOOL WebBackend::onOrientation(int, const EmscriptenOrientationChangeEvent*, void* self) {
    return onResize(0, nullptr, self);
}

EM_BOOL WebBackend::onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto* b = static_cast<WebBackend*>(self);
    b->hidden_ = e->hidden;
    b->audio_.setHidden(e->hidden);
    if (e->hidden) b->cancelPointer();
    // A hidden tab may be closed without another word: what the game keeps is kept now.
    if (e->hidden && b->engine_) b->engine_->applicationPause();
    b->lastMs_ = -1;
    return EM_FALSE;
}

EM_BOOL WebBackend::onBlur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebBackend*>(self)->cancelPointer();
    return EM_FALSE;
}

}  // namespace eng::web

// ---- the page's events, as the handlers above take them ----

extern "C" {

using eng::web::WebBackend;

EMSCRIPTEN_KEEPALIVE int gg_on_frame(void* self, double time) { return WebBackend::onFrame(time, self); }

EMSCRIPTEN_KEEPALIVE void gg_on_touch(void* self, int kind, long id, double x, double y) {
    static const int types[] = {EMSCRIPTEN_EVENT_TOUCHSTART, EMSCRIPTEN_EVENT_TOUCHEND, EMSCRIPTEN_EVENT_TOUCHCANCEL};
    EmscriptenTouchEvent e{};
    e.numTouches = 1;
    e.touches[0].identifier = id;
    e.touches[0].isChanged = EM_TRUE;
    e.touches[0].targetX = std::lround(x);
    e.touches[0].targetY = std::lround(y);
    WebBackend::onTouch(types[kind], &e, self);
}

EMSCRIPTEN_KEEPALIVE int gg_on_mouse(void* self, int kind, int button, double x, double y) {
    EmscriptenMouseEvent e{};
    e.button = static_cast<unsigned short>(button);
    e.targetX = std::lround(x);
    e.targetY = std::lround(y);
    return WebBackend::onMouse(kind == 0 ? EMSCRIPTEN_EVENT_MOUSEDOWN : EMSCRIPTEN_EVENT_MOUSEUP, &e, self);
}

EMSCRIPTEN_KEEPALIVE int gg_on_key(void* self, const char* key, const char* code, int flags) {
    EmscriptenKeyboardEvent e{};
    // The page wrote both as strings of fewer than 32 bytes.
    std::memcpy(e.key, key, std::min(std::strlen(key), sizeof e.key - 1));
    std::memcpy(e.code, code, std::min(std::strlen(code), sizeof e.code - 1));
    e.repeat = (flags & 1) != 0;
    e.ctrlKey = (flags & 2) != 0;
    e.shiftKey = (flags & 4) != 0;
    e.altKey = (flags & 8) != 0;
    e.metaKey = (flags & 16) != 0;
    return WebBackend::onKey(EMSCRIPTEN_EVENT_KEYDOWN, &e, self);
}

EMSCRIPTEN_KEEPALIVE void gg_on_resize(void* self) { WebBackend::onResize(EMSCRIPTEN_EVENT_RESIZE, nullptr, self); }

EMSCRIPTEN_KEEPALIVE void gg_on_visibility(void* self, int hidden) {
    EmscriptenVisibilityChangeEvent e{};
    e.hidden = hidden != 0;
    WebBackend::onVisibility(EMSCRIPTEN_EVENT_VISIBILITYCHANGE, &e, self);
}

EMSCRIPTEN_KEEPALIVE void gg_on_blur(void* self) { WebBackend::onBlur(EMSCRIPTEN_EVENT_BLUR, nullptr, self); }

}  // extern "C"
