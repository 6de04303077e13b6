#include "shell/KeyboardPlay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "levels/LevelCatalogue.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/Ui.h"
#include "state/GameManager.h"

using eng::GameObject;
using eng::KeyPress;
using eng::Vec2;

namespace {

constexpr float kSideWeight = 4.0f;   // how much a step sideways costs against a step ahead
constexpr float kConeSlope = 2.0f;    // sideways at most twice as far as ahead
constexpr float kRingMargin = 0.18f;  // canvas units round a button
constexpr float kPieceGap = 0.7f;     // board units of a cable's length the ring leaves to the pieces

eng::Engine& engine() { return eng::Engine::current(); }

// Where Escape leads: the button that goes back from each popup, and from a screen with none shown.
struct Back {
    const char* place;  // a popup or a scene
    const char* button;
};
constexpr Back kBackButtons[] = {
    {"HelpPopUp", "HelpOkBtn"},
    {"PausePanel", "ResumeBtn"},
    {"SettingsPanel", "SettingsCloseBtn"},
    {"StatsPanel", "StatsCloseBtn"},
    {"EndlessPanel", "EndlessCloseBtn"},
    {"LevelCompletePopUp", "CompleteLevelsBtn"},
    {"LevelFailPopUp", "FailLevelsBtn"},
    {"ResumePopUp", "ResumeCloseBtn"},  // going back never throws a kept board away
    {"LevelSelectScene", "HomeBtn"},
};

bool pressBack(const std::string& place) {
    for (const Back& b : kBackButtons)
        if (place == b.place) return KeyboardPlay::pressNamed(b.button);
    return false;
}

// Where a menu's keys start: where a player most likely goes on.
std::string firstButtonOf(const std::string& scene) {
    if (scene == "HomeScene") return "PlayBtn";
    if (scene == "LevelSelectScene")
        return std::to_string(std::clamp(GameManager::getMaxUnlockedLevelNo(), 1, levels::kLevelCount));
    return {};
}

// The popup that takes the screen now, topmost first: it takes the keys as it takes the taps.
GameObject* topPopup() {
    std::vector<GameObject*> ui = engine().uiDrawOrder();
    for (auto it = ui.rbegin(); it != ui.rend(); ++it)
        if (auto* p = (*it)->getComponent<eng::PopupSlide>(); p && p->blocksInput()) return *it;
    return nullptr;
}

GameObject* popupOf(GameObject* o) {
    for (; o; o = o->parent())
        if (o->getComponent<eng::PopupSlide>()) return o;
    return nullptr;
}

bool pressable(const GameObject* o) {
    auto* b = o->getComponent<eng::UIButton>();
    return b && b->interactable && b->visual != eng::UIButton::Visual::Disabled;
}

// The buttons a tap could press, on `popup` or, for none, outside every popup; in draw order.
std::vector<GameObject*> buttonsOn(GameObject* popup) {
    std::vector<GameObject*> out;
    for (GameObject* o : engine().uiDrawOrder())
        if (pressable(o) && popupOf(o) == popup) out.push_back(o);
    return out;
}

// What a finger can tap on the board: the cables, in the order they were laid.
std::vector<GameObject*> boardCables() {
    std::vector<GameObject*> out;
    for (eng::BoxHitArea* h : engine().hitAreas()) {
        GameObject* o = h->gameObject();
        if (h->enabled && !o->isBeingRemoved() && o->activeInHierarchy()) out.push_back(o);
    }
    return out;
}

bool isBoardPiece(const GameObject* o) { return o && o->getComponent<eng::BoxHitArea>(); }

bool arrow(const KeyPress& k, Vec2& dir) {
    if (k.ctrl || k.alt || !k.isArrow()) return false;
    // The canvas's y points up.
    static constexpr Vec2 kDirs[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    dir = kDirs[k.key - KeyPress::kLeft];
    return true;
}

bool confirm(const KeyPress& k) { return k.is(KeyPress::kEnter) || k.is(KeyPress::kSpace); }

// The object while it is still on the screen; otherwise none.
GameObject* live(GameObject* o) { return o && !o->isBeingRemoved() && o->activeInHierarchy() ? o : nullptr; }

}  // namespace

GameObject* KeyboardPlay::popupInFront() { return topPopup(); }
GameObject* KeyboardPlay::popupOf(GameObject* o) { return ::popupOf(o); }
bool KeyboardPlay::pressable(const GameObject* o) { return ::pressable(o); }

int KeyboardPlay::nearestInDirection(Vec2 from, Vec2 dir, const std::vector<Vec2>& points) {
    // Within the cone first; only if nothing lies there, anything ahead at all, so every target
    // can be reached.
    static constexpr float kSlopes[] = {kConeSlope, std::numeric_limits<float>::infinity()};
    for (float slope : kSlopes) {
        int best = -1;
        float bestScore = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            Vec2 d = points[i] - from;
            float ahead = d.x * dir.x + d.y * dir.y;
            float side = std::abs(d.x * dir.y - d.y * dir.x);
            if (ahead <= 1e-3f || side > ahead * slope) continue;
            float score = ahead + kSideWeight * side;
            if (best < 0 || score < bestScore - 1e-4f) {
                best = static_cast<int>(i);
                bestScore = score;
            }
        }
        if (best >= 0) return best;
    }
    return -1;
}

Vec2 KeyboardPlay::screenPoint(GameObject* o) {
    // Crossing cables share their middle; where a finger would tap each of them tells them apart.
    if (o->getComponent<eng::BoxHitArea>())
        if (std::optional<Vec2> p = engine().tapPoint(o)) return *p;
    if (auto* r = o->getComponent<eng::UIRect>()) return r->canvasCentre();
    return engine().worldToCanvas(o->transform.position().xy());
}

void KeyboardPlay::onCreate() {
    shown_ = engine().keyboardInUse();  // a screen opened from the keys shows their focus at once
}

GameObject* KeyboardPlay::focus() const { return live(focus_); }

bool KeyboardPlay::onKey(const KeyPress& key) {
    // The first key after a touch, or on a screen just opened, shows where the keys are; a
    // shortcut still does its work at once.
    revealing_ = !shown_;
    shown_ = true;
    if (GameObject* popup = topPopup()) return onPopup(key, popup);
    std::vector<GameObject*> cables = boardCables();
    return cables.empty() ? onMenu(key) : onBoard(key, cables);
}

bool KeyboardPlay::onPopup(const KeyPress& key, GameObject* popup) {
    if (!popup->getComponent<eng::PopupSlide>()->isShown()) return true;  // on its way out: wait
    if (key.is('P') && popup->name == "PausePanel") return pressNamed("ResumeBtn");
    if (key.is(KeyPress::kEscape)) return pressBack(popup->name);
    return navigate(key, buttonsOn(popup), nullptr);  // from its first button
}

bool KeyboardPlay::onBoard(const KeyPress& key, const std::vector<GameObject*>& cables) {
    if (key.is('Z') || key.is('Z', true)) return pressNamed("UndoBtn");
    if (key.is('Y') || key.is('Y', true) || key.is('Z', true, true)) return pressNamed("RedoBtn");
    if (key.is('H')) return pressNamed("HintBtn");
    if (key.is('P') || key.is(KeyPress::kEscape)) return pressNamed("PauseBtn");
    // X marks the empty cable under the ring as having no strands, or takes the mark off.
    if (key.is('X')) {
        GameObject* f = focus();
        if (f && !revealing_ && std::find(cables.begin(), cables.end(), f) != cables.end())
            engine().hold(f);
        return true;
    }
    // Tab walks the buttons beside the board, the arrows the cables; Enter acts on either.
    if (key.key == KeyPress::kTab) return navigate(key, buttonsOn(nullptr), nullptr);
    GameObject* f = focus();
    if (confirm(key) && f && !isBoardPiece(f) && !popupOf(f)) return navigate(key, buttonsOn(nullptr), f);
    const bool back = std::find(cables.begin(), cables.end(), boardFocus_) != cables.end();
    return navigate(key, cables, back ? boardFocus_ : nullptr);  // back to the cable last on, or the first
}

bool KeyboardPlay::onMenu(const KeyPress& key) {
    if (key.is(KeyPress::kEscape)) return pressBack(engine().activeSceneName());
    std::vector<GameObject*> buttons = buttonsOn(nullptr);
    GameObject* start = nullptr;  // none: the first button
    const std::string first = firstButtonOf(engine().activeSceneName());
    for (GameObject* b : buttons)
        if (b->name == first) start = b;
    return navigate(key, buttons, start);
}

bool KeyboardPlay::navigate(const KeyPress& key, const std::vector<GameObject*>& targets, GameObject* start) {
    Vec2 dir;
    const bool move = arrow(key, dir), tab = key.key == KeyPress::kTab && !key.ctrl && !key.alt;
    if (!move && !tab && !confirm(key)) return false;
    if (targets.empty()) return true;
    // A first key that moves or presses only shows the focus; while the keys are in use, Enter
    // presses where the focus stands.
    const bool revealing = revealing_;
    auto at = std::find(targets.begin(), targets.end(), focus());
    if (at == targets.end()) {
        setFocus(start ? start : targets.front());
        if (!revealing && confirm(key)) activate(focus_);
        return true;
    }
    if (revealing) return true;
    if (confirm(key)) {
        activate(*at);
        return true;
    }
    if (tab) {
        size_t i = static_cast<size_t>(at - targets.begin()), n = targets.size();
        setFocus(targets[key.shift ? (i + n - 1) % n : (i + 1) % n]);
        return true;
    }
    std::vector<Vec2> points(targets.size());
    for (size_t i = 0; i < targets.size(); ++i) points[i] = screenPoint(targets[i]);
    int next = nearestInDirection(screenPoint(*at), dir, points);
    if (next >= 0) setFocus(targets[static_cast<size_t>(next)]);
    return true;  // at the edge the cursor stays, and the key is still the game's
}

void KeyboardPlay::setFocus(GameObject* target) {
    focus_ = target;
    if (isBoardPiece(target)) boardFocus_ = target;
}

void KeyboardPlay::activate(GameObject* target) {
    if (!target) return;
    if (auto* b = target->getComponent<eng::UIButton>()) {
        b->press();
        return;
    }
    // A cable is tapped where a finger would tap it, through the same routing.
    if (std::optional<Vec2> p = engine().tapPoint(target)) engine().tapAt(*p);
}

bool KeyboardPlay::pressNamed(const char* name) {
    GameObject* o = eng::find(name);
    if (!o || !pressable(o)) return false;
    o->getComponent<eng::UIButton>()->press();
    return true;
}

void KeyboardPlay::update() {
    if (!engine().keyboardInUse()) shown_ = false;
    GameObject* f = nullptr;  // what the rings go round: nothing while the keys rest
    if (!shown_) {
        // No popup to look for each frame while the keys rest: only a focus left on a popup that
        // has gone goes back to the board, as below.
        if (GameObject* left = focus(); left && popupOf(left) && !topPopup()) focus_ = live(boardFocus_);
    } else {
        // While the keys are in use, a popup that comes takes the focus, and gives it back as it goes.
        GameObject* popup = topPopup();
        f = focus();
        if (popup && popup->getComponent<eng::PopupSlide>()->isShown() && (!f || popupOf(f) != popup)) {
            std::vector<GameObject*> buttons = buttonsOn(popup);
            if (!buttons.empty()) focus_ = f = buttons.front();
        } else if (!popup && f && popupOf(f)) {
            focus_ = f = live(boardFocus_);
        }
        if (f && popupOf(f) != popup) f = nullptr;
    }
    const bool onCable = isBoardPiece(f);
    if (cableRing)
        if (auto* s = cableRing->getComponent<eng::SpriteRenderer>()) {
            s->enabled = onCable;
            if (onCable) {
                auto* h = f->getComponent<eng::BoxHitArea>();
                Vec2 a = h->worldPointAlong(0), b = h->worldPointAlong(1);
                float length = std::hypot(b.x - a.x, b.y - a.y);
                cableRing->transform.localPosition = {(a.x + b.x) / 2, (a.y + b.y) / 2,
                                                      cableRing->transform.localPosition.z};
                cableRing->transform.localRotation = f->transform.rotation();  // a cable runs along its own x
                s->size.x = std::max(length - kPieceGap, s->size.y);           // round the gap between the pieces
            }
        }
    if (buttonRing)
        if (auto* img = buttonRing->getComponent<eng::UIImage>()) {
            const bool onButton = f && !onCable && f->getComponent<eng::UIRect>();
            img->enabled = onButton;
            if (onButton) {
                auto* r = f->getComponent<eng::UIRect>();
                Vec2 c = r->canvasCentre(), s = f->transform.lossyScale();
                buttonRing->transform.localPosition = {c.x, c.y, 0};
                buttonRing->getComponent<eng::UIRect>()->size = {std::abs(r->size.x * s.x) + 2 * kRingMargin,
                                                                 std::abs(r->size.y * s.y) + 2 * kRingMargin};
            }
        }
}

void KeyboardPlay::visitRefs(eng::RefVisitor& v) {
    v(cableRing);
    v(buttonRing);
    v(focus_);
    v(boardFocus_);
}
