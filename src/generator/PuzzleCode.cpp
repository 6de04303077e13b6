#include "generator/PuzzleCode.h"

#include "generator/Generator.h"
#include "numbers/IntegerText.h"

namespace generator {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A run of digits, leading zeros and all, as a number no greater than `most`; -1 for anything else.
long long number(std::string_view digits, long long most) {
    return numbers::readNumber(digits, {.minusSign = false}, 0, most).value_or(-1);
}

// "RxC" as a size, whether or not a board may have it; none for anything else.
std::optional<levels::BoardSize> sizeOf(std::string_view text) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const long long rows = number(text.substr(0, x), 99), cols = number(text.substr(x + 1), 99);
    if (rows < 0 || cols < 0) return std::nullopt;
    return levels::BoardSize{static_cast<int>(rows), static_cast<int>(cols)};
}

// The seed, and the size before it when there is one: "42" or "9x11-42".
struct SeedAndSize {
    std::string_view seed;
    std::optional<levels::BoardSize> size;  // written, board's or not
    bool sized = false;
};

SeedAndSize splitSize(std::string_view rest) {
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos) return {rest, std::nullopt, false};
    return {rest.substr(dash + 1), sizeOf(rest.substr(0, dash)), true};
}

// The difficulty's word, lower-cased, and what follows its dash; none when there is no dash.
struct Words {
    char lower[6] = {};
    size_t length = 0;
    std::string_view rest;
    std::string_view word() const { return {lower, length}; }
};

std::optional<Words> split(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos || dash > 6) return std::nullopt;
    // The word in any case: lower-cased into a buffer as long as the longest word.
    Words w;
    for (size_t i = 0; i < dash; ++i) w.lower[i] = static_cast<char>(text[i] >= 'A' && text[i] <= 'Z' ? text[i] | 0x20 : text[i]);
    w.length = dash;
    w.rest = text.substr(dash + 1);
    return w;
}

std::optional<Difficulty> difficultyNamed(std::string_view word) {
    for (Difficulty difficulty : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard})
        if (word == nameOf(difficulty)) return difficulty;
    return std::nullopt;
}

// "RxC" after what `out` holds: the size as codes, titles and store keys write it.
std::string& appendSize(std::string& out, levels::BoardSize size) {
    return out.append(std::to_string(size.rows)).append("x").append(std::to_string(size.cols));
}

// Daily codes count their seeds past every seed a player can type.
constexpr std::uint64_t kDailySeeds = std::uint64_t{1} << 32;

}  // namespace

bool PuzzleCode::hasBadSize(std::string_view text) {
    const std::optional<Words> w = split(text);
    if (!w || !difficultyNamed(w->word())) return false;
    const SeedAndSize s = splitSize(w->rest);
    // Written as a size (digits round an x), and no board's.
    return s.size && number(s.seed, 0xffffffffLL) >= 0 && !levels::isBoardSize(s.size->rows, s.size->cols);
}

std::optional<PuzzleCode> PuzzleCode::parse(std::string_view text) {
    const std::optional<Words> w = split(text);
    if (!w) return std::nullopt;
    const std::string_view word = w->word(), rest = w->rest;

    if (const std::optional<Difficulty> difficulty = difficultyNamed(word)) {
        const SeedAndSize s = splitSize(rest);
        if (s.sized && (!s.size || !levels::isBoardSize(s.size->rows, s.size->cols))) return std::nullopt;
        const long long seed = number(s.seed, 0xffffffffLL);
        if (seed < 0) return std::nullopt;
        return of(*difficulty, static_cast<std::uint32_t>(seed), s.size.value_or(levels::BoardSize{}));
    }
    if (word != "daily" || rest.size() != 10 || rest[4] != '-' || rest[7] != '-') return std::nullopt;
    const CalendarDate date{static_cast<int>(number(rest.substr(0, 4), 9999)), static_cast<int>(number(rest.substr(5, 2), 99)),
                            static_cast<int>(number(rest.substr(8, 2), 99))};  // -1 where no number: no date
    if (!date.isValid()) return std::nullopt;
    return PuzzleCode::daily(date);
}

PuzzleCode PuzzleCode::daily(const CalendarDate& date) { return {dailyDifficulty(date), 0, date, {}}; }

std::string PuzzleCode::text() const {
    std::string out = date ? "daily" : nameOf(difficulty);
    out += '-';
    if (!date && !size.isStandard()) appendSize(out, size) += '-';
    out += date ? date->text() : std::to_string(seed);
    return out;
}

std::string PuzzleCode::sizeName(levels::BoardSize size) {
    if (size == levels::BoardSize{5, 7}) return "Small";
    if (size == levels::BoardSize{9, 11}) return "Large";
    if (size.isStandard()) return "Standard";
    std::string out;
    return appendSize(out, size);
}

std::string PuzzleCode::keySuffix(levels::BoardSize size) {
    std::string out;
    if (!size.isStandard()) appendSize(out.assign("."), size);
    return out;
}

std::string PuzzleCode::title(bool withYear) const {
    static constexpr const char* kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static constexpr const char* kWords[] = {"Easy · ", "Medium · ", "Hard · "};
    if (!date) {
        std::string out;
        if (!size.isStandard()) out.append(sizeName(size)).append(" · ");
        out.append(kWords[static_cast<int>(difficulty)]).append(std::to_string(seed));
        return out;
    }
    std::string out = "Daily · ";
    out.append(kDays[date->weekday()]).append(" ").append(std::to_string(date->day));
    out.append(" ").append(kMonths[date->month - 1]);
    if (withYear) out.append(" ").append(std::to_string(date->year));
    return out;
}

levels::Layout PuzzleCode::layout() const {
    const std::uint64_t s = date ? kDailySeeds + static_cast<std::uint64_t>(date->dayNumber()) : seed;
    return date ? generate(difficulty, s) : generate(difficulty, s, size);
}

Difficulty dailyDifficulty(const CalendarDate& date) {
    const int weekday = date.weekday();
    if (weekday <= 1) return Difficulty::Easy;
    if (weekday <= 4) return Difficulty::Medium;
    return Difficulty::Hard;
}

}  // namespace generator
