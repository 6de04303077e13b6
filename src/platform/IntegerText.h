#pragma once
// The one reader of every whole number the game and its tools read from text: the level buttons'
// labels, the store, the command lines. Each caller says which form it takes; all of them read
// decimal digits into 32 bits and refuse anything else whole, never a part of it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct IntegerForm {
    bool blanksAround = false;  // spaces, tabs and line ends before and after the number
    bool plusSign = false;      // a '+' before the digits, as well as a '-'
};

// The number the whole of `text` writes in that form, or none.
std::optional<int32_t> readInteger(std::string_view text, IntegerForm form);

// A number in decimal digits, '-' first when below zero, as std::to_string writes it.
std::string integerText(int64_t value);

}  // namespace eng
