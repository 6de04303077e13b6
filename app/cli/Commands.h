#pragma once
// The commands of glowgrid-cli. Each returns the process's exit code.

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// What one command line may ask for: more than any real use (a level's clock runs six minutes),
// little enough that a run ends in seconds and its memory stays flat.
constexpr int kMaxFramesPerTap = 3600;       // play --frames: a minute of game time after each tap
constexpr double kMaxSeconds = 3600;         // play --settle and --seconds, walk --step-seconds, wait:S
constexpr double kMaxRunSeconds = 4 * 3600;  // a play's or a walk's game time in all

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
    std::string dataDir;                              // the store file as the desktop keeps it; none: memory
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
