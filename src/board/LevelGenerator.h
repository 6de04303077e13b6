#pragma once
// The board of the game scene: builds the grid, the pieces of the current level, the cables and
// their crossings when it comes into being, then watches for the solved board.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardPlacement.h"
#include "board/MoveListener.h"
#include "levels/LevelCatalogue.h"
#include "model/Board.h"
#include "model/BoardState.h"
#include "platform/GameObject.h"

class Bulb;

class LevelGenerator : public eng::Behaviour<LevelGenerator> {
public:
    eng::GameObject* LightBox = nullptr;  // templates, set with the scene
    eng::GameObject* DarkBox = nullptr;
    eng::GameObject* Bulb = nullptr;
    eng::GameObject* batteryTemplate = nullptr;
    eng::GameObject* cableTemplate = nullptr;

private:
    int32_t RowSize = levels::kRows;
    int32_t colSize = levels::kCols;

public:
    // RowSize by colSize cells, indexed by row and column from 0; sized at set-up from the board played.
    std::vector<std::vector<eng::GameObject*>> gridArray;
    std::vector<eng::GameObject*> bulbList;   // the battery first, then the bulbs in placement order
    std::vector<eng::GameObject*> cableList;  // in the order the cables were laid
    eng::GameObject* Battery = nullptr;

private:
    // By a cable's index (span - 1): the values of a 7 by 9 board, one entry for every span of the
    // board played once it is set up.
    std::vector<float> cableScaleArray{0.11f, 0.22f, 0.33f, 0.44f, 0.55f, 0.66f, 0.77f, 0.88f};
    std::vector<float> gapArray{0.9f, 1.8f, 3.0f, 4.4f, 5.55f, 6.9f, 8.3f, 9.6f};
    bool isLevelOver = false;

public:
    // Set-up, once, when the board object comes into being.
    void onCreate() override;
    void loadGrids();
    // The layout to build: the generated puzzle being played, made when it was chosen, else the level levelNo.
    static const levels::Layout& currentLayout();
    // Places the pieces of the board value: the battery, then the bulbs in reading order.
    void loadLevel();
    void loadBatteryAt(int32_t row, int32_t col);
    void loadBulbAt(int32_t row, int32_t col, int32_t maxConnectors);
    void loadCables();
    // `side` names the search that found the pair: "left", "right", "top" or "down".
    void putCable(eng::GameObject* side1, eng::GameObject* side2, bool isVertical, int32_t mainSide,
                  std::string_view side);
    void checkOverlappingCables();
    const BoardPlacement& placement() const { return placement_; }
    int32_t rows() const { return RowSize; }
    int32_t cols() const { return colSize; }

    // The completion watcher, every fixed step.
    void fixedUpdate() override;
    bool isGameOver();

    void visitRefs(eng::RefVisitor& v) override;

    // The board as a value, worked out once at set-up, and the state of play the pieces show.
    const model::Board& boardValue() const { return value_; }
    const model::BoardState& state() const { return state_; }
    model::BoardState& state() { return state_; }
    // Takes a move on the state, shows it on its cable and tells every listener; false when the
    // move does not fit the board as it stands.
    bool play(const model::Move& m, MoveOrigin origin);
    void tapReached();
    // A board has its few listeners (the history, the keeper); one beyond them is a programmer's slip.
    void listen(MoveListener* l);

private:
    BoardPlacement placement_;
    model::Board value_;
    model::BoardState state_{value_};  // on value_, which stands as long as the board
    std::array<MoveListener*, 4> listeners_{};

    // The board played sets the size, the placement and the per-span tables.
    void sizeBoard();
    // A clone of a node template on cell r, c (from 0), entered in bulbList.
    ::Bulb* placeNode(eng::GameObject* tmpl, int32_t r, int32_t c);
    eng::GameObject* nodeAt(int32_t row, int32_t col) const;
};
