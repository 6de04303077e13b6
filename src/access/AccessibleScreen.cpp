#include "access/AccessibleScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "board/Bulb.h"
#include "board/Cable.h"
#include "platform/Animator.h"
#include "numbers/IntegerText.h"
#include "platform/Physics.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "shell/KeyboardPlay.h"
#include "state/GameManager.h"
#include "state/PlayerSettings.h"

using eng::GameObject;

namespace {

constexpr double kSettleSeconds = 0.25;      // a tap's strands, counts and light have all followed by then
constexpr float kCableBox = 0.6f;            // canvas units round where a finger would tap a cable

// Words put together in place: one string grows, with no string made and dropped at each joint.
struct Words {
    std::string& out;
    Words& operator<<(const char* w) { return out.append(w), *this; }
    Words& operator<<(const std::string& w) { return out.append(w), *this; }
    Words& operator<<(int n) { return out.append(numbers::integerText(n)), *this; }
};

void strands(Words w, int n) {
    if (n == 1) w << "1 strand";
    else n == 0 ? w << "no strands" : w << n << " strands";
}

void place(Words w, const Bulb& b) { w << " at row " << b.row + 1 << ", column " << b.col + 1; }

// "Bulb 4 (2 of 4) at row 2, column 3" in a cable's name; the battery by its place alone.
void endName(Words w, GameObject* side) {
    const Bulb* b = side ? side->getComponent<Bulb>() : nullptr;
    if (!b) return void(w << "nothing");
    if (b->isBattery) w << "the battery";
    else w << "Bulb " << b->maxConnections << " (" << b->currentConnections << " of " << b->maxConnections << ")";
    place(w, *b);
}

void bulbLine(Words w, const Bulb& b) {
    w << (b.isBattery ? "Battery" : "Bulb ");
    if (!b.isBattery) w << b.maxConnections;
    place(w, b);
    if (b.isBattery) return;
    w << ": " << b.currentConnections << " of " << b.maxConnections << (b.isLightOn ? ", lit" : ", dark");
    if (b.currentConnections > b.maxConnections) w << ", too many strands";
}

bool live(const GameObject* o) { return o && !o->isBeingRemoved() && o->activeInHierarchy(); }

bool insideButton(const GameObject* o) {
    for (o = o->parent(); o; o = o->parent())
        if (o->getComponent<eng::UIButton>()) return true;
    return false;
}

// "PauseBtn" says "Pause": a button that shows only an icon is named by what it is.
std::string spokenName(const std::string& objectName) {
    std::string n = objectName;
    if (n.size() > 3 && n.compare(n.size() - 3, 3, "Btn") == 0) n.resize(n.size() - 3);
    std::string out;
    for (char c : n) {
        if (std::isupper(static_cast<unsigned char>(c)) && !out.empty()) out += ' ';
        out += out.empty() ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                           : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// The words a piece shows: its text if it is a text the player can see.
const eng::UIText* shownText(const GameObject* o) {
    auto* t = o->getComponent<eng::UIText>();
    return t && t->enabled && !t->text.empty() && t->color.a > 0.05f ? t : nullptr;
}

// The words on a button, in the order they are drawn; the state word of a switch left out.
void wordsUnder(const GameObject* o, const std::string& stateName, std::string& out) {
    for (const GameObject* c : o->children()) {
        if (!c->activeSelf() || c->name == stateName) continue;
        if (const eng::UIText* t = shownText(c)) out.append(out.empty() ? "" : ", ").append(t->text);
        wordsUnder(c, stateName, out);
    }
}


// The object of that name anywhere under `o`: a switch's state sits on its pill, inside the row.
const GameObject* descendant(const GameObject* o, const std::string& name) {
    for (const GameObject* c : o->children()) {
        if (c->name == name) return c;
        if (const GameObject* d = descendant(c, name)) return d;
    }
    return nullptr;
}

void box(eng::Engine& e, GameObject* o, AccessibleScreen::Item& it) {
    if (auto* r = o->getComponent<eng::UIRect>()) {
        eng::Vec2 s = o->transform.lossyScale();
        it.centre = r->canvasCentre();
        it.size = {std::abs(r->size.x * s.x), std::abs(r->size.y * s.y)};
    } else if (std::optional<eng::Vec2> p = e.tapPoint(o)) {
        it.centre = *p;
        it.size = {kCableBox, kCableBox};
    }
}

// The board's cables by number: cable N at N - 1.
std::vector<const Cable*> cablesOf(eng::Engine& e) {
    std::vector<const Cable*> out;
    for (auto& o : e.objects())
        if (auto* c = o->getComponent<Cable>(); c && live(o.get()) && c->no > 0) {
            if (out.size() < static_cast<size_t>(c->no)) out.resize(static_cast<size_t>(c->no), nullptr);
            out[static_cast<size_t>(c->no - 1)] = c;
        }
    std::erase(out, nullptr);  // a board numbers its cables without gaps; this keeps any gap harmless
    return out;
}

std::vector<const Bulb*> bulbsOf(eng::Engine& e) {
    std::vector<const Bulb*> out;
    for (auto& o : e.objects())
        if (auto* b = o->getComponent<Bulb>(); b && live(o.get())) out.push_back(b);
    return out;
}

constexpr const char* kCaption = " caption";

bool captionOfButton(eng::Engine& e, const std::string& name) {
    const size_t n = std::char_traits<char>::length(kCaption);
    if (name.size() <= n || name.compare(name.size() - n, n, kCaption) != 0) return false;
    GameObject* b = e.find(name.substr(0, name.size() - n));
    return b && b->getComponent<eng::UIButton>();
}

GameObject* objectOf(eng::Engine& e, uint64_t id) {
    for (auto& o : e.objects())
        if (o->serial() == id) return live(o.get()) ? o.get() : nullptr;
    return nullptr;
}

KeyboardPlay* keysOf(eng::Engine& e) {
    GameObject* o = e.find("KeyboardPlay");
    return o ? o->getComponent<KeyboardPlay>() : nullptr;
}

}  // namespace

bool AccessibleScreen::refusedTapsAnnounced() { return PlayerSettings::isOn(PlayerSettings::Switch::RefusedCue); }

AccessibleScreen::Board AccessibleScreen::read(eng::Engine& e) const {
    Board b;
    for (const Cable* c : cablesOf(e)) {
        b.strands.push_back(c->cableSize);
        auto* anim = c->gameObject()->getComponent<eng::Animator>();
        b.blocked.push_back(anim ? anim->getInteger("blocked") : 0);
    }
    for (const Bulb* n : bulbsOf(e)) {
        b.counts.push_back(n->currentConnections);
        b.lit.push_back(n->isLightOn);
    }
    return b;
}

std::string AccessibleScreen::changes(eng::Engine& e, const Board& from, const Board& to) const {
    std::string said;
    Words w{said};
    auto next = [&said, &w]() -> Words& { return said.empty() ? w : w << " "; };  // a sentence after another
    // A refused tap flashes the tapped cable, never laid, and the laid ones in its way.
    std::vector<int> tapped, blockers;
    bool laid = false;  // a strand changed: the board's light is told after it
    for (size_t i = 0; i < to.strands.size() && i < from.strands.size(); ++i) {
        const int no = static_cast<int>(i) + 1;
        if (to.strands[i] != from.strands[i]) {
            next() << "Cable " << no << ": ";
            strands(w, to.strands[i]);
            w << ".";
            laid = true;
        }
        if (to.blocked[i] > from.blocked[i]) (to.strands[i] > 0 ? blockers : tapped).push_back(no);
    }
    if (!blockers.empty() && refusedTapsAnnounced()) {
        if (tapped.size() == 1) next() << "Cable " << tapped[0] << " refused: ";
        else next() << "Refused: ";
        w << (blockers.size() == 1 ? "cable " : "cables ");
        for (size_t i = 0; i < blockers.size(); ++i) w << (i == 0 ? "" : i + 1 == blockers.size() ? " and " : ", ") << blockers[i];
        w << (blockers.size() == 1 ? " is laid across it." : " are laid across it.");
    }
    std::vector<const Bulb*> bulbs = bulbsOf(e);
    int lit = 0, count = 0;
    for (size_t i = 0; i < bulbs.size() && i < to.counts.size() && i < from.counts.size(); ++i) {
        const Bulb& b = *bulbs[i];
        if (b.isBattery) continue;
        ++count;
        lit += to.lit[i] ? 1 : 0;
        const int need = b.maxConnections;
        if (to.counts[i] == from.counts[i]) continue;
        if (to.counts[i] == need) next() << "Bulb " << need << " full.";
        else if (to.counts[i] > need && from.counts[i] <= need) next() << "Bulb " << need << ": too many strands.";
    }
    if (laid && count > 0) next() << lit << " of " << count << " lit.";
    return said;
}

std::string AccessibleScreen::look(eng::Engine& e) {
    std::string said;
    auto say = [&said](const char* s) {
        if (*s) said.append(said.empty() ? "" : " ").append(s);
    };

    // ---- the board: what changed, told once it has settled ----
    Board now = read(e);
    if (e.activeSceneName() != scene_ || now.strands.size() != last_.strands.size() ||
        now.counts.size() != last_.counts.size()) {
        scene_ = e.activeSceneName();
        settled_ = last_ = now;
        unsaid_ = false;
    } else if (!(now == last_)) {
        last_ = now;
        changedAt_ = e.time();
        unsaid_ = true;
    }

    GameObject* popup = KeyboardPlay::popupInFront();
    popupMoving_ = popup && popup->getComponent<eng::PopupSlide>()->isMoving();
    const std::string popupName = popup ? popup->name : std::string();
    const bool ended = popupName != shownPopup_ && (popupName == "LevelCompletePopUp" || popupName == "LevelFailPopUp");
    if (unsaid_ && (ended || e.time() - changedAt_ >= kSettleSeconds)) {
        say(changes(e, settled_, now).c_str());
        settled_ = now;
        unsaid_ = false;
    }
    if (ended) say(popupName == "LevelCompletePopUp" ? "Level complete." : "Time is up.");
    shownPopup_ = popupName;
    if (!toldCannotSave_ && !e.backend().storage().canSave()) {
        toldCannotSave_ = true;
        say(kCannotSave);
        said.push_back('.');
    }

    // ---- what the screen offers, the popup in front alone while one is shown ----
    items.clear();
    dialog.clear();
    const std::string titleName = popup ? popup->name + " title" : std::string();
    if (popup) {
        dialog = popup->name;  // a card without a title is named by what it is
        if (GameObject* title = popup->findChild(titleName))
            if (const eng::UIText* t = shownText(title)) dialog = t->text;
    }
    for (GameObject* o : e.uiDrawOrder()) {
        if (!live(o) || KeyboardPlay::popupOf(o) != popup || o == popup) continue;
        Item it;
        it.id = o->serial();
        if (auto* b = o->getComponent<eng::UIButton>()) {
            const std::string stateName = o->name + " state";
            it.role = Role::Button;
            // A settings row's caption names its switch, whether it stands inside the row or beside it.
            const GameObject* caption = e.find(o->name + kCaption);
            if (const eng::UIText* t = caption ? shownText(caption) : nullptr)
                it.name = t->text;
            else
                wordsUnder(o, stateName, it.name);
            if (const GameObject* state = descendant(o, stateName)) {
                it.role = Role::Switch;
                const eng::UIText* t = state->getComponent<eng::UIText>();
                it.checked = t && t->text == "On";
            } else if (o->name == "soundBtn") {
                it.role = Role::Switch;
                it.checked = GameManager::isSoundOn();
            }
            if (it.name.empty()) it.name = spokenName(o->name);
            it.disabled = !KeyboardPlay::pressable(o) || !b->enabled;
        } else if (auto* f = o->getComponent<eng::UITextField>()) {
            it.role = Role::Field;
            it.name = f->caption.empty() ? f->placeholder : f->caption;
        } else if (const eng::UIText* t = shownText(o); t && !insideButton(o) && o->name != titleName) {
            if (o->parent() && o->parent()->getComponent<eng::UITextField>()) continue;  // the field says it
            if (captionOfButton(e, o->name)) continue;                                     // its switch says it
            it.name = t->text;
            std::replace(it.name.begin(), it.name.end(), '\n', ' ');  // words drawn in two lines read as one
        } else {
            continue;
        }
        box(e, o, it);
        items.push_back(std::move(it));
    }
    if (!popup) {
        for (const Cable* c : cablesOf(e)) {
            Item it;
            it.id = c->gameObject()->serial();
            it.role = Role::Cable;
            Words w{it.name};
            w << "Cable " << c->no << ": between ";
            endName(w, c->side1);
            w << " and ";
            endName(w, c->side2);
            w << ", ";
            strands(w, c->cableSize);
            if (c->isPowerOn) w << ", powered";
            box(e, c->gameObject(), it);
            items.push_back(std::move(it));
        }
        for (const Bulb* b : bulbsOf(e)) {
            Item it;
            it.id = b->gameObject()->serial();
            bulbLine(Words{it.name}, *b);
            it.centre = e.worldToCanvas(b->gameObject()->transform.position().xy());
            it.size = {kCableBox, kCableBox};
            items.push_back(std::move(it));
        }
    }

    // ---- the keys' ring, while the keys are in use ----
    KeyboardPlay* keys = keysOf(e);
    GameObject* ring = keys && e.keyboardInUse() ? keys->focus() : nullptr;
    const uint64_t ringId = ring ? ring->serial() : 0;
    keyFocus = ringId != lastKeyFocus_ ? ringId : 0;  // told when it moves, so the page's own focus may wander
    lastKeyFocus_ = ringId;
    return said;
}

bool AccessibleScreen::press(eng::Engine& e, uint64_t id) {
    GameObject* o = objectOf(e, id);
    if (!o) return false;
    if (auto* f = o->getComponent<eng::UITextField>()) {
        e.focusText(f);
        return true;
    }
    if (o->getComponent<eng::UIButton>() ? !KeyboardPlay::pressable(o) : !o->getComponent<Cable>()) return false;
    if (KeyboardPlay* keys = keysOf(e)) keys->focusOn(o);
    KeyboardPlay::activate(o);
    return true;
}

void AccessibleScreen::focus(eng::Engine& e, uint64_t id) {
    GameObject* o = objectOf(e, id);
    if (!o) return;
    if (auto* f = o->getComponent<eng::UITextField>()) {
        e.focusText(f);
        return;
    }
    if (!o->getComponent<eng::UIButton>() && !o->getComponent<Cable>()) return;
    if (KeyboardPlay* keys = keysOf(e)) keys->focusOn(o);
    lastKeyFocus_ = id;  // the ring came to the page's focus: nothing to tell back
}
