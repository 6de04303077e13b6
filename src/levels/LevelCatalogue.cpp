#include "levels/LevelCatalogue.h"

#include <array>
#include <cstdlib>

#include "levels/LevelData.h"  // generated from levels.txt

namespace levels {

bool isLevel(int levelNo) { return levelNo >= 1 && levelNo <= kLevelCount; }

bool parseLayout(const std::vector<std::string>& rows, Layout& out) {
    if (rows.size() != static_cast<size_t>(kRows)) return false;
    Layout l;
    int batteries = 0;
    for (int r = 0; r < kRows; ++r) {
        const std::string& s = rows[r];
        if (s.size() != static_cast<size_t>(kCols)) return false;
        for (int c = 0; c < kCols; ++c) {
            char ch = s[c];
            if (ch == '.') continue;
            if (ch == 'B') {
                ++batteries;
                l.batteryRow = r + 1;
                l.batteryCol = c + 1;
            } else if (ch >= '1' && ch <= '8') {
                l.bulbs.push_back({r + 1, c + 1, ch - '0'});
            } else {
                return false;
            }
        }
    }
    if (batteries != 1) return false;
    l.rows = rows;
    out = std::move(l);
    return true;
}

bool parseCells(const char* cells, Layout& out) {
    std::vector<std::string> rows;
    for (int r = 0; r < kRows; ++r) rows.emplace_back(cells + r * kCols, kCols);
    return parseLayout(rows, out);
}

namespace {

constexpr int kCells = kRows * kCols;
static_assert(sizeof(kLevelCells) == kLevelCount * kCells + 1, "levels.txt holds every level, in order");

std::array<Layout, kLevelCount + 1> loadAll() {
    std::array<Layout, kLevelCount + 1> all{};
    for (int no = 1; no <= kLevelCount; ++no) {
        if (!parseCells(kLevelCells + (no - 1) * kCells, all[no])) std::abort();  // the shipped catalogue is checked by tests
        all[no].level = no;
    }
    return all;
}

}  // namespace

const Layout& layout(int levelNo) {
    static const std::array<Layout, kLevelCount + 1> all = loadAll();
    static const Layout none{};
    return isLevel(levelNo) ? all[levelNo] : none;
}

}  // namespace levels
