/*
 * Turns key names into key codes with modifier flags, and back again. When reading, parse strips
 * modifiers from the front one at a time and gives the rest to keyNamed; name writes the flags in
 * a fixed order. Both directions share one table of named keys, matched without regard to case
 * when reading.
 */
#include "platform/Keys.h"

#include <cctype>

namespace eng {

namespace {

struct Named {
    const char* name;
    char key;
};
constexpr Named kNamedKeys[] = {{"Left", KeyPress::kLeft},   {"Right", KeyPress::kRight}, {"Up", KeyPress::kUp},
                                {"Down", KeyPress::kDown},   {"Space", KeyPress::kSpace}, {"Enter", KeyPress::kEnter},
                                {"Tab", KeyPress::kTab},     {"Escape", KeyPress::kEscape}};

bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

char KeyPress::keyNamed(std::string_view k) {
    for (const Named& n : kNamedKeys)
        if (sameWord(k, n.name)) return n.key;
    // One letter or digit is its own name, upper-cased so that "z" and "Z" give the same key; a
    // lone '+' gives 0.
    if (k.size() == 1 && std::isalnum(static_cast<unsigned char>(k[0])))
        return static_cast<char>(std::toupper(static_cast<unsigned char>(k[0])));
    return 0;
}

std::optional<KeyPress> KeyPress::parse(std::string_view name) {
    KeyPress p;
    for (;;) {
        // "ctrl+shift+z" loses "ctrl", then "shift", and leaves "z", which keyNamed makes 'Z'.
        size_t plus = name.find('+');
        // A trailing '+' is no key ("Ctrl+").
        if (plus == std::string_view::npos || plus + 1 == name.size()) break;
        std::string_view mod = name.substr(0, plus);
        bool* flag = sameWord(mod, "Ctrl") || sameWord(mod, "Control") ? &p.ctrl
                     : sameWord(mod, "Shift")                           ? &p.shift
                     : sameWord(mod, "Alt")                             ? &p.alt
                                                                        : nullptr;
        // An unknown, empty or repeated modifier refuses the whole name: "Ctrl+Control+Z" names
        // ctrl twice and gives none.
        if (!flag || *flag) return std::nullopt;
        *flag = true;
        name.remove_prefix(plus + 1);
    }
    p.key = keyNamed(name);
    if (!p.key) return std::nullopt;
    return p;
}

std::string KeyPress::name() const {
    std::string k(1, key);
    for (const Named& n : kNamedKeys)
        if (n.key == key) k = n.name;
    return std::string(ctrl ? "Ctrl+" : "") + (shift ? "Shift+" : "") + (alt ? "Alt+" : "") + k;
}

}  // namespace eng
