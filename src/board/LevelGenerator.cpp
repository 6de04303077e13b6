#include "board/LevelGenerator.h"

#include <cassert>
#include <cstdlib>
#include <string>

#include "board/Bulb.h"
#include "board/Cable.h"
#include "generator/PuzzleCode.h"
#include "levels/LevelCatalogue.h"
#include "platform/Engine.h"
#include "platform/Expected.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "state/GameManager.h"
#include "state/Timer.h"

using eng::GameObject;

namespace {
// A cell's or a node's name: its row and column counted from 0, one digit each on the 7 by 9 board.
std::string cellName(int32_t r, int32_t c) { return {static_cast<char>('0' + r), static_cast<char>('0' + c)}; }

// A clone of a template at x, y, at its template's depth and turn.
GameObject* cloneAt(GameObject* tmpl, float x, float y) {
    return eng::instantiate(tmpl, {x, y, tmpl->transform.position().z}, tmpl->transform.rotation());
}
}  // namespace

// ---- set-up ----

void LevelGenerator::onCreate() {
    if (GameManager::puzzleCode.empty() && GameManager::levelNo == 1)
        if (auto* help = eng::findExpected<eng::PopupSlide>("HelpPopUp")) help->toggle();
    loadGrids();
    loadLevel();
    loadCables();
    checkOverlappingCables();
    if (auto* text = eng::findExpected<eng::UIText>("levelNoLbl")) {
        if (GameManager::puzzleCode.empty()) text->text.assign("Level : ").append(std::to_string(GameManager::levelNo));
        else if (const auto code = generator::PuzzleCode::parse(GameManager::puzzleCode)) text->text = code->title();
    }
}

void LevelGenerator::loadGrids() {
    for (auto& row : gridArray) row.fill(nullptr);
    bool darkNext = true;  // set once: with nine columns the cells come out as a checkerboard
    float y = 3.89f;
    for (int32_t i = 0; i < RowSize; ++i) {
        float x = -6.6f;
        for (int32_t j = 0; j < colSize; ++j) {
            GameObject* cell = cloneAt(darkNext ? DarkBox : LightBox, x, y);
            gridArray[i][j] = cell;
            cell->name = cellName(i, j);
            darkNext = !darkNext;
            x += 1.3f;
        }
        y += -1.3f;
    }
}

const levels::Layout& LevelGenerator::currentLayout() {
    if (GameManager::puzzleCode.empty()) return levels::layout(GameManager::levelNo);
    static levels::Layout generated;  // the last puzzle made, kept while its board stands
    const auto code = generator::PuzzleCode::parse(GameManager::puzzleCode);
    generated = code ? code->layout() : levels::Layout{};
    return generated;
}

void LevelGenerator::loadLevel() {
    // A level of the catalogue and a generated puzzle are laid out by the same steps.
    const levels::Layout& layout = currentLayout();
    if (layout.batteryRow < 1) return;
    loadBatteryAt(layout.batteryRow, layout.batteryCol);
    for (const auto& b : layout.bulbs) loadBulbAt(b.row, b.col, b.required);
}

void LevelGenerator::loadBatteryAt(int32_t row, int32_t col) {
    ::Bulb* rec = placeNode(batteryTemplate, row - 1, col - 1);
    rec->isBattery = true;
    Battery = rec->gameObject();
    Battery->name = "Battery";
}

void LevelGenerator::loadBulbAt(int32_t row, int32_t col, int32_t maxConnectors) {
    ::Bulb* rec = placeNode(Bulb, row - 1, col - 1);
    rec->maxConnections = maxConnectors;
    rec->gameObject()->name = cellName(row - 1, col - 1);
}

::Bulb* LevelGenerator::placeNode(GameObject* tmpl, int32_t r, int32_t c) {
    eng::Vec3 cell = gridArray[r][c]->transform.position();
    GameObject* node = cloneAt(tmpl, cell.x, cell.y);
    auto* rec = node->getComponent<::Bulb>();
    rec->row = r;
    rec->col = c;
    rec->boardState = &state_;
    rec->node = static_cast<int32_t>(bulbList.size());
    bulbList.push_back(node);
    return rec;
}

// ---- cables ----

void LevelGenerator::loadCables() {
    // The board value links each placed node, in list order, to its nearest neighbour left, right,
    // up and down, and works out the crossings; the cables are laid in that order, each from its
    // left or upper end, and the state of play starts on it.
    std::vector<model::Node> nodes;
    for (GameObject* n : bulbList) {
        const auto* rec = n->getComponent<::Bulb>();
        nodes.push_back({rec->row, rec->col, rec->isBattery ? 0 : rec->maxConnections, rec->isBattery});
    }
    value_ = model::Board::linked(RowSize, colSize, std::move(nodes));
    state_ = model::BoardState(value_);
    for (const model::Link& l : value_.links)
        putCable(bulbList[l.a], bulbList[l.b], l.vertical, 1, l.vertical ? "down" : "right");
}

void LevelGenerator::putCable(GameObject* side1, GameObject* side2, bool isVertical, int32_t mainSide,
                              std::string_view side) {
    GameObject* cable = eng::instantiate(cableTemplate, side1->transform.position(), side1->transform.rotation());
    if (isVertical) cable->transform.rotateSelf(-90.0f);  // its length now runs down from side1

    auto* n1 = side1->getComponent<::Bulb>();
    auto* n2 = side2->getComponent<::Bulb>();
    int32_t span = isVertical ? std::abs(n1->row - n2->row) : std::abs(n1->col - n2->col);
    eng::Vec3 s = cable->transform.localScale;
    cable->transform.localScale = {cableScaleArray[span - 1], s.y, s.z};

    auto* rec = cable->getComponent<Cable>();
    rec->board = this;
    rec->side1 = side1;
    rec->side2 = side2;
    rec->index = span - 1;
    rec->isVertival = isVertical;

    ::Bulb* mainNode = mainSide == 1 ? n1 : n2;
    ::Bulb* otherNode = mainSide == 1 ? n2 : n1;
    if (side == "left") {
        mainNode->leftSide = cable;
        otherNode->rightSide = cable;
    } else if (side == "right") {
        mainNode->rightSide = cable;
        otherNode->leftSide = cable;
    } else if (side == "top") {
        mainNode->topSide = cable;
        otherNode->downSide = cable;
    } else if (side == "down") {
        mainNode->downSide = cable;
        otherNode->topSide = cable;
    }

    rec->no = static_cast<int32_t>(cableList.size()) + 1;
    cableList.push_back(cable);
}

// ---- crossings ----

void LevelGenerator::checkOverlappingCables() {
    // A horizontal and a vertical cable cross strictly inside both spans, as the board value worked
    // out; a cable of span 1 crosses nothing.
    for (size_t i = 0; i < cableList.size() && i < value_.links.size(); ++i) {
        auto* rec = cableList[i]->getComponent<Cable>();
        const std::vector<int>& crosses = value_.links[i].crosses;
        for (size_t k = 0; k < crosses.size() && k < rec->OverCables.size(); ++k) rec->OverCables[k] = cableList[crosses[k]];
    }
}

// ---- moves ----

bool LevelGenerator::play(const model::Move& m, MoveOrigin origin) {
    if (!state_.apply(m)) return false;
    if (m.cable <= static_cast<int>(cableList.size()))
        cableList[m.cable - 1]->getComponent<Cable>()->cableSize = state_.strands[m.cable - 1];
    for (MoveListener* l : listeners_)
        if (l) l->moved(m, origin);
    return true;
}

void LevelGenerator::tapReached() {
    for (MoveListener* l : listeners_)
        if (l) l->tapReached();
}

void LevelGenerator::listen(MoveListener* l) {
    for (MoveListener*& slot : listeners_)
        if (!slot || slot == l) {
            slot = l;
            return;
        }
    assert(!"a board hears no more than four listeners");
}

// ---- the completion watcher ----

// Every fixed step, until the level is over: are all bulbs lit?
void LevelGenerator::fixedUpdate() {
    if (isLevelOver) return;
    isLevelOver = isGameOver();
    if (!isLevelOver) return;
    if (GameManager::isTimeTrialMode) Timer::stopTimer();
    if (auto* popup = eng::findExpected<eng::PopupSlide>("LevelCompletePopUp")) popup->toggle();
}

bool LevelGenerator::isGameOver() {
    const std::vector<eng::GameObject*> bulbs = eng::findWithTag("bulb");
    eng::log(std::to_string(bulbs.size()));
    for (eng::GameObject* b : bulbs) {
        auto* rec = b->getComponent<::Bulb>();
        if (rec && !rec->isLightOn) return false;
    }
    eng::log("Sending True");
    return true;
}

void LevelGenerator::visitRefs(eng::RefVisitor& v) {
    v(LightBox);
    v(DarkBox);
    v(Bulb);
    v(batteryTemplate);
    v(cableTemplate);
    for (auto& row : gridArray) v(row);
    v(bulbList);
    v(cableList);
    v(Battery);
}
