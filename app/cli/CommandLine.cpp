#include "app/cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include "app/cli/Session.h"
#include "levels/LevelCatalogue.h"

namespace cli {

namespace {

// A level number as given on the command line; anything that is not a number is refused.
int levelArgument(const std::string& text) {
    int n = 0;
    if (!cli::parseInt(text, n)) throw CLI::ValidationError("LEVEL", "not a level number: '" + text + "'");
    return n;
}

// Seconds of game time, as many as the headless game counts in frames: not a NaN, not 1e300.
const CLI::Validator kSeconds(
    [](std::string& text) -> std::string {
        double v = 0;
        if (!CLI::detail::lexical_cast(text, v)) return "Failed parsing number: " + text;
        if (!(v >= 0 && v <= kMaxSeconds))
            return "Value " + text + " not in range 0 to " + std::to_string(static_cast<int>(kMaxSeconds));
        return {};
    },
    "NONNEGATIVE");

}  // namespace

Invocation parseCommandLine(int argc, const char* const* argv) {
    Invocation inv;
    const std::string lastLevel = std::to_string(levels::kLevelCount);
    CLI::App app{"glowgrid-cli: the Glowgrid puzzle board, headless.\nLevels are 1 to " + lastLevel +
                 "; any other number builds the empty board."};
    app.require_subcommand(1);

    auto* levels = app.add_subcommand("levels", "One line per level: number, bulbs, sum of required strands, "
                                                "cables, crossing pairs");

    std::string boardLevel;
    auto* board = app.add_subcommand("board", "Level N's board as the game builds it, drawn as text");
    board->add_option("N", boardLevel, "level number")->required();
    board->add_flag("--json", inv.boardJson, "the board as one JSON object");

    std::string playLevel, taps;
    cli::PlayOptions& play = inv.play;
    auto* playCmd = app.add_subcommand(
        "play", "Play level N headless: dismiss the help popup, tap cables by number, let the board settle");
    playCmd->add_option("N", playLevel, "level number")->required();
    playCmd->add_option("--taps", taps, "cable numbers to tap in order, e.g. 3,3,12");
    playCmd->add_option("--frames", play.framesPerTap, "frames after each tap (default 1)")
        ->check(CLI::NonNegativeNumber);
    playCmd->add_option("--settle", play.settleSeconds, "seconds of game time after the taps (default 2)")
        ->check(kSeconds);
    playCmd->add_option("--seconds", play.extraSeconds, "further seconds of game time (default 0)")
        ->check(kSeconds);
    playCmd->add_flag("--json", play.json, "the outcome as one JSON object");

    std::string solveLevel;
    cli::SolveOptions& solve = inv.solve;
    auto* solveCmd = app.add_subcommand(
        "solve", "Solve level N: prints, alone on one line, the cable numbers to tap (for play --taps)");
    solveCmd->add_option("N", solveLevel, "level number")->required();
    solveCmd->add_flag("--count", solve.count, "print the number of solutions instead, up to --limit");
    solveCmd->add_option("--limit", solve.limit, "where counting stops (default 1000)")->check(CLI::PositiveNumber);
    solveCmd->add_flag("--json", solve.json, "the tap list (and the count) as one JSON object");

    std::string presses, storeText;
    cli::WalkOptions& walk = inv.walk;
    auto* walkCmd = app.add_subcommand(
        "walk", "Walk the game from the home screen as a player would, pressing buttons by name.\n"
                "Each step is a button's name (Play is PlayBtn, levels are 1 to " + lastLevel + ", HelpOkBtn, NextBtn,\n"
                "PauseBtn, ResumeBtn, RestartBtn, LevelsBtn, HomeBtn, soundBtn, SocialBtn, ...),\n"
                "cable:N to tap cable N, or wait:S to let S seconds pass. Example:\n"
                "  glowgrid-cli walk --presses \"PlayBtn,HelpOkBtn,cable:3,cable:4,NextBtn\"");
    walkCmd->add_option("--presses", presses, "the steps, separated by commas")->required();
    walkCmd->add_option("--store", storeText, "stored values to start from, e.g. maxUnlockedLevelNo=12,isSoundOn=1");
    walkCmd->add_option("--step-seconds", walk.stepSeconds, "seconds to wait after each press (default 0.6)")
        ->check(kSeconds);
    walkCmd->add_flag("--json", walk.json, "the steps and the final state as one JSON object");

    try {
        app.parse(argc, argv);
        if (*levels) {
            inv.command = Invocation::Command::Levels;
        } else if (*board) {
            inv.boardLevel = levelArgument(boardLevel);
            inv.command = Invocation::Command::Board;
        } else if (*playCmd) {
            play.level = levelArgument(playLevel);
            if (!cli::parseTapList(taps, play.taps))
                throw CLI::ValidationError("--taps", "not a list of cable numbers: '" + taps + "'");
            inv.command = Invocation::Command::Play;
        } else if (*solveCmd) {
            solve.level = levelArgument(solveLevel);
            inv.command = Invocation::Command::Solve;
        } else if (*walkCmd) {
            if (!cli::parseList(presses, walk.presses) || !cli::parseStore(storeText, walk.store))
                throw CLI::ValidationError("walk", "steps must be comma-separated names, the store key=value pairs");
            inv.command = Invocation::Command::Walk;
        }
    } catch (const CLI::CallForHelp&) {
        inv.out = app.help();
    } catch (const CLI::CallForAllHelp&) {
        inv.out = app.help("", CLI::AppFormatMode::All);
    } catch (const CLI::ParseError& e) {
        inv.command = Invocation::Command::None;
        if (e.get_exit_code() == 0) {
            inv.out = app.help();
        } else {
            inv.err = std::string("glowgrid-cli: ") + e.what() + " (see glowgrid-cli --help)\n";
            inv.exitCode = 2;
        }
    }
    return inv;
}

}  // namespace cli
