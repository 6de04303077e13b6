#include "levels/LevelCatalogue.h"

#include <array>
#include <cstdlib>
#include <string_view>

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

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The next word of the line at `p`, which is left just past it: no stream and no list of words,
// since the web build links neither.
std::string_view nextWord(const char*& p) {
    while (isBlank(*p)) ++p;
    const char* start = p;
    while (*p != '\0' && *p != '\n' && !isBlank(*p)) ++p;
    return {start, static_cast<size_t>(p - start)};
}

// A level's number, digits only; 0 for anything else.
int levelNumber(std::string_view word) {
    int no = 0;
    for (char c : word) {
        if (c < '0' || c > '9' || no > kLevelCount) return 0;
        no = no * 10 + (c - '0');
    }
    return no;
}

std::array<Layout, kLevelCount + 1> loadAll() {
    std::array<Layout, kLevelCount + 1> all{};
    for (const char* p = kLevelText; *p != '\0';) {
        const int no = levelNumber(nextWord(p));
        if (isLevel(no)) {
            std::vector<std::string> rows(kRows);
            for (std::string& row : rows) row = nextWord(p);
            Layout l;
            if (!parseLayout(rows, l)) std::abort();  // the shipped catalogue is checked by tests
            l.level = no;
            all[no] = std::move(l);
        }
        while (*p != '\0' && *p != '\n') ++p;
        if (*p == '\n') ++p;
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
