#pragma once
// Where a board of R rows and C columns stands in the board's plane: the size of a cell and the
// centre of the top-left one. Every size fits the frame a 7 by 9 board fills, centred where it is;
// a 7 by 9 board stands exactly at x = -6.6 + 1.3 c, y = 3.89 - 1.3 r.

#include <algorithm>
#include <cstdint>

#include "levels/LevelCatalogue.h"

struct BoardPlacement {
    static constexpr float kCell = 1.3f;               // a 7 by 9 board's cell
    static constexpr float kCentreX = -1.4f;           // the board's centre
    static constexpr float kCentreY = -0.01f;
    static constexpr float kLeftX = -6.6f;             // a 7 by 9 board's top-left cell
    static constexpr float kTopY = 3.89f;

    float cell = kCell;
    float left = kLeftX;  // centre of column 0
    float top = kTopY;    // centre of row 0

    static BoardPlacement of(int32_t rows, int32_t cols) {
        if (rows == levels::kRows && cols == levels::kCols) return {};
        BoardPlacement p;
        // No larger than a 7 by 9 board's cells, and no wider or taller than its frame.
        p.cell = kCell * std::min({1.0f, static_cast<float>(levels::kRows) / static_cast<float>(rows),
                                   static_cast<float>(levels::kCols) / static_cast<float>(cols)});
        p.left = kCentreX - p.cell * static_cast<float>(cols - 1) / 2;
        p.top = kCentreY + p.cell * static_cast<float>(rows - 1) / 2;
        return p;
    }
    // How much a piece made for a 7 by 9 board's cell is scaled on this board.
    float scale() const { return cell / kCell; }
};
