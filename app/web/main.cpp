// glowgrid in a browser: the desktop's scenes on the web backend. A few small functions tell the
// page what the player sees and where, so its test can tap as a player would.

#include <emscripten.h>

#include <optional>
#include <string>

#include "access/AccessibleScreen.h"
#include "board/Cable.h"
#include "content/Content.h"
#include "generator/PuzzleCode.h"
#include "platform/Engine.h"
#include "numbers/IntegerText.h"
#include "platform/Ui.h"
#include "platform/web/WebBackend.h"
#include "endless/EndlessPlay.h"

namespace {

struct Game {
    content::Settings settings;
    eng::web::WebBackend backend;
    eng::Engine engine{backend};
    AccessibleScreen screen;
    std::string shown;  // what the page's accessibility layer was last handed
};

// The accessibility layer's JavaScript (access.js) takes the screen as lines: the dialog's title,
// what to say, what to focus, then an item a line.
EM_JS(void, gg_access_show, (const char* lines), { ggAccessShow(UTF8ToString(lines)); });

Game* game = nullptr;  // the page's one game, alive as long as the page
eng::Vec2 located{};   // the last point gg_locate found, in CSS pixels

// The named object, shown or not: popups wait above the screen while hidden.
eng::GameObject* named(const char* name) { return game && name ? game->engine.findIncludingInactive(name) : nullptr; }

int locate(eng::GameObject* obj) {
    std::optional<eng::Vec2> p = obj ? game->engine.tapPoint(obj) : std::nullopt;
    if (!p) return 0;
    located = game->backend.canvasToPage(*p);
    return 1;
}

// The screen as the page's accessibility layer mirrors it; handed over only when it changed.
void mirrorScreen() {
    AccessibleScreen& screen = game->screen;
    // A picture that stands still shows the same screen: nothing to read again.
    if (!game->backend.drewFrame() && !screen.waiting() && !game->shown.empty()) return;
    const std::string said = screen.look(game->engine);
    static constexpr char kRoles[] = {'b', 's', 'c', 'f', 't'};
    std::string lines;
    auto field = [&lines](int64_t v) { lines.append(numbers::integerText(v)).push_back('\t'); };
    lines.append(screen.dialog).append(1, '\n').append(said).append(1, '\n');
    lines.append(numbers::integerText(static_cast<int64_t>(screen.keyFocus))).push_back('\n');
    for (const AccessibleScreen::Item& it : screen.items) {
        eng::Vec2 a = game->backend.canvasToPage({it.centre.x - it.size.x / 2, it.centre.y + it.size.y / 2});
        eng::Vec2 b = game->backend.canvasToPage({it.centre.x + it.size.x / 2, it.centre.y - it.size.y / 2});
        field(static_cast<int64_t>(it.id));
        lines.append(1, kRoles[static_cast<int>(it.role)]).push_back('\t');
        field((it.checked ? 1 : 0) | (it.disabled ? 2 : 0));
        for (float v : {a.x, a.y, b.x - a.x, b.y - a.y}) field(static_cast<int64_t>(v));
        for (char c : it.name) lines.push_back(c == '\n' || c == '\t' ? ' ' : c);  // a block of lines reads as one
        lines.push_back('\n');
    }
    if (said.empty() && screen.keyFocus == 0 && lines == game->shown) return;
    game->shown = lines;
    gg_access_show(lines.c_str());
}

}  // namespace

extern "C" {

// The page's accessibility layer: an item clicked (Enter, Space, a screen reader's own press) and
// an item given the page's focus. Ids are the items' as handed over.
EMSCRIPTEN_KEEPALIVE void gg_access_press(double id) {
    if (game) game->screen.press(game->engine, static_cast<uint64_t>(id));
}

EMSCRIPTEN_KEEPALIVE void gg_access_focus(double id) {
    if (game) game->screen.focus(game->engine, static_cast<uint64_t>(id));
}

EMSCRIPTEN_KEEPALIVE const char* gg_scene() { return game ? game->engine.activeSceneName().c_str() : ""; }

// A popup's state: 0 hidden, 1 sliding in or out, 2 shown and standing still; -1 for no such popup.
EMSCRIPTEN_KEEPALIVE int gg_popup_state(const char* name) {
    eng::GameObject* o = named(name);
    auto* slide = o ? o->getComponent<eng::PopupSlide>() : nullptr;
    if (!slide) return -1;
    if (slide->isMoving()) return 1;
    return slide->isShown() ? 2 : 0;
}

// The words the named object shows; empty for none.
EMSCRIPTEN_KEEPALIVE const char* gg_text(const char* name) {
    eng::GameObject* o = game ? game->engine.find(name) : nullptr;
    auto* text = o ? o->getComponent<eng::UIText>() : nullptr;
    return text ? text->text.c_str() : "";
}

// 1 for a button a tap would press: present, active and not locked.
EMSCRIPTEN_KEEPALIVE int gg_button_enabled(const char* name) {
    eng::GameObject* o = game ? game->engine.find(name) : nullptr;
    auto* b = o ? o->getComponent<eng::UIButton>() : nullptr;
    return b && b->interactable && b->visual != eng::UIButton::Visual::Disabled ? 1 : 0;
}

// Where a player would tap the named object, or the cable of that number; read with gg_located.
EMSCRIPTEN_KEEPALIVE int gg_locate(const char* name) { return game ? locate(game->engine.find(name)) : 0; }

EMSCRIPTEN_KEEPALIVE int gg_locate_cable(int no) {
    if (!game) return 0;
    for (auto& o : game->engine.objects())
        if (auto* c = o->getComponent<Cable>(); c && c->no == no && o->activeInHierarchy() && !o->isBeingRemoved())
            return locate(o.get());
    return 0;
}

EMSCRIPTEN_KEEPALIVE double gg_located(int axis) { return axis == 0 ? located.x : located.y; }

// Milliseconds to generate today's puzzle with the proof of its one solution, as the game does
// when it is opened. It changes nothing of the game.
EMSCRIPTEN_KEEPALIVE double gg_today_ms() {
    const double start = emscripten_get_now();
    const levels::Layout layout = generator::PuzzleCode::daily(EndlessPlay::today()).layout();
    return layout.bulbs.empty() ? -1 : emscripten_get_now() - start;
}

}  // extern "C"

int main() {
    static Game g;  // the runtime stays after main returns, and the game with it
    game = &g;
    content::start(g.engine, g.settings, content::MakeClips::Later);
    g.engine.loadSceneNow(content::kFirstScene);
    g.backend.afterEachFrame(mirrorScreen);
    // The sounds are made once a whole frame is on the screen; none can play before a touch anyway.
    g.backend.run(g.engine, [] {
        content::loadAssets(game->settings);
        game->backend.clipsChanged();
    });
    return 0;
}
