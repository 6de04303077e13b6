/*
 * Turns the command line into an `Options` value, or into text to print and an exit code.
 * `parseOptions` lets CLI11 split the arguments into strings, then checks them itself in one try
 * block, so the helpers can throw `Refused` from anywhere inside it. Each catch fills `out` or
 * `err` and returns without options, which tells the caller to print and exit. Some checks lean on
 * earlier ones, so their order matters.
 */
#include "app/glowgrid/GameOptions.h"

#include <CLI/CLI.hpp>

#include "app/CommandLineText.h"
#include "levels/LevelCatalogue.h"
#include "numbers/IntegerText.h"
#include "platform/Services.h"

namespace desktop {

namespace {

// At 1/60 s a frame, this is about 4.6 hours of game time.
constexpr int kMaxFrames = 1000000;

// A refused option: the message the program prints.
struct Refused {
    std::string message;
};

// Both bounds are inclusive. On false `out` keeps its old value, so callers must test the result
// before using it.
bool wholeNumber(const std::string& text, int lo, int hi, int& out) {
    std::optional<int32_t> v = numbers::readInteger(text, {});
    if (!v || *v < lo || *v > hi) return false;
    out = *v;
    return true;
}

// Throws `Refused`, so call it only inside the try block of `parseOptions`.
int numberOption(const std::string& option, const std::string& text, int lo, int hi) {
    int v = 0;
    if (!wholeNumber(text, lo, hi, v))
        throw Refused{option + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                      ", not " + args::quoted(text)};
    return v;
}

// "1500x1000" -> 1500, 1000: no window larger than a screen has, which would only eat memory.
void readSize(const std::string& text, int& w, int& h) {
    const std::string sides = std::to_string(kMinSide) + " to " + std::to_string(kMaxSide);
    // Splits at the first x of either case: "1500x1000" has it at index 4, giving "1500" and
    // "1000".
    size_t x = text.find_first_of("xX");
    int a = 0, b = 0;
    // The wide range here only tells numbers from other text. "50x1000" passes and is refused
    // below for its side of 50, while "1500" has no x and gets the message about the form.
    if (x == std::string::npos || !wholeNumber(text.substr(0, x), 0, 1 << 30, a) ||
        !wholeNumber(text.substr(x + 1), 0, 1 << 30, b))
        throw Refused{"--size takes WIDTHxHEIGHT in pixels, each " + sides + ", not " + args::quoted(text)};
    if (a < kMinSide || b < kMinSide || a > kMaxSide || b > kMaxSide)
        throw Refused{"--size: each side must be " + sides + " pixels, not " + args::quoted(text)};
    // Written only once both sides have passed, so a refused size leaves the caller's defaults
    // alone.
    w = a;
    h = b;
}

}  // namespace

ParsedOptions parseOptions(int argc, const char* const* argv) {
    ParsedOptions parsed;
    Options opt;
    const std::string lastLevel = std::to_string(levels::kLevelCount);
    // Kept as text rather than bound as numbers, so that the checks below set the ranges and word
    // the refusals.
    std::string size, level, code, frames;
    std::vector<std::string> taps;
    CLI::App app{
        "glowgrid: a puzzle of bulbs and cables.\n"
        "Without --screenshot it opens the game's window; F11 switches to full screen."};
    app.set_version_flag("--version", std::string("glowgrid ") + GLOWGRID_VERSION, "the program's name and version");
    auto* dataDir =
        app.add_option("--data-dir", opt.dataDir, "folder for the saved progress (default: the user's data folder)");
    auto* social = app.add_option("--social-url", opt.socialUrl,
                                  "address the home screen's link opens (http or https, no blanks, at most " +
                                      std::to_string(eng::kMaxSettingAddress) + " characters)");
    auto* shot = app.add_option("--screenshot", opt.screenshot,
                                "play a fixed script without waiting for input and save the screen as this PNG");
    app.add_option("--scene", opt.scene, "scene to open first (default HomeScene)");
    auto* levelOpt = app.add_option("--level", level,
                                    "level number to play, 1 to " + lastLevel + ", set before the first scene opens");
    auto* codeOpt = app.add_option("--code", code,
                                   "puzzle code of a generated board to play instead (easy-S, hard-9x11-S, "
                                   "daily-YYYY-MM-DD), set before the first scene opens");
    auto* tapsOpt = app.add_option("--taps", taps,
                                   "with --screenshot: dismiss the help popup, then tap these cables by number, "
                                   "e.g. 3,3,12")
                        ->delimiter(',');
    auto* pressesOpt = app.add_option("--presses", opt.presses,
                                      "with --screenshot: then take these steps as glowgrid-cli walk does, "
                                      "button names, cable:N or key:NAME, e.g. \"StatsBtn\"")
                           ->delimiter(',');
    auto* framesOpt = app.add_option(
        "--frames", frames,
        "with --screenshot: frames of 1/60 s to run, 1 to " + std::to_string(kMaxFrames) + " (default 30)");
    app.add_flag("--log", opt.log, "print the game's log lines on the terminal (warnings are printed always)");
    auto* sizeOpt = app.add_option("--size", size,
                                   "window size in pixels, WIDTHxHEIGHT, each side " + std::to_string(kMinSide) +
                                       " to " + std::to_string(kMaxSide) +
                                       " (default: 1500x1000, or smaller at that shape to fit the screen)");

    try {
        app.parse(argc, argv);
        if (std::string slip = args::optionTakenAsValue(app); !slip.empty()) throw Refused{slip};
        // An empty folder's name would quietly mean the real data folder.
        if (dataDir->count() && opt.dataDir.empty()) throw Refused{"--data-dir needs a folder's name"};
        if (social->count() && !eng::isSettingAddress(opt.socialUrl))
            throw Refused{"--social-url takes an http or https address without blanks, not " +
                          args::quoted(opt.socialUrl)};
        // An empty name would open the window and drop the script's options unsaid.
        if (shot->count() && opt.screenshot.empty()) throw Refused{"--screenshot needs a file name"};
        // Must come before the code is read: the clash of `--code` with `--level` is found by
        // looking at `opt.level`.
        if (levelOpt->count()) opt.level = numberOption("--level", level, 1, levels::kLevelCount);
        if (codeOpt->count()) {
            opt.code = generator::PuzzleCode::parse(code);
            // A bad size also leaves `opt.code` empty, so it is asked about first; after the
            // general refusal it would never be reached.
            if (!opt.code && generator::PuzzleCode::hasBadSize(code))
                throw Refused{"--code: no board of that size: " + args::quoted(code) + "; " + generator::kSizeForm};
            if (!opt.code) throw Refused{"--code: not a puzzle code: " + args::quoted(code) + "; " + generator::kCodeForm};
            if (opt.level) throw Refused{"--code and --level each name the board: give one"};
        }
        // Order and repeats are kept: 3,3,12 taps cable 3 twice. Whether the board has such a
        // cable is only known once the script runs.
        for (const std::string& t : taps) {
            int no = 0;
            if (!wholeNumber(t, 1, 1 << 30, no)) throw Refused{"--taps takes cable numbers, not " + args::quoted(t)};
            opt.taps.push_back(no);
        }
        if (framesOpt->count()) opt.frames = numberOption("--frames", frames, 1, kMaxFrames);
        // The `rfind` from position 0 is a prefix test, so "wait:2" is refused whatever follows
        // the colon.
        for (const std::string& step : opt.presses)
            if (step.empty() || step == "quit" || step.rfind("wait:", 0) == 0)
                throw Refused{"--presses takes button names, cable:N or key:NAME, not " + args::quoted(step)};
        // An empty `opt.screenshot` means the option was not given, since a given but empty name
        // was refused above.
        for (auto* needsShot : {tapsOpt, pressesOpt, framesOpt})
            if (needsShot->count() && opt.screenshot.empty())
                throw Refused{needsShot->get_name() + " works only with --screenshot"};
        if (sizeOpt->count()) {
            readSize(size, opt.width, opt.height);
            // The program fits the window to the screen only while this is false.
            opt.sizeGiven = true;
        }
    } catch (const CLI::CallForVersion& v) {
        // CLI11 derives this type from `ParseError`, so its catch has to stand first or the
        // version would be handled as help.
        parsed.out = std::string(v.what()) + "\n";
        return parsed;
    } catch (const CLI::ParseError& e) {
        // CLI11 also reports a request for help by throwing, with exit code 0; real mistakes carry
        // another code.
        if (e.get_exit_code() == 0) {
            parsed.out = app.help();
            return parsed;
        }
        parsed.err = "glowgrid: " + args::refusal(e, app) + " (see glowgrid --help)\n";
        parsed.exitCode = 2;
        return parsed;
    } catch (const Refused& r) {
        parsed.err = "glowgrid: " + r.message + " (see glowgrid --help)\n";
        parsed.exitCode = 2;
        return parsed;
    }
    // Reached only when every check has passed, so a caller never sees half-checked options.
    parsed.options = std::move(opt);
    return parsed;
}

}  // namespace desktop
