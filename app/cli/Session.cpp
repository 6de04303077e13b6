#include "app/cli/Session.h"

#include <charconv>

#include "board/Cable.h"
#include "board/LevelGenerator.h"
#include "content/Content.h"
#include "platform/Ui.h"
#include "state/GameManager.h"
#include "state/Timer.h"

namespace cli {

Session::Session() {
    GameManager::reset();
    Timer::reset();
    content::Settings settings;
    settings.synthesiseAudio = false;  // sounds are recorded by name; nobody hears them here
    content::loadAssets(settings);
    content::registerScenes(game.engine, settings);
}

Session::~Session() = default;

void Session::openLevel(int level) {
    GameManager::levelNo = level;
    open("GameScene");
}

void Session::open(const std::string& scene) { game.engine.loadSceneNow(scene); }

LevelGenerator* Session::board() const {
    eng::GameObject* b = game.engine.find("Board");
    return b ? b->getComponent<LevelGenerator>() : nullptr;
}

Cable* Session::cable(int no) const {
    LevelGenerator* b = board();
    if (!b || no < 1 || no > static_cast<int>(b->cableList.size())) return nullptr;
    return b->cableList[no - 1]->getComponent<Cable>();
}

bool Session::popupShown(const std::string& name) const {
    eng::GameObject* p = game.engine.find(name);
    auto* slide = p ? p->getComponent<eng::PopupSlide>() : nullptr;
    return slide && slide->isShown();
}

std::string Session::labelText(const std::string& objectName) const {
    eng::GameObject* o = game.engine.find(objectName);
    auto* t = o ? o->getComponent<eng::UIText>() : nullptr;
    return t ? t->text : std::string();
}

void Session::dismissHelp() {
    eng::GameObject* help = game.engine.find("HelpPopUp");
    auto* slide = help ? help->getComponent<eng::PopupSlide>() : nullptr;
    if (!slide || !slide->isShown()) return;
    game.runSeconds(slide->duration + 0.05);  // let it finish sliding in, as a player would
    if (auto* btn = help->getComponentInChildren<eng::UIButton>()) game.tap(btn->gameObject());
    game.runSeconds(slide->duration + 0.05);
}

bool parseInt(const std::string& text, int& out) {
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return false;
    size_t e = text.find_last_not_of(" \t\r\n") + 1;
    const char* first = text.data() + b;
    const char* last = text.data() + e;
    if (*first == '+') ++first;
    int v = 0;
    auto [p, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || p != last || first == last) return false;
    out = v;
    return true;
}

bool parseTapList(const std::string& text, std::vector<int>& out) {
    out.clear();
    if (text.find_first_not_of(" \t") == std::string::npos) return true;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        int v = 0;
        if (!parseInt(text.substr(start, comma - start), v)) return false;
        out.push_back(v);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

bool parseList(const std::string& text, std::vector<std::string>& out) {
    out.clear();
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t b = item.find_first_not_of(" \t"), e = item.find_last_not_of(" \t");
        if (b == std::string::npos) return false;
        out.push_back(item.substr(b, e - b + 1));
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

bool parseStore(const std::string& text, std::vector<std::pair<std::string, int>>& out) {
    out.clear();
    if (text.find_first_not_of(" \t") == std::string::npos) return true;
    std::vector<std::string> items;
    if (!parseList(text, items)) return false;
    for (const std::string& item : items) {
        size_t eq = item.find('=');
        int v = 0;
        if (eq == 0 || eq == std::string::npos || !parseInt(item.substr(eq + 1), v)) return false;
        out.emplace_back(item.substr(0, eq), v);
    }
    return true;
}

}  // namespace cli
