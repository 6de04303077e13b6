#pragma once
// The 50 built-in puzzles. Pure data: no engine, no scene.

#include <string>
#include <vector>

namespace levels {

constexpr int kLevelCount = 50;
constexpr int kRows = 7;
constexpr int kCols = 9;
// The sizes a generated board may have, rows and columns.
constexpr int kMinRows = 5;
constexpr int kMaxRows = 11;
constexpr int kMinCols = 5;
constexpr int kMaxCols = 13;

// A board's rows and columns; a 7 by 9 board unless told.
struct BoardSize {
    int rows = kRows;
    int cols = kCols;
    bool operator==(const BoardSize&) const = default;
    bool isStandard() const { return rows == kRows && cols == kCols; }
};

// One bulb of a layout; row and col counted from 1, as the catalogue writes them.
struct BulbPlacement {
    int row;
    int col;
    int required;
};

struct Layout {
    int level = 0;
    int rowCount = kRows;
    int colCount = kCols;
    int batteryRow = 0;  // 1-based
    int batteryCol = 0;  // 1-based
    std::vector<BulbPlacement> bulbs;  // reading order: top row first, left to right
    // The layout's rowCount strings of colCount cells ('.', 'B' or a digit), written from the
    // pieces for the tools; none for an empty layout.
    std::vector<std::string> rows() const;
};

// True for 1..kLevelCount.
bool isLevel(int levelNo);

// The layout of a built-in level; an empty Layout (level 0, no bulbs) for any other number.
const Layout& layout(int levelNo);

// Parses a layout from its row strings, 7 of 9 cells or any size from kMinRows by kMinCols to
// kMaxRows by kMaxCols. Returns false and leaves `out` untouched if the rows are of another size or
// unequal, a cell is not '.', 'B' or '1'..'8', or there is not exactly one battery.
bool parseLayout(const std::vector<std::string>& rows, Layout& out);

// The same from the rows' cells in one run, row after row, as the catalogue keeps them.
bool parseCells(const char* cells, Layout& out, int rows = kRows, int cols = kCols);

// A size a board may have: kMinRows..kMaxRows rows, kMinCols..kMaxCols columns.
constexpr bool isBoardSize(int rows, int cols) {
    return rows >= kMinRows && rows <= kMaxRows && cols >= kMinCols && cols <= kMaxCols;
}

}  // namespace levels
