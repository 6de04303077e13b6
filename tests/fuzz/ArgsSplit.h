#pragma once
// A fuzz input as a command line: arguments separated by NUL bytes, after the program's name.

#include <algorithm>
#include <string>
#include <vector>

struct Argv {
    std::vector<std::string> args;
    std::vector<const char*> pointers;
    bool lineBreak = false;  // some argument holds one

    Argv(const char* program, const unsigned char* data, size_t size) {
        args.emplace_back(program);
        std::string cur;
        for (size_t i = 0; i < size && args.size() < 64; ++i) {
            if (data[i] == 0) {
                args.push_back(cur);
                cur.clear();
            } else {
                cur.push_back(static_cast<char>(data[i]));
            }
        }
        if (!cur.empty() && args.size() < 64) args.push_back(cur);
        for (auto& a : args) {
            pointers.push_back(a.c_str());
            lineBreak = lineBreak || a.find('\n') != std::string::npos;
        }
        pointers.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(args.size()); }
    const char* const* argv() const { return pointers.data(); }
};

// What the programs print for a command line they refuse: one line, even when it quotes an argument
// that holds a line break.
inline bool saysWhatIsWrong(const std::string& err, const std::string& program, const Argv&) {
    if (err.find('\n') != err.size() - 1) return false;
    const std::string tail = " (see " + program + " --help)\n";
    return err.rfind(program + ": ", 0) == 0 && err.size() > tail.size() &&
           err.compare(err.size() - tail.size(), tail.size(), tail) == 0;
}
