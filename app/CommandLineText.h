#pragma once
// What the programs say about a command line they refuse: one line in their own words. Whatever was
// typed is quoted with its control characters spelled out, so a line break in an argument never
// starts a line of its own, and a runaway argument is cut short.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <vector>

namespace args {

inline std::string quoted(const std::string& text) {
    constexpr size_t kLongest = 80;
    size_t end = std::min(text.size(), kLongest);
    while (end < text.size() && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    std::string out = "'";
    for (size_t i = 0; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + (end < text.size() ? "'..." : "'");
}

// The longest of the options' names, in `app` or the subcommand it ran, that CLI11's words name.
inline std::string optionNamed(const std::string& what, const CLI::App& app) {
    std::string best;
    std::vector<const CLI::App*> apps{&app};
    for (const CLI::App* sub : app.get_subcommands()) apps.push_back(sub);
    for (const CLI::App* a : apps)
        for (const CLI::Option* o : a->get_options())
            for (const std::string& name : o->get_lnames())
                if (what.find("--" + name) != std::string::npos && name.size() + 2 > best.size()) best = "--" + name;
    return best;
}

// CLI11 gives an option the next argument as its value even when that argument is another of the
// options ("--screenshot --data-dir x" would save the picture as "--data-dir"). Such a command line is a
// slip, never meant: the words naming it, or empty when every value is a value.
inline std::string optionTakenAsValue(const CLI::App& app) {
    std::vector<const CLI::App*> apps{&app};
    for (const CLI::App* sub : app.get_subcommands()) apps.push_back(sub);
    for (const CLI::App* a : apps)
        for (const CLI::Option* o : a->get_options())
            for (const std::string& value : o->results()) {
                if (value.rfind("--", 0) != 0) continue;
                const std::string name = value.substr(2, value.find('=') - 2);
                for (const CLI::App* b : apps)
                    for (const CLI::Option* other : b->get_options())
                        if (other->check_lname(name))
                            return o->get_name() + " needs a value, not the option " + quoted(value);
            }
    return {};
}

// Our words for what CLI11 refused while it read `app`.
inline std::string refusal(const CLI::ParseError& e, CLI::App& app) {
    const std::string what = e.what();
    const auto everyCommand = [](const CLI::App*) { return true; };
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        std::vector<std::string> extra = app.remaining(true);
        const std::string first = extra.empty() ? std::string() : extra.front();
        if (!first.empty() && first[0] == '-') return "unknown option " + quoted(first);
        if (app.get_subcommands().empty() && !app.get_subcommands(everyCommand).empty()) {
            std::string names;
            for (const CLI::App* sub : app.get_subcommands(everyCommand))
                names += (names.empty() ? "" : ", ") + sub->get_name();
            return "unknown command " + quoted(first) + "; the commands are " + names;
        }
        return "unexpected argument " + quoted(first);
    }
    const std::string option = optionNamed(what, app);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) && !option.empty()) return option + " needs a value";
    if (dynamic_cast<const CLI::ConversionError*>(&e) && !option.empty()) return option + " takes no value";
    return "this command line cannot be read";
}

}  // namespace args
