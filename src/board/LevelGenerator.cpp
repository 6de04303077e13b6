#include "board/LevelGenerator.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <string>

#include "board/Bulb.h"
#include "board/Cable.h"
#include "levels/LevelCatalogue.h"
#include "platform/Engine.h"
#include "platform/Expected.h"
#include "platform/Physics.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "endless/PlayedBoard.h"
#include "state/GameManager.h"
#include "state/Timer.h"

using eng::GameObject;

namespace {
// A cell's or a node's name: its row and column counted from 0, one digit each on a board of up to
// 10 by 10; on a larger board a '.' keeps the two numbers apart.
std::string cellName(int32_t r, int32_t c, bool large) {
    std::string name = std::to_string(r);
    if (large) name += '.';
    name.append(std::to_string(c));
    return name;
}

// A clone of a template at x, y, at its template's depth and turn, scaled to the board's cells.
GameObject* cloneAt(GameObject* tmpl, float x, float y, float scale) {
    GameObject* o = eng::instantiate(tmpl, {x, y, tmpl->transform.position().z}, tmpl->transform.rotation());
    if (scale != 1.0f) {
        eng::Vec3& s = o->transform.localScale;
        s = {s.x * scale, s.y * scale, s.z};
    }
    return o;
}
}  // namespace

// ---- set-up ----

void LevelGenerator::onCreate() {
    if (!PlayedBoard::isPuzzle() && GameManager::levelNo == 1)
        if (auto* help = eng::findExpected<eng::PopupSlide>("HelpPopUp")) help->toggle();
    sizeBoard();
    loadGrids();
    loadLevel();
    loadCables();
    checkOverlappingCables();
    if (auto* text = eng::findExpected<eng::UIText>("levelNoLbl")) {
        if (!PlayedBoard::isPuzzle()) text->text.assign("Level : ").append(std::to_string(GameManager::levelNo));
        else text->text = PlayedBoard::puzzle()->title();
    }
}

void LevelGenerator::sizeBoard() {
    const levels::Layout& layout = currentLayout();
    RowSize = std::clamp<int32_t>(layout.rowCount, 1, levels::kMaxRows);
    colSize = std::clamp<int32_t>(layout.colCount, 1, levels::kMaxCols);
    placement_ = BoardPlacement::of(RowSize, colSize);
    // Every span the board can hold has its entries; a 7 by 9 board keeps its own eight values.
    const size_t spans = static_cast<size_t>(std::max(RowSize, colSize) - 1);
    const float k = placement_.scale();
    for (size_t i = 0; i < cableScaleArray.size(); ++i) cableScaleArray[i] *= k;
    for (size_t i = 0; i < gapArray.size(); ++i) gapArray[i] *= k;
    for (size_t i = cableScaleArray.size(); i < spans; ++i) cableScaleArray.push_back(0.11f * static_cast<float>(i + 1) * k);
    for (size_t i = gapArray.size(); i < spans; ++i) gapArray.push_back((1.3f * static_cast<float>(i + 1) - 0.8f) * k);
}

void LevelGenerator::loadGrids() {
    gridArray.assign(static_cast<size_t>(RowSize), std::vector<GameObject*>(static_cast<size_t>(colSize), nullptr));
    const float step = placement_.cell;
    const bool large = RowSize > 10 || colSize > 10;
    float y = placement_.top;
    for (int32_t i = 0; i < RowSize; ++i) {
        float x = placement_.left;
        for (int32_t j = 0; j < colSize; ++j) {
            // A checkerboard whatever the number of columns: the top-left cell is dark.
            GameObject* cell = cloneAt((i + j) % 2 == 0 ? DarkBox : LightBox, x, y, placement_.scale());
            gridArray[i][j] = cell;
            cell->name = cellName(i, j, large);
            x += step;
        }
        y += -step;
    }
}

const levels::Layout& LevelGenerator::currentLayout() { return PlayedBoard::layout(); }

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
    rec->gameObject()->name = cellName(row - 1, col - 1, RowSize > 10 || colSize > 10);
}

::Bulb* LevelGenerator::placeNode(GameObject* tmpl, int32_t r, int32_t c) {
    // On its cell; a piece off the grid (a layout larger than it says) still stands where its cell would.
    const bool onGrid = r >= 0 && r < RowSize && c >= 0 && c < colSize;
    const eng::Vec3 cell = onGrid ? gridArray[r][c]->transform.position()
                                  : eng::Vec3{placement_.left + placement_.cell * static_cast<float>(c),
                                              placement_.top - placement_.cell * static_cast<float>(r), 0};
    GameObject* node = cloneAt(tmpl, cell.x, cell.y, placement_.scale());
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
    const size_t scaleAt = static_cast<size_t>(std::clamp<int32_t>(span, 1, static_cast<int32_t>(cableScaleArray.size())) - 1);
    cable->transform.localScale = {cableScaleArray[scaleAt], s.y * placement_.scale(), s.z};
    // The faces of the pieces at its ends take no tap, and shrink with them on a board of smaller cells.
    if (placement_.scale() != 1.0f)
        if (auto* hit = cable->getComponent<eng::BoxHitArea>()) hit->tapDeadRadius *= placement_.scale();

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
        if (crosses.size() > rec->OverCables.size()) rec->OverCables.resize(crosses.size());
        for (size_t k = 0; k < crosses.size(); ++k) rec->OverCables[k] = cableList[crosses[k]];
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
