#pragma once
// The 50 built-in puzzles. Pure data: no engine, no scene.

#include <string>
#include <vector>

namespace levels {

constexpr int kLevelCount = 50;
constexpr int kRows = 7;
constexpr int kCols = 9;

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
    // The seven layout strings ('.', 'B' or a digit), written from the pieces for the tools; none
    // for an empty layout.
    std::vector<std::string> rows() const;
};

// True for 1..kLevelCount.
bool isLevel(int levelNo);

// The layout of a built-in level; an empty Layout (level 0, no bulbs) for any other number.
const Layout& layout(int levelNo);

// Parses a layout from seven row strings. Returns false and leaves `out` untouched if a row
// is not nine characters of '.', 'B' or '1'..'8', or there is not exactly one battery.
bool parseLayout(const std::vector<std::string>& rows, Layout& out);

// The same from the seven rows' 63 cells in one run, row after row, as the catalogue keeps them.
bool parseCells(const char* cells, Layout& out);

}  // namespace levels
