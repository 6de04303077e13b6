#pragma once
// The one reader of every whole number the game and its tools read from text: the level buttons'
// labels, the store, the command lines, the puzzle codes. Each caller says which form it takes; all
// of them read decimal digits and refuse anything else whole, never a part of it. Below every other
// library, so the engine and the logic read numbers alike.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace numbers {

struct IntegerForm {
    bool blanksAround = false;  // spaces, tabs and line ends before and after the number
    bool plusSign = false;      // a '+' before the digits, as well as a '-'
    bool minusSign = true;      // a '-' before the digits
};

// The number the whole of `text` writes in that form, from lo to hi, or none.
std::optional<int64_t> readNumber(std::string_view text, IntegerForm form, int64_t lo, int64_t hi);

// The same for any 32-bit number.
std::optional<int32_t> readInteger(std::string_view text, IntegerForm form);

// A number in decimal digits, '-' first when below zero, as std::to_string writes it.
std::string integerText(int64_t value);

}  // namespace numbers
