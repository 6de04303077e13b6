/*
 * Declares the subcommands and options to CLI11, parses argv and fills an Invocation that names
 * the command to run, or the text to print in its place. CLI11 mostly just splits the line:
 * numbers, dates, codes and lists arrive as text, and small helpers judge them afterwards,
 * throwing Refused with a message in the program's own words. parseCommandLine catches those and
 * CLI11's exceptions alike and turns them into output or an error line with an exit code. No board
 * is built and no command is run here.
 */
#include "app/cli/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <ctime>

#include "app/CommandLineText.h"
#include "app/cli/Session.h"
#include "generator/PuzzleCode.h"
#include "levels/LevelCatalogue.h"

namespace cli {

namespace {

// A refused argument: the message the program prints.
struct Refused {
    // The bare sentence, with no program name or line end: the last catch in parseCommandLine puts
    // "glowgrid-cli: " before it and the pointer to --help after it.
    std::string message;
};

// Cast to int first because std::to_string prints six decimals for a floating-point value: a cap
// of 90 would read "90.000000" in the help and in the messages.
const std::string kMax = std::to_string(static_cast<int>(kMaxSeconds));

// A level number or a puzzle code as given on the command line; anything else is refused.
Target boardArgument(const std::string& command, const std::string& text, const CLI::Option* given) {
    // The option is asked, not the text, so an argument that is present but empty goes on to the
    // parsers below instead of being reported as missing.
    if (!given->count()) throw Refused{command + " needs a level number N or a puzzle code"};
    Target t;
    // A plain number is tried first and is not checked against the catalogue, so 0 or 9999 is
    // accepted here. The code stays empty, which is how the rest of the program tells a level from
    // a puzzle.
    if (cli::parseInt(text, t.level)) return t;
    const auto code = generator::PuzzleCode::parse(text);
    // Asked only once parsing has failed, to choose the narrower message: a code whose one fault
    // is its board size is told so, other text gets the general form.
    if (!code && generator::PuzzleCode::hasBadSize(text))
        throw Refused{"no board of that size: " + args::quoted(text) + "; " + generator::kSizeForm};
    if (!code)
        throw Refused{"neither a level number nor a puzzle code: " + args::quoted(text) + "; " + generator::kCodeForm};
    // Level 0 with a non-empty code marks a puzzle. The text kept is the one the parsed code
    // gives, not what was typed, and the parsed code goes along so that it need not be read again.
    return {0, code->text(), code};
}

// The counterpart of boardArgument for generate, which takes no level numbers. The caller has to
// check first that an argument was given at all.
Target codeArgument(const std::string& text) {
    const auto code = generator::PuzzleCode::parse(text);
    if (!code && generator::PuzzleCode::hasBadSize(text))
        throw Refused{"no board of that size: " + args::quoted(text) + "; " + generator::kSizeForm};
    if (!code) throw Refused{"not a puzzle code: " + args::quoted(text) + "; " + generator::kCodeForm};
    return {0, code->text(), code};
}

// Both ends are allowed. With lo 1 and hi 1073741824, "--limit 0" parses to 0, fails v < lo and is
// refused with both bounds in the message. The range is tested only after parseInt succeeds, so
// text that is no number never reaches it.
int wholeNumber(const std::string& option, const std::string& text, int lo, int hi) {
    int v = 0;
    if (!cli::parseInt(text, v) || v < lo || v > hi)
        throw Refused{option + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                      ", not " + args::quoted(text)};
    return v;
}

// The range test itself is parseSeconds's; only the wording is added here, so the cap quoted
// through kMax has to stay the one parseSeconds applies.
double secondsOption(const std::string& option, const std::string& text) {
    double v = 0;
    if (!parseSeconds(text, v))
        throw Refused{option + " takes seconds from 0 to " + kMax + ", not " + args::quoted(text)};
    return v;
}

// "2027-01-04" -> 20270104: a real day from 2000 to 2099, as the daily puzzle's codes take.
int dateOption(const std::string& text) {
    // The day is read as part of a daily code, so the calendar and year rules are the daily
    // puzzle's and are not repeated here. The character test then holds the text to digits and
    // hyphens, whatever else the code parser may accept after "daily-".
    const auto code = generator::PuzzleCode::parse("daily-" + text);
    if (!code || !code->date || text.find_first_not_of("0123456789-") != std::string::npos)
        throw Refused{"--date takes a day YYYY-MM-DD from 2000-01-01 to 2099-12-31, not " + args::quoted(text)};
    return code->date->asNumber();
}

// The computer's own day, as the desktop game takes it.
int localToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // 0 stands for no day, when the system cannot give a local time.
    if (!localtime_r(&now, &local)) return 0;
    // tm_year counts from 1900 and tm_mon from 0, so 4 January 2027 arrives as 127, 0 and 4 and
    // becomes 2027 * 10000 + 1 * 100 + 4 = 20270104, the same form dateOption returns.
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

}  // namespace

Invocation parseCommandLine(int argc, const char* const* argv) {
    Invocation inv;
    const std::string lastLevel = std::to_string(levels::kLevelCount);
    CLI::App app{"glowgrid-cli: the Glowgrid puzzle board, headless.\nLevels are 1 to " + lastLevel +
                 "; any other number builds the empty board. Where a command takes a\n"
                 "level N it takes a puzzle code as well: easy-S, medium-S, hard-S (S from 0 to 4294967295)\n"
                 "or daily-YYYY-MM-DD, each a generated board with one solution; easy-RxC-S and so on\n"
                 "for a board of R rows (5 to 11) and C columns (5 to 13)."};
    app.set_version_flag("--version", std::string("glowgrid-cli ") + GLOWGRID_VERSION, "the program's name and version");
    app.footer("Caps: play --frames 0 to " + std::to_string(kMaxFramesPerTap) +
               "; --settle, --seconds, walk "
               "--step-seconds and wait:S 0 to " +
               kMax + " seconds; a play or a walk runs at most " + std::to_string(static_cast<int>(kMaxRunSeconds)) +
               " seconds of game time in all.");

    auto* levels = app.add_subcommand("levels",
                                      "One line per level: number, bulbs, sum of required strands, "
                                      "cables, crossing pairs");

    // CLI11 holds a reference to each variable bound to an option and writes it during parse, so
    // this string and the ones like it below must live in the function's own scope until app.parse
    // has returned.
    std::string boardLevel;
    auto* board = app.add_subcommand("board", "Level N's board as the game builds it, drawn as text");
    auto* boardN = board->add_option("N", boardLevel, "level number or puzzle code");
    // The --json flags of board, generate and rate share inv.json; the other commands with such a
    // flag keep it in their own options struct.
    board->add_flag("--json", inv.json, "the board as one JSON object");

    std::string generateCode;
    auto* generate = app.add_subcommand("generate", "The generated board CODE names, as the game builds it");
    auto* generateWhich = generate->add_option("CODE", generateCode, "easy-S, medium-S, hard-S or daily-YYYY-MM-DD");
    generate->add_flag("--json", inv.json, "the board as one JSON object, with its code, difficulty and layout");

    std::string rateBoard;
    auto* rate = app.add_subcommand(
        "rate", "The difficulty measure of level N or puzzle CODE (bulbs, solutions, deduction, difficulty,\n"
                "and the deductions of tiers 1 and 2 and the look-aheads a person needs); of every level without one");
    auto* rateWhich = rate->add_option("N", rateBoard, "level number or puzzle code");
    rate->add_flag("--json", inv.json, "one JSON object per line");

    std::string playLevel, taps;
    // References into inv, here and for solve, walk and stats, let CLI11 write flags straight into
    // the result. hint fills this same PlayOptions, so whatever play gains is seen by hint too.
    cli::PlayOptions& play = inv.play;
    auto* playCmd = app.add_subcommand(
        "play", "Play level N headless: dismiss the help popup, tap cables by number, let the board settle");
    auto* playN = playCmd->add_option("N", playLevel, "level number or puzzle code");
    playCmd->add_option("--taps", taps, "cable numbers to tap in order, e.g. 3,3,12");
    // Bound as text so that wholeNumber and secondsOption word the refusal. Bound as numbers,
    // "--frames abc" would raise CLI11's ConversionError, which args::refusal reports as an option
    // that takes no value.
    std::string frames, settle, seconds;
    auto* framesOpt = playCmd->add_option(
        "--frames", frames, "frames after each tap, 0 to " + std::to_string(kMaxFramesPerTap) + " (default 1)");
    auto* settleOpt =
        playCmd->add_option("--settle", settle, "seconds of game time after the taps, 0 to " + kMax + " (default 2)");
    auto* secondsOpt =
        playCmd->add_option("--seconds", seconds, "further seconds of game time, 0 to " + kMax + " (default 0)");
    playCmd->add_flag("--json", play.json, "the outcome as one JSON object");

    std::string hintLevel, hintTaps;
    auto* hintCmd = app.add_subcommand(
        "hint", "The hint for level N (or puzzle CODE) after the taps: the cable, its strands and why, in one line");
    auto* hintN = hintCmd->add_option("N", hintLevel, "level number or puzzle code");
    hintCmd->add_option("--taps", hintTaps, "cable numbers to tap first, in order, e.g. 3,3,12");
    // Kept apart because play's --json is already bound to play.json; the hint branch copies it
    // over.
    bool hintJson = false;
    hintCmd->add_flag("--json", hintJson,
                      "{cable, strands, rule, tier, pieces, text}, {solved: true} or {wrong, text} as one JSON object");

    std::string solveLevel;
    cli::SolveOptions& solve = inv.solve;
    auto* solveCmd = app.add_subcommand(
        "solve", "Solve level N: prints, alone on one line, the cable numbers to tap (for play --taps)");
    auto* solveN = solveCmd->add_option("N", solveLevel, "level number or puzzle code");
    solveCmd->add_flag("--count", solve.count, "print the number of solutions instead, up to --limit");
    std::string limit;
    auto* limitOpt = solveCmd->add_option("--limit", limit, "where counting stops, 1 or more (default 1000)");
    solveCmd->add_flag("--json", solve.json, "the tap list (and the count) as one JSON object");

    std::string presses, storeText;
    cli::WalkOptions& walk = inv.walk;
    auto* walkCmd =
        app.add_subcommand("walk",
                           "Walk the game from the home screen as a player would, pressing buttons by name.\n"
                           "Each step is a button's name (Play is PlayBtn, levels are 1 to " +
                               lastLevel +
                               ", HelpOkBtn, NextBtn,\n"
                               "PauseBtn, ResumeBtn, RestartBtn, LevelsBtn, HomeBtn, soundBtn, SocialBtn, UndoBtn,\n"
                               "RedoBtn, ContinueBtn, StartOverBtn, ContinueLevelBtn, SettingsBtn, MusicBtn, ...),\n"
                               "cable:N to tap cable N, mark:N to hold a press on it (marking an empty cable),\n"
                               "key:NAME to press a key as the desktop's keyboard does\n"
                               "(key:Right, key:Space, key:Ctrl+Z, key:Escape), wait:S to let S seconds pass, or quit\n"
                               "to close the game as a player closes its window (nothing may follow it). Example:\n"
                               "  glowgrid-cli walk --presses \"PlayBtn,HelpOkBtn,cable:3,cable:4,NextBtn\"");
    auto* pressesOpt = walkCmd->add_option("--presses", presses, "the steps, separated by commas");
    walkCmd->add_option("--store", storeText, "stored values to start from, e.g. maxUnlockedLevelNo=12,isSoundOn=1");
    auto* dataDirOpt = walkCmd->add_option(
        "--data-dir", walk.dataDir,
        "keep the store in DIR/store.txt as the desktop game does, so one walk goes on where another stopped");
    std::string stepSeconds;
    auto* stepOpt = walkCmd->add_option("--step-seconds", stepSeconds,
                                        "seconds to wait after each press, 0 to " + kMax + " (default 0.6)");
    walkCmd->add_flag("--json", walk.json, "the steps and the final state as one JSON object");
    std::string walkDate, statsDate;
    auto* walkDateOpt =
        walkCmd->add_option("--date", walkDate, "the day the game believes it is, YYYY-MM-DD (default 2026-01-01)");

    cli::StatsOptions& stats = inv.stats;
    auto* statsCmd = app.add_subcommand(
        "stats", "The statistics panel's figures: levels solved and their best times, each difficulty's\n"
                 "solves, best, median and recent times (per board size too), the daily puzzle's streaks\n"
                 "and solved days");
    auto* statsDirOpt = statsCmd->add_option("--data-dir", stats.dataDir, "read the store in DIR/store.txt");
    auto* statsDateOpt =
        statsCmd->add_option("--date", statsDate, "the day to read them on, YYYY-MM-DD (default today)");
    statsCmd->add_flag("--json", stats.json, "the figures as one JSON object");

    try {
        app.parse(argc, argv);
        // Runs after a successful parse and before any value is used, so "walk --presses --json"
        // is refused as a missing value and not taken as a walk with one step named "--json".
        if (std::string slip = args::optionTakenAsValue(app); !slip.empty()) throw Refused{slip};
        // An App converts to true once its subcommand was parsed. The tests run in this order, so
        // if a line names two commands the first one found here decides.
        if (*levels) {
            inv.command = Invocation::Command::Levels;
        } else if (*board) {
            // Each branch sets inv.command last, after its arguments have held, so a Refused
            // thrown part-way leaves no half-checked command to run.
            inv.board = boardArgument("board", boardLevel, boardN);
            inv.command = Invocation::Command::Board;
        } else if (*generate) {
            if (!generateWhich->count()) throw Refused{"generate needs a puzzle code"};
            inv.board = codeArgument(generateCode);
            inv.command = Invocation::Command::Generate;
        } else if (*rate) {
            // Without an argument the whole catalogue is rated, and inv.board stays at its default
            // and means nothing.
            inv.rateAll = rateWhich->count() == 0;
            if (!inv.rateAll) inv.board = boardArgument("rate", rateBoard, rateWhich);
            inv.command = Invocation::Command::Rate;
        } else if (*playCmd) {
            play.board = boardArgument("play", playLevel, playN);
            // taps is the empty string when --taps is absent, so this call also reads empty text,
            // which has to mean no taps.
            if (!cli::parseTapList(taps, play.taps))
                throw Refused{"--taps takes a list of cable numbers, not " + args::quoted(taps)};
            // Read only when given: otherwise the defaults in PlayOptions stand, and the empty
            // text would be refused as no number.
            if (framesOpt->count()) play.framesPerTap = wholeNumber("--frames", frames, 0, kMaxFramesPerTap);
            if (settleOpt->count()) play.settleSeconds = secondsOption("--settle", settle);
            if (secondsOpt->count()) play.extraSeconds = secondsOption("--seconds", seconds);
            // Frames are counted at 60 to the second: 120 taps of 30 frames are 60 seconds, to
            // which settling and the further seconds are added. The tap count is made a double
            // first, so the product cannot overflow an int.
            const double total = static_cast<double>(play.taps.size()) * play.framesPerTap / 60.0 + play.settleSeconds +
                                 play.extraSeconds;
            // Each option has its own cap, but a long tap list can still add up to far more, so
            // the sum is capped too. Rounding up keeps the message sensible: against a cap of 600,
            // a run of 600.2 seconds is reported as 601, not as 600.
            if (total > kMaxRunSeconds)
                throw Refused{"this play would run " + std::to_string(static_cast<long long>(std::ceil(total))) +
                              " seconds of game time; at most " + std::to_string(static_cast<int>(kMaxRunSeconds))};
            inv.command = Invocation::Command::Play;
        } else if (*hintCmd) {
            play.board = boardArgument("hint", hintLevel, hintN);
            // A number that names no level builds the empty board elsewhere; a hint for it says nothing.
            if (play.board.code.empty() && !levels::isLevel(play.board.level))
                throw Refused{"hint takes a level from 1 to " + lastLevel + " or a puzzle code, not " +
                              args::quoted(hintLevel)};
            if (!cli::parseTapList(hintTaps, play.taps))
                throw Refused{"--taps takes a list of cable numbers, not " + args::quoted(hintTaps)};
            play.json = hintJson;
            play.settleSeconds = 0;
            inv.command = Invocation::Command::Hint;
        } else if (*solveCmd) {
            solve.board = boardArgument("solve", solveLevel, solveN);
            // 1 << 30 is 1073741824, which still fits in an int.
            if (limitOpt->count()) solve.limit = wholeNumber("--limit", limit, 1, 1 << 30);
            inv.command = Invocation::Command::Solve;
        } else if (*walkCmd) {
            // --presses is not marked as required in CLI11, because that error would reach
            // args::refusal and come out only as "this command line cannot be read".
            if (!pressesOpt->count()) throw Refused{"walk needs --presses, the steps to take"};
            if (stepOpt->count()) walk.stepSeconds = secondsOption("--step-seconds", stepSeconds);
            // An empty name would quietly keep the store in memory, not where the player asked.
            if (dataDirOpt->count() && walk.dataDir.empty()) throw Refused{"--data-dir needs a folder"};
            // The steps are only split here. Whether a wait's seconds are in range or a step can
            // be carried out is found later, in walkCommand.
            if (!cli::parseList(presses, walk.presses) || !cli::parseStore(storeText, walk.store))
                throw Refused{"walk: steps must be comma-separated names, the store key=value pairs"};
            // Without --date the value in WalkOptions is kept, so a walk does not depend on the
            // day it is run, while stats falls back to the computer's day.
            if (walkDateOpt->count()) walk.date = dateOption(walkDate);
            inv.command = Invocation::Command::Walk;
        } else if (*statsCmd) {
            if (statsDirOpt->count() && stats.dataDir.empty()) throw Refused{"--data-dir needs a folder"};
            stats.date = statsDateOpt->count() ? dateOption(statsDate) : localToday();
            inv.command = Invocation::Command::Stats;
        } else {
            // Reached by an empty line, since CLI11 is not told to require a subcommand and parses
            // that without complaint.
            throw Refused{"a command is needed: levels, board, generate, rate, play, hint, solve, walk or stats"};
        }
    } catch (const CLI::CallForHelp&) {
        // The help and version exceptions derive from ParseError, so their handlers must stand
        // before the general one. After "play --help", app.help() gives the help of play, since
        // CLI11 passes the call on to the subcommand it parsed.
        inv.out = app.help();
    } catch (const CLI::CallForAllHelp&) {
        inv.out = app.help("", CLI::AppFormatMode::All);
    } catch (const CLI::CallForVersion& v) {
        inv.command = Invocation::Command::None;
        inv.out = std::string(v.what()) + "\n";
    } catch (const CLI::ParseError& e) {
        inv.command = Invocation::Command::None;
        // CLI11 also uses ParseError for outcomes that are no failure, which carry exit code 0;
        // these print the help and leave the exit code alone.
        if (e.get_exit_code() == 0) {
            inv.out = app.help();
        } else {
            inv.err = "glowgrid-cli: " + args::refusal(e, app) + " (see glowgrid-cli --help)\n";
            inv.exitCode = 2;
        }
    } catch (const Refused& r) {
        inv.command = Invocation::Command::None;
        // Parts of inv may already be filled, such as play's board before a bad --frames; with the
        // command at None only the error line and the exit code count.
        inv.err = "glowgrid-cli: " + r.message + " (see glowgrid-cli --help)\n";
        inv.exitCode = 2;
    }
    return inv;
}

}  // namespace cli
