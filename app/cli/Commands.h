#pragma once
// The commands of glowgrid-cli. Each returns the process's exit code.

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// The most game time one command line may ask for at once: whole frames of it fit in an int.
constexpr double kMaxSeconds = 1000000;

struct PlayOptions {
    int level = 1;
    std::vector<int> taps;
    int framesPerTap = 1;
    double settleSeconds = 2;
    double extraSeconds = 0;
    bool json = false;
};

struct WalkOptions {
    std::vector<std::string> presses;
    std::vector<std::pair<std::string, int>> store;  // values the device holds before the game starts
    double stepSeconds = 0.6;
    bool json = false;
};

struct SolveOptions {
    int level = 1;
    bool count = false;
    int limit = 1000;
    bool json = false;
};

int levelsCommand(std::ostream& out);
int solveCommand(const SolveOptions& options, std::ostream& out, std::ostream& err);
int walkCommand(const WalkOptions& options, std::ostream& out, std::ostream& err);
int boardCommand(int level, bool json, std::ostream& out);
int playCommand(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace cli
