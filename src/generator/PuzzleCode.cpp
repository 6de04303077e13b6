#include "generator/PuzzleCode.h"

#include "generator/Generator.h"

namespace generator {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A run of digits as a number no greater than `most`; -1 for anything else.
long long number(std::string_view digits, long long most) {
    long long v = digits.empty() ? -1 : 0;
    for (char c : digits) {
        if (!isDigit(c)) return -1;
        v = v * 10 + (c - '0');
        if (v > most) return -1;
    }
    return v;
}

// Daily codes count their seeds past every seed a player can type.
constexpr std::uint64_t kDailySeeds = std::uint64_t{1} << 32;

}  // namespace

std::optional<PuzzleCode> PuzzleCode::parse(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos || dash > 6) return std::nullopt;
    // The word in any case: lower-cased into a buffer as long as the longest word.
    char lower[6] = {};
    for (size_t i = 0; i < dash; ++i) lower[i] = static_cast<char>(text[i] >= 'A' && text[i] <= 'Z' ? text[i] | 0x20 : text[i]);
    const std::string_view word(lower, dash), rest = text.substr(dash + 1);

    for (Difficulty difficulty : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
        if (word != nameOf(difficulty)) continue;
        const long long seed = number(rest, 0xffffffffLL);
        if (seed < 0) return std::nullopt;
        return of(difficulty, static_cast<std::uint32_t>(seed));
    }
    if (word != "daily" || rest.size() != 10 || rest[4] != '-' || rest[7] != '-') return std::nullopt;
    const CalendarDate date{static_cast<int>(number(rest.substr(0, 4), 9999)), static_cast<int>(number(rest.substr(5, 2), 99)),
                            static_cast<int>(number(rest.substr(8, 2), 99))};  // -1 where no number: no date
    if (!date.isValid()) return std::nullopt;
    return PuzzleCode::daily(date);
}

PuzzleCode PuzzleCode::daily(const CalendarDate& date) { return {dailyDifficulty(date), 0, date}; }

std::string PuzzleCode::text() const {
    std::string out = date ? "daily" : nameOf(difficulty);
    out += '-';
    out += date ? date->text() : std::to_string(seed);
    return out;
}

std::string PuzzleCode::title() const {
    static constexpr const char* kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static constexpr const char* kWords[] = {"Easy · ", "Medium · ", "Hard · "};
    if (!date) return std::string(kWords[static_cast<int>(difficulty)]).append(std::to_string(seed));
    return std::string("Daily · ")
        .append(kDays[date->weekday()])
        .append(" ")
        .append(std::to_string(date->day))
        .append(" ")
        .append(kMonths[date->month - 1]);
}

levels::Layout PuzzleCode::layout() const {
    const std::uint64_t s = date ? kDailySeeds + static_cast<std::uint64_t>(date->dayNumber()) : seed;
    return generate(difficulty, s);
}

Difficulty dailyDifficulty(const CalendarDate& date) {
    const int weekday = date.weekday();
    if (weekday <= 1) return Difficulty::Easy;
    if (weekday <= 4) return Difficulty::Medium;
    return Difficulty::Hard;
}

}  // namespace generator
