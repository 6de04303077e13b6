// Game time asked for on glowgrid-cli's command line: only as much as a real use needs, so a run
// ends in seconds with flat memory. A NaN or 1e300 seconds once slipped through to a cast with no
// defined result; two billion frames once ran for minutes. Every refusal is one line in the
// program's own words, with whatever was typed quoted and its line breaks spelled out.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/CommandLine.h"
#include "app/cli/Commands.h"
#include "app/cli/Session.h"
#include "board/Cable.h"
#include "platform/Headless.h"

namespace {

// Checks the upper and lower limits on times in seconds, both on whole argument lists and on the
// wait step of a walk. A refusal has to show up as exit code 2 with one line of error text, while
// 0 and the largest allowed value still parse to a command. parse puts a program name in front, as
// a real argument vector has, so the case tables hold only what a user would type.
cli::Invocation parse(std::vector<const char*> args) {
    args.insert(args.begin(), "glowgrid-cli");
    return cli::parseCommandLine(static_cast<int>(args.size()), args.data());
}

}  // namespace

TEST(CommandLimitsTest, GameTimeBeyondTheCapsIsRefusedInOneLineOfOurOwnWords) {
    struct Case {
        std::vector<const char*> args;
        bool accepted;
        const char* says = "";  // what the refusal says, in part
    };
    std::string manyTaps = "1";
    for (int i = 1; i < 121; ++i) manyTaps += ",1";
    const Case cases[] = {
        {{"play", "1", "--settle", "nan"}, false, "--settle takes seconds from 0 to 3600, not 'nan'"},
        {{"play", "1", "--settle", "1e9"}, false},
        {{"play", "1", "--seconds", "-nan"}, false},
        {{"play", "1", "--seconds", "1000001"}, false},
        {{"play", "1", "--settle", "1000000", "--seconds", "1000000"}, false},
        {{"play", "1", "--seconds", "3600.5"}, false},
        {{"play", "1", "--frames", "2000000000"}, false, "--frames takes a whole number from 0 to 3600"},
        {{"play", "1", "--frames", "-1"}, false},
        {{"play", "1", "--frames", "0x10"}, false},
        {{"play", "1", "--taps", manyTaps.c_str(), "--frames", "3600", "--settle", "3600", "--seconds", "3600"},
         false,
         "this play would run 14460 seconds of game time; at most 14400"},
        {{"walk", "--presses", "PlayBtn", "--step-seconds", "nan"}, false},
        {{"walk", "--presses", "PlayBtn", "--step-seconds", "3601"}, false},
        {{"solve", "1", "--limit", "0"}, false},
        {{"play", "1", "--frames"}, false, "--frames needs a value"},
        {{"play", "1", "--settle", "0"}, true},
        {{"play", "1", "--seconds", "3600"}, true},
        {{"play", "1", "--frames", "3600", "--settle", "3600"}, true},
        {{"walk", "--presses", "PlayBtn", "--step-seconds", "0.25"}, true},
        {{"walk", "--presses", "PlayBtn", "--step-seconds", "3600"}, true},
        // The library's own words once came through: "A subcommand is required", "Value 0 not in range".
        {{}, false, "a command is needed"},
        {{"bogus"}, false, "unknown command 'bogus'; the commands are levels, board, generate, rate, play, hint, solve, walk"},
        {{"--bogus"}, false, "unknown option '--bogus'"},
        {{"play", "1", "2"}, false, "unexpected argument '2'"},
        {{"play", "1", "--json=x"}, false, "--json takes no value"},
        {{"walk", "--presses", "PlayBtn", "--data-dir", "--step-seconds"}, false,
         "--data-dir needs a value, not the option '--step-seconds'"},
        {{"walk", "--presses", "--data-dir=x"}, false, "--presses needs a value, not the option '--data-dir=x'"},
        {{"board"}, false, "board needs a level number N"},
        {{"walk"}, false, "walk needs --presses"},
        {{"play", "1\n2"}, false, "neither a level number nor a puzzle code: '1\\n2'"},
        {{"play", "1", "--taps", "1,\n,2"}, false, "--taps takes a list of cable numbers, not '1,\\n,2'"},
        {{"play", "1", "--frames", "1\r\n\x1b[2J"}, false, "not '1\\r\\n\\x1b[2J'"},
    };
    for (const Case& c : cases) {
        cli::Invocation inv = parse(c.args);
        std::string line;
        for (const char* a : c.args) line += std::string(a) + " ";
        EXPECT_EQ(inv.command != cli::Invocation::Command::None, c.accepted) << line;
        EXPECT_EQ(inv.exitCode, c.accepted ? 0 : 2) << line;
        if (!c.accepted) {
            EXPECT_EQ(std::count(inv.err.begin(), inv.err.end(), '\n'), 1) << inv.err;
            EXPECT_EQ(inv.err.back(), '\n') << inv.err;
            EXPECT_NE(inv.err.find(c.says), std::string::npos) << inv.err;
            for (const char* libraryWords : {"required", "not in range", "Could not convert", "were not expected",
                                             "Expected", "The following"})
                EXPECT_EQ(inv.err.find(libraryWords), std::string::npos) << inv.err;
        }
    }
}

TEST(CommandLimitsTest, AWalkBeyondTheCapsIsRefusedBeforeItRuns) {
    struct Case {
        std::vector<std::string> presses;
        std::string says;
    };
    const std::string many = "glowgrid-cli: this walk would take 14401 seconds of game time; at most 14400\n";
    const Case cases[] = {
        {{"wait:1e300"}, "glowgrid-cli: step 1: wait:S takes 0 to 3600 seconds, not 'wait:1e300'\n"},
        {{"wait:nan"}, "glowgrid-cli: step 1: wait:S takes 0 to 3600 seconds, not 'wait:nan'\n"},
        {{"wait:1e400"}, "glowgrid-cli: step 1: wait:S takes 0 to 3600 seconds, not 'wait:1e400'\n"},
        {{"wait:-1"}, "glowgrid-cli: step 1: wait:S takes 0 to 3600 seconds, not 'wait:-1'\n"},
        {{"wait:1000001"}, "glowgrid-cli: step 1: wait:S takes 0 to 3600 seconds, not 'wait:1000001'\n"},
        {{"PlayBtn", "wait:3601"}, "glowgrid-cli: step 2: wait:S takes 0 to 3600 seconds, not 'wait:3601'\n"},
        {{"wait:1", "wait:3600", "wait:3600", "wait:3600", "wait:3600"}, many},
        {{"Play\nBtn"}, "glowgrid-cli: step 1: no button named 'Play\\nBtn' on HomeScene\n"},
    };
    for (const Case& c : cases) {
        cli::WalkOptions walk;
        walk.presses = c.presses;
        std::ostringstream out, err;
        EXPECT_EQ(cli::walkCommand(walk, out, err), 2) << c.says;
        EXPECT_EQ(err.str(), c.says);
        EXPECT_TRUE(out.str().empty()) << out.str();
    }
}

// The longest play the caps allow logs a completion check at every fixed step: the headless log
// keeps its last lines and counts the rest, so memory stays flat however long the run.
TEST(CommandLimitsTest, ALongRunKeepsTheLastLogLinesAndCountsTheRest) {
    cli::Session s;
    s.openLevel(1);
    s.game.runFrames(1);
    s.dismissHelp();
    ASSERT_TRUE(s.game.tap(s.cable(1)->gameObject()));
    s.game.runSeconds(cli::kMaxSeconds);
    const auto& b = s.game.backend;
    EXPECT_GE(b.logLineCount(), static_cast<size_t>(cli::kMaxSeconds * 50));  // a check every fixed step
    EXPECT_LE(b.logLines.size(), 2 * eng::HeadlessBackend::kLogKept);
    EXPECT_GE(b.logLines.size(), eng::HeadlessBackend::kLogKept);
    EXPECT_EQ(b.logLinesDropped + b.logLines.size(), b.logLineCount());
    EXPECT_EQ(b.logLines.back(), "7");  // the last check, seven bulbs still dark
}
