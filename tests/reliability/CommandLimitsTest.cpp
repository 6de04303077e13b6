// Game time asked for on glowgrid-cli's command line: only as much as the headless game can count
// in frames. A NaN or 1e300 seconds once slipped through to a cast with no defined result.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/CommandLine.h"
#include "app/cli/Commands.h"

namespace {

cli::Invocation parse(std::vector<const char*> args) {
    args.insert(args.begin(), "glowgrid-cli");
    return cli::parseCommandLine(static_cast<int>(args.size()), args.data());
}

}  // namespace

TEST(CommandLimitsTest, SecondsBeyondWhatFramesCanCountAreRefusedInOneLine) {
    struct Case {
        std::vector<const char*> args;
        bool accepted;
    };
    const Case cases[] = {
        {{"play", "1", "--settle", "nan"}, false},
        {{"play", "1", "--settle", "1e9"}, false},
        {{"play", "1", "--seconds", "-nan"}, false},
        {{"play", "1", "--seconds", "1000001"}, false},
        {{"walk", "--presses", "PlayBtn", "--step-seconds", "nan"}, false},
        {{"play", "1", "--settle", "0"}, true},
        {{"play", "1", "--seconds", "1000000"}, true},
        {{"walk", "--presses", "PlayBtn", "--step-seconds", "0.25"}, true},
    };
    for (const Case& c : cases) {
        cli::Invocation inv = parse(c.args);
        std::string line;
        for (const char* a : c.args) line += std::string(a) + " ";
        EXPECT_EQ(inv.command != cli::Invocation::Command::None, c.accepted) << line;
        EXPECT_EQ(inv.exitCode, c.accepted ? 0 : 2) << line;
        if (!c.accepted) {
            EXPECT_EQ(std::count(inv.err.begin(), inv.err.end(), '\n'), 1) << inv.err;
        }
    }
}

TEST(CommandLimitsTest, AWalksWaitBeyondWhatFramesCanCountIsRefused) {
    for (const char* step : {"wait:1e300", "wait:nan", "wait:1e400", "wait:-1", "wait:1000001"}) {
        cli::WalkOptions walk;
        walk.presses = {step};
        std::ostringstream out, err;
        EXPECT_EQ(cli::walkCommand(walk, out, err), 2) << step;
        EXPECT_EQ(err.str(), std::string("glowgrid-cli: step 1: not a number of seconds: '") + step + "'\n");
    }
}
