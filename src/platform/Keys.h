#pragma once
// Key presses as the game reads them: one key and its modifiers, named the same on every backend
// ("Right", "Space", "Ctrl+Z", "Ctrl+Shift+Z", "Escape").

#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct KeyPress {
    // A letter or digit is its upper-case character; the other keys have codes of their own.
    static constexpr char kLeft = 1, kRight = 2, kUp = 3, kDown = 4, kTab = '\t', kEnter = '\n', kEscape = 27,
                          kSpace = ' ';

    char key = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;

    // "Ctrl+Shift+Z", modifiers in any order and case; none for a name the game does not know.
    static std::optional<KeyPress> parse(std::string_view name);
    // The key of a name without modifiers ("Left", "z", "Escape"), or 0.
    static char keyNamed(std::string_view name);
    std::string name() const;  // the canonical name: modifiers Ctrl, Shift, Alt in that order
    // The key with exactly these modifiers.
    bool is(char k, bool withCtrl = false, bool withShift = false) const {
        return key == k && ctrl == withCtrl && shift == withShift && !alt;
    }
    bool isArrow() const { return key >= kLeft && key <= kDown; }
};

}  // namespace eng
