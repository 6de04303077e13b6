#include "numbers/IntegerText.h"

#include <cctype>
#include <limits>

namespace numbers {

namespace {
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<int64_t> readNumber(std::string_view text, IntegerForm form, int64_t lo, int64_t hi) {
    if (form.blanksAround) {
        while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
        while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && ((form.minusSign && text.front() == '-') || (form.plusSign && text.front() == '+'))) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Digits alone, read by hand: a magnitude past the range is refused as soon as it is seen.
    const int64_t most = hi > -lo ? hi : -lo;
    int64_t magnitude = 0;
    for (char c : text) {
        if (!isDigit(c)) return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > most) return std::nullopt;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

std::optional<int32_t> readInteger(std::string_view text, IntegerForm form) {
    const std::optional<int64_t> v =
        readNumber(text, form, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    if (!v) return std::nullopt;
    return static_cast<int32_t>(*v);
}

std::string integerText(int64_t value) {
    // Written from the last digit back, the sign last; the magnitude in unsigned arithmetic holds
    // the lowest number too.
    char digits[21];
    char* const end = digits + sizeof digits;
    char* p = end;
    uint64_t m = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        *--p = static_cast<char>('0' + m % 10);
        m /= 10;
    } while (m);
    if (value < 0) *--p = '-';
    return std::string(p, static_cast<size_t>(end - p));
}

}  // namespace numbers
