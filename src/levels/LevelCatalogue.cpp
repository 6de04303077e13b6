/*
 * Turns text cells into layouts and back. parseCells does the reading both for row lists, which
 * parseLayout checks and joins, and for the built-in string, which loadAll cuts into levels. The
 * built-in table is filled on the first call to layout and handed out by reference after that.
 */
#include "levels/LevelCatalogue.h"

#include <array>
#include <cstdlib>

#include "levels/LevelData.h"  // generated from levels.txt

namespace levels {

bool isLevel(int levelNo) { return levelNo >= 1 && levelNo <= kLevelCount; }

bool parseCells(const char* cells, Layout& out, int rows, int cols) {
    // Filled apart from out and moved over only at the end, so a refusal halfway leaves out as it
    // was.
    Layout l;
    l.rowCount = rows;
    l.colCount = cols;
    int batteries = 0;
    for (int i = 0; i < rows * cols; ++i) {
        const char ch = cells[i];  // a string cut short ends in '\0', refused before its end
        // On 9 columns, i = 10 gives row 2, col 2.
        const int row = i / cols + 1, col = i % cols + 1;
        if (ch == '.') continue;
        if (ch == 'B') {
            ++batteries;
            l.batteryRow = row;
            l.batteryCol = col;
        } else if (ch >= '1' && ch <= '8') {
            l.bulbs.push_back({row, col, ch - '0'});
        } else {
            return false;
        }
    }
    // A second battery overwrites the first one's position, so the count is what catches it.
    if (batteries != 1) return false;
    out = std::move(l);
    return true;
}

std::vector<std::string> Layout::rows() const {
    // Battery positions count from 1, so 0 marks an empty layout and would index before the first
    // row below.
    if (batteryRow < 1) return {};
    std::vector<std::string> out(static_cast<size_t>(rowCount), std::string(static_cast<size_t>(colCount), '.'));
    out[batteryRow - 1][batteryCol - 1] = 'B';
    for (const BulbPlacement& b : bulbs) out[b.row - 1][b.col - 1] = static_cast<char>('0' + b.required);
    return out;
}

bool parseLayout(const std::vector<std::string>& rows, Layout& out) {
    const int r = static_cast<int>(rows.size());
    const int c = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    // An empty list comes through as 0 by 0 and is refused here.
    if (!isBoardSize(r, c)) return false;
    std::string cells;
    for (const std::string& row : rows) {
        if (row.size() != static_cast<size_t>(c)) return false;
        cells += row;
    }
    return parseCells(cells.c_str(), out, r, c);
}

namespace {

constexpr int kCells = kRows * kCols;
// The extra 1 is the string's closing '\0': 50 levels of 63 cells make 3150, in an array of 3151.
static_assert(sizeof(kLevelCells) == kLevelCount * kCells + 1, "levels.txt holds every level, in order");

std::array<Layout, kLevelCount + 1> loadAll() {
    std::array<Layout, kLevelCount + 1> all{};
    for (int no = 1; no <= kLevelCount; ++no) {
        // The shipped catalogue is checked by tests.
        if (!parseCells(kLevelCells + (no - 1) * kCells, all[no])) std::abort();
        // Set after parsing, because parseCells replaces the whole layout, its level included.
        all[no].level = no;
    }
    return all;
}

}  // namespace

const Layout& layout(int levelNo) {
    static const std::array<Layout, kLevelCount + 1> all = loadAll();  // all[0] stays empty
    return all[isLevel(levelNo) ? levelNo : 0];
}

}  // namespace levels
