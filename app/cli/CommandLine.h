#pragma once
// The command line of glowgrid-cli, read without running anything: a fuzzer and the program share it.

#include <string>

#include "app/cli/Commands.h"

namespace cli {

struct Invocation {
    enum class Command { None, Levels, Board, Play, Solve, Walk, Generate, Rate, Hint, Stats };
    Command command = Command::None;
    Target board;  // of board, generate and rate
    bool rateAll = true;
    bool json = false;  // of board, generate and rate
    PlayOptions play;  // of play and hint
    SolveOptions solve;
    WalkOptions walk;
    StatsOptions stats;
    // With no command to run: what the program prints, and its exit code.
    std::string out;
    std::string err;
    int exitCode = 0;
};

// Never exits the process and never throws for any arguments.
Invocation parseCommandLine(int argc, const char* const* argv);

}  // namespace cli
