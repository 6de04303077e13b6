/*
 * Reads command-line text into numbers, lists and key=value pairs, answering false without a
 * message when the text does not fit. The single-value readers leave `out` untouched on failure,
 * while the list readers clear theirs first and may leave it partly filled.
 */
#include "app/cli/Session.h"

#include <charconv>

#include "app/cli/Commands.h"
#include "numbers/IntegerText.h"

namespace cli {

bool parseInt(const std::string& text, int& out) {
    std::optional<int32_t> v = numbers::readInteger(text, {.blanksAround = true, .plusSign = true});
    if (v) out = *v;
    return v.has_value();
}

// Seconds of game time: 0 to kMaxSeconds, so never a NaN or 1e300.
bool parseSeconds(const std::string& text, double& out) {
    size_t b = text.find_first_not_of(" \t");
    size_t e = text.find_last_not_of(" \t");
    if (b == std::string::npos) return false;
    const char* first = text.data() + b;
    const char* last = text.data() + e + 1;
    double v = 0;
    auto [end, ec] = std::from_chars(first, last, v);
    // The whole trimmed text must be used up, so "1.5s" fails with `end` at the s. The range test
    // is negated because from_chars accepts "nan", for which both comparisons are false.
    if (ec != std::errc() || end != last || !(v >= 0 && v <= kMaxSeconds)) return false;
    out = v;
    return true;
}

bool parseTapList(const std::string& text, std::vector<int>& out) {
    out.clear();
    if (text.find_first_not_of(" \t") == std::string::npos) return true;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        int v = 0;
        // For the last item `comma` is npos, and substr clips the huge count that gives to the
        // rest of the text.
        if (!parseInt(text.substr(start, comma - start), v)) return false;
        out.push_back(v);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

bool parseList(const std::string& text, std::vector<std::string>& out) {
    out.clear();
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t b = item.find_first_not_of(" \t"), e = item.find_last_not_of(" \t");
        if (b == std::string::npos) return false;
        out.push_back(item.substr(b, e - b + 1));
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

bool parseStore(const std::string& text, std::vector<std::pair<std::string, int>>& out) {
    out.clear();
    // Blank text is settled here because parseList refuses it as an empty item.
    if (text.find_first_not_of(" \t") == std::string::npos) return true;
    std::vector<std::string> items;
    if (!parseList(text, items)) return false;
    for (const std::string& item : items) {
        size_t eq = item.find('=');
        int v = 0;
        // The first = splits the item, so "a=b=1" fails on the value "b=1" and "=5" on its empty
        // key.
        if (eq == 0 || eq == std::string::npos || !parseInt(item.substr(eq + 1), v)) return false;
        out.emplace_back(item.substr(0, eq), v);
    }
    return true;
}

}  // namespace cli
