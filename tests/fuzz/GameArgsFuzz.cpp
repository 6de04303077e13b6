// The command line of the desktop game: any arguments are read without opening a window, and give
// either options the game can start with, the help, its version, or one line saying what is wrong.

#include <cstdint>

#include "app/glowgrid/GameOptions.h"
#include "levels/LevelCatalogue.h"
#include "platform/Services.h"
#include "tests/fuzz/ArgsSplit.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // --version's one line, as the program gives it.
    static const std::string version = [] {
        // Runs on the first input only, as the initializer of a static. Later inputs are compared
        // with this text, so a new version number needs no change here.
        const char* const argv[] = {"glowgrid", "--version"};
        return desktop::parseOptions(2, argv).out;
    }();
    // The first line break must be the last character, which rules out a second line.
    FUZZ_CHECK(version.rfind("glowgrid ", 0) == 0 && version.find('\n') == version.size() - 1, "--version: " + version);
    Argv args("glowgrid", data, size);
    const desktop::ParsedOptions parsed = desktop::parseOptions(args.argc(), args.argv());
    // Without options the program is to end at once: exit code 0 goes with text on `out`, 2 with a
    // message on `err`.
    if (!parsed.options) {
        FUZZ_CHECK(parsed.exitCode == 0 || parsed.exitCode == 2, "exit code " + std::to_string(parsed.exitCode));
        // The help is known by its mention of --screenshot, while the version must match in full.
        if (parsed.exitCode == 0)
            FUZZ_CHECK(parsed.err.empty() && (parsed.out.find("--screenshot") != std::string::npos || parsed.out == version),
                       "the help or the version only");
        else
            FUZZ_CHECK(parsed.out.empty() && saysWhatIsWrong(parsed.err, "glowgrid", args),
                       "a refused command line is one message on stderr: " + parsed.err);
        return 0;
    }
    const desktop::Options& o = *parsed.options;
    FUZZ_CHECK(parsed.exitCode == 0 && parsed.out.empty() && parsed.err.empty(), "options to start with print nothing");
    FUZZ_CHECK(o.width >= desktop::kMinSide && o.width <= desktop::kMaxSide && o.height >= desktop::kMinSide &&
                   o.height <= desktop::kMaxSide,
               "window size");
    FUZZ_CHECK(o.frames >= 1 && o.frames <= 1000000, "--frames");
    // No level at all is allowed; a given one must lie in the catalogue.
    FUZZ_CHECK(!o.level || (*o.level >= 1 && *o.level <= levels::kLevelCount), "--level");
    FUZZ_CHECK(o.socialUrl.empty() || eng::isSettingAddress(o.socialUrl), "--social-url");
    // Starts at 1 to skip the program's name. "--data-dir" is 10 characters long, so the search
    // from there finds nothing for "--data-dir" or "--data-dir=", while "--data-dir=x" is passed
    // over. A bare "--data-dir" may take its value from elsewhere, so the check looks at the
    // parsed folder and not at the argument.
    for (size_t i = 1; i < args.args.size(); ++i)
        if (args.args[i].rfind("--data-dir", 0) == 0 && args.args[i].find_first_not_of("=", 10) == std::string::npos)
            FUZZ_CHECK(!o.dataDir.empty(), "an empty --data-dir is refused, never the real data folder");
    FUZZ_CHECK(o.taps.empty() || !o.screenshot.empty(), "--taps needs --screenshot");
    for (int t : o.taps) FUZZ_CHECK(t > 0, "--taps are cable numbers");
    return 0;
}
