#pragma once
// The commands of glowgrid-cli. Each returns the process's exit code.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "generator/PuzzleCode.h"

namespace cli {

// What one command line may ask for: more than any real use (a level's clock runs six minutes),
// little enough that a run ends in seconds and its memory stays flat.
constexpr int kMaxFramesPerTap = 3600;       // play --frames: a minute of game time after each tap
constexpr double kMaxSeconds = 3600;         // play --settle and --seconds, walk --step-seconds, wait:S
constexpr double kMaxRunSeconds = 4 * 3600;  // a play's or a walk's game time in all

// A board named on the command line: a level number, or a generated puzzle by its code.
struct Target {
    int level = 1;
    std::string code;  // canonical; when set, `level` is 0
    std::optional<generator::PuzzleCode> puzzle;  // the code as parsed where it was given
    // "level 3" or "puzzle hard-42", for messages.
    std::string describe() const;
};

struct PlayOptions {
    Target board;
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
    int date = 0;  // YYYYMMDD: the day the game believes it is; 0 keeps the headless default
    bool json = false;
};

struct StatsOptions {
    std::string dataDir;  // the store file as the desktop keeps it; none: an empty store
    int date = 0;         // YYYYMMDD: the day the figures are read on
    bool json = false;
};

struct SolveOptions {
    Target board;
    bool count = false;
    int limit = 1000;
    bool json = false;
};

int levelsCommand(std::ostream& out);
int solveCommand(const SolveOptions& options, std::ostream& out, std::ostream& err);
int walkCommand(const WalkOptions& options, std::ostream& out, std::ostream& err);
int boardCommand(const Target& target, bool json, std::ostream& out);
// The board a code names, as `board` draws it, with its code, difficulty and layout.
int generateCommand(const Target& target, bool json, std::ostream& out);
// The difficulty measure of one board, or of every level when `target` is empty.
int rateCommand(const Target* target, bool json, std::ostream& out);
int playCommand(const PlayOptions& options, std::ostream& out, std::ostream& err);
// The hint for the board after `options.taps`, as the hint button would give it, with its reason.
int hintCommand(const PlayOptions& options, std::ostream& out, std::ostream& err);
// The figures of the statistics panel: levels, difficulties, the daily puzzle.
int statsCommand(const StatsOptions& options, std::ostream& out);

}  // namespace cli
