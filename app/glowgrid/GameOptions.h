#pragma once
// The command line of the desktop game, read without opening anything: a fuzzer and the program
// share it.

#include <optional>
#include <string>
#include <vector>

#include "generator/PuzzleCode.h"

namespace desktop {

// A window's sides in pixels: as large as a screen has, no larger.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;

struct Options {
    std::string dataDir;
    std::string socialUrl;
    std::string screenshot;
    std::string scene;
    std::optional<int> level;
    std::optional<generator::PuzzleCode> code;  // --code: the generated board to open instead of a level
    std::vector<int> taps;
    std::vector<std::string> presses;  // walk's steps: button names, cable:N, key:NAME
    int frames = 30;
    bool log = false;  // the game's routine log lines on the terminal
    int width = 1500;
    int height = 1000;
    bool sizeGiven = false;  // --size: exactly that window; else the most, fitted to the screen
};

struct ParsedOptions {
    std::optional<Options> options;  // none: print `out` and `err` and exit with `exitCode`
    std::string out;
    std::string err;
    int exitCode = 0;
};

// Never exits the process and never throws for any arguments.
ParsedOptions parseOptions(int argc, const char* const* argv);

}  // namespace desktop
