// The command line of glowgrid-cli: any arguments are read without running a command, and give
// either a command the game can carry out, the help, or one line saying what is wrong.

#include <cmath>
#include <cstdint>

#include "app/cli/CommandLine.h"
#include "platform/Headless.h"
#include "tests/fuzz/ArgsSplit.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// Seconds of game time within the caps: a run that ends in seconds.
bool runnableSeconds(double s) { return std::isfinite(s) && s >= 0 && s <= cli::kMaxSeconds; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Argv args("glowgrid-cli", data, size);
    const cli::Invocation inv = cli::parseCommandLine(args.argc(), args.argv());
    using Command = cli::Invocation::Command;
    if (inv.command == Command::None) {
        FUZZ_CHECK(inv.exitCode == 0 || inv.exitCode == 2, "exit code " + std::to_string(inv.exitCode));
        if (inv.exitCode == 0)
            FUZZ_CHECK(inv.err.empty() && inv.out.find("glowgrid-cli") != std::string::npos, "the help, and only it");
        else
            FUZZ_CHECK(inv.out.empty() && saysWhatIsWrong(inv.err, "glowgrid-cli", args),
                       "a refused command line is one message on stderr: " + inv.err);
        return 0;
    }
    FUZZ_CHECK(inv.exitCode == 0 && inv.out.empty() && inv.err.empty(), "a command to run prints nothing yet");
    if (inv.command == Command::Play) {
        FUZZ_CHECK(inv.play.framesPerTap >= 0 && inv.play.framesPerTap <= cli::kMaxFramesPerTap, "frames per tap");
        FUZZ_CHECK(inv.play.taps.size() * inv.play.framesPerTap * eng::HeadlessGame::kFrame + inv.play.settleSeconds +
                           inv.play.extraSeconds <=
                       cli::kMaxRunSeconds,
                   "a play's game time in all");
        FUZZ_CHECK(runnableSeconds(inv.play.settleSeconds), "--settle " + std::to_string(inv.play.settleSeconds));
        FUZZ_CHECK(runnableSeconds(inv.play.extraSeconds), "--seconds " + std::to_string(inv.play.extraSeconds));
    }
    if (inv.command == Command::Walk) {
        FUZZ_CHECK(runnableSeconds(inv.walk.stepSeconds), "--step-seconds " + std::to_string(inv.walk.stepSeconds));
        FUZZ_CHECK(!inv.walk.presses.empty(), "a walk has steps");
        for (auto& p : inv.walk.presses) FUZZ_CHECK(!p.empty(), "no empty step");
        for (auto& [key, value] : inv.walk.store) FUZZ_CHECK(!key.empty(), "no empty store key");
    }
    return 0;
}
