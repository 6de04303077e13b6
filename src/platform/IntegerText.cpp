#include "platform/IntegerText.h"

#include <cctype>
#include <limits>

namespace eng {

namespace {
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<int32_t> readInteger(std::string_view text, IntegerForm form) {
    if (form.blanksAround) {
        while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
        while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || (form.plusSign && text.front() == '+'))) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Digits alone, read by hand: a magnitude past any 32-bit number is refused as soon as it is seen.
    int64_t magnitude = 0;
    for (char c : text) {
        if (!isDigit(c)) return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > int64_t{1} << 31) return std::nullopt;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::string integerText(int64_t value) {
    // Written from the last digit back; the magnitude in unsigned arithmetic holds the lowest number too.
    char digits[20];
    char* p = digits + sizeof digits;
    uint64_t m = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        *--p = static_cast<char>('0' + m % 10);
        m /= 10;
    } while (m);
    std::string s = value < 0 ? "-" : "";
    s.append(p, digits + sizeof digits);
    return s;
}

}  // namespace eng
