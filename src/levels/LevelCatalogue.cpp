#include "levels/LevelCatalogue.h"

#include <array>
#include <cctype>
#include <charconv>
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

// The words of a line. No stream: the web build links none of the stream library.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

std::array<Layout, kLevelCount + 1> loadAll() {
    std::array<Layout, kLevelCount + 1> all{};
    std::string_view text = kLevelText;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::vector<std::string> fields = words(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        int no = 0;
        if (fields.empty()) continue;
        const std::string& first = fields[0];
        if (std::from_chars(first.data(), first.data() + first.size(), no).ec != std::errc{} || !isLevel(no)) continue;
        std::vector<std::string> rows(kRows);
        for (size_t r = 0; r < rows.size() && r + 1 < fields.size(); ++r) rows[r] = fields[r + 1];
        Layout l;
        if (!parseLayout(rows, l)) std::abort();  // the shipped catalogue is checked by tests
        l.level = no;
        all[no] = std::move(l);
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
