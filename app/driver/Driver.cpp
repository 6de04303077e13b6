#include "app/driver/Driver.h"

#include <cmath>

#include "board/Bulb.h"
#include "board/Cable.h"
#include "board/LevelGenerator.h"
#include "platform/Ui.h"
#include "state/GameManager.h"

namespace driver {

// ---- opening ----

void Driver::open(const std::string& scene) { engine_.loadSceneNow(scene); }

void Driver::openLevel(int level) {
    GameManager::levelNo = level;
    GameManager::puzzleCode.clear();
    open("GameScene");
}

void Driver::openPuzzle(const std::string& code) {
    GameManager::puzzleCode = code;
    open("GameScene");
}

// ---- time ----

void Driver::runFrames(int n) {
    for (int i = 0; i < n; ++i) engine_.frame(kFrame);
}

void Driver::runSeconds(double seconds) { runFrames(static_cast<int>(std::ceil(seconds / kFrame - 1e-6))); }

// ---- a finger ----

bool Driver::tapCable(int no) {
    Cable* c = cable(no);
    return c && tap(c->gameObject());
}

bool Driver::press(const std::string& name) { return tap(engine_.find(name)); }

bool Driver::dismissHelp() {
    eng::PopupSlide* slide = popup("HelpPopUp");
    if (!slide || !slide->isShown()) return false;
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
