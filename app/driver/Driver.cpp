/*
 * Plays the game through its engine as a finger or a keyboard would. Opening a board first records
 * which one is to be played, then loads the scene that shows it. Actions find their object on the
 * current screen, press it through the engine and may then run frames so the game can respond. The
 * readers search the scene anew on each call and give null or empty text when nothing matches,
 * which the actions turn into false or a message.
 */
#include "app/driver/Driver.h"

#include <cmath>

#include "app/CommandLineText.h"
#include "board/Bulb.h"
#include "board/Cable.h"
#include "board/LevelGenerator.h"
#include "endless/PlayedBoard.h"
#include "generator/PuzzleCode.h"
#include "numbers/IntegerText.h"
#include "platform/Keys.h"
#include "platform/Ui.h"
#include "state/GameManager.h"

namespace driver {

// ---- opening ----

void Driver::open(const std::string& scene) { engine_.loadSceneNow(scene); }

// The level is chosen before the scene loads because loading builds the board at once; set
// afterwards, the choice would come too late for it.
void Driver::openLevel(int level) {
    GameManager::levelNo = level;
    PlayedBoard::playLevel();
    open("GameScene");
}

void Driver::openPuzzle(const std::string& code) {
    // A code that names no puzzle opens the empty board of no level.
    if (const auto puzzle = generator::PuzzleCode::parse(code)) {
        PlayedBoard::playPuzzle(*puzzle);
    } else {
        GameManager::levelNo = 0;
        PlayedBoard::playLevel();
    }
    open("GameScene");
}

void Driver::openPuzzle(const generator::PuzzleCode& code) {
    PlayedBoard::playPuzzle(code);
    open("GameScene");
}

// ---- time ----

void Driver::runFrames(int n) {
    for (int i = 0; i < n; ++i) engine_.frame(kFrame);
}

// The small subtraction keeps rounding error in the division from adding a frame: 0.6 s is 36
// frames even if the quotient lands just above 36, while 0.61 s gives 36.6 and so 37.
void Driver::runSeconds(double seconds) { runFrames(static_cast<int>(std::ceil(seconds / kFrame - 1e-6))); }

// ---- a finger ----

bool Driver::tapCable(int no) {
    Cable* c = cable(no);
    return c && tap(c->gameObject());
}

bool Driver::press(const std::string& name) { return tap(engine_.find(name)); }

bool Driver::hold(eng::GameObject* obj, double seconds) {
    const std::optional<eng::Vec2> p = obj ? engine_.tapPoint(obj) : std::nullopt;
    if (!p) return false;
    // What lies under the finger is read before the press, since the press and the frames that
    // follow can change the screen.
    const bool reaches = engine_.pick(*p).object == obj;
    engine_.pointerDown(*p);
    runSeconds(seconds);
    engine_.pointerUp(*p);
    return reaches;
}

// A returned message means nothing was pressed and no time ran. An empty string with `taken` false
// means the step was valid but the game did not respond to it.
std::string Driver::step(const std::string& step, double stepSeconds, bool& taken) {
    taken = false;
    if (step.rfind("cable:", 0) == 0 || step.rfind("mark:", 0) == 0) {
        const bool mark = step[0] == 'm';  // a press held on the cable, as a finger marks it
        // Drops the prefix, 5 characters for "mark:" and 6 for "cable:", so "mark:12" leaves "12".
        const std::string number = step.substr(mark ? 5 : 6);
        const std::optional<int32_t> no = numbers::readInteger(number, {.blanksAround = true});
        Cable* c = no ? cable(*no) : nullptr;
        if (!c) return "no cable " + args::quoted(number) + " on this screen";
        // Both values are saved before the press because a held press counts as taken only if it
        // reached the cable and changed one of them.
        const int32_t before = c->cableSize;
        const bool wasMarked = c->isMarked();
        // On a laid cable a held press is no mark: its release is a tap.
        if (mark) taken = hold(c->gameObject()) && (c->isMarked() != wasMarked || c->cableSize != before);
        else taken = tap(c->gameObject());
        runFrames(1);
        return {};
    }
    if (step.rfind("key:", 0) == 0) {
        const std::string name = step.substr(4);
        // The name is checked first so that an unknown key gets a message, while a known key the
        // game ignores only leaves `taken` false.
        if (!eng::KeyPress::parse(name))
            return "no key named " + args::quoted(name) +
                   " (keys: Left, Right, Up, Down, Space, Enter, Tab, Escape, A-Z, 0-9; Ctrl+Z, Shift+Tab)";
        taken = key(name);
        runSeconds(stepSeconds);  // a key may press a button that changes the screen
        return {};
    }
    eng::GameObject* b = engine_.find(step);
    if (!b || !engine_.tapPoint(b)) return "no button named " + args::quoted(step) + " on " + engine_.activeSceneName();
    taken = tap(b);
    runSeconds(stepSeconds);
    return {};
}

bool Driver::dismissHelp() {
    eng::PopupSlide* slide = popup("HelpPopUp");
    if (!slide || !slide->isShown()) return false;
    // The extra 0.05 s is three frames of slack beyond the slide's own duration.
    runSeconds(slide->duration + 0.05);  // let it finish sliding in, as a player would
    auto* button = slide->gameObject()->getComponentInChildren<eng::UIButton>();
    const bool taken = button && tap(button->gameObject());
    runSeconds(slide->duration + 0.05);
    return taken;
}

// ---- reading ----

LevelGenerator* Driver::board() const {
    eng::GameObject* b = engine_.find("Board");
    return b ? b->getComponent<LevelGenerator>() : nullptr;
}

Cable* Driver::cable(int no) const {
    LevelGenerator* b = board();
    // Cable numbers start at 1 and list indexes at 0, so with 20 cables 1 to 20 are accepted and
    // read from 0 to 19.
    if (!b || no < 1 || no > static_cast<int>(b->cableList.size())) return nullptr;
    return b->cableList[no - 1]->getComponent<Cable>();
}

Bulb* Driver::node(const std::string& name) const {
    // Nodes share their names with the cells under them, so they are looked up on the board.
    if (LevelGenerator* b = board())
        for (eng::GameObject* n : b->bulbList)
            if (n->name == name) return n->getComponent<Bulb>();
    return nullptr;
}

eng::PopupSlide* Driver::popup(const std::string& name) const {
    eng::GameObject* p = engine_.find(name);
    return p ? p->getComponent<eng::PopupSlide>() : nullptr;
}

bool Driver::popupShown(const std::string& name) const {
    eng::PopupSlide* slide = popup(name);
    return slide && slide->isShown();
}

std::string Driver::labelText(const std::string& objectName) const {
    eng::GameObject* o = engine_.find(objectName);
    auto* t = o ? o->getComponent<eng::UIText>() : nullptr;
    return t ? t->text : std::string();
}

}  // namespace driver
