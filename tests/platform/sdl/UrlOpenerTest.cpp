// The desktop's opener: only web addresses, each handed over as one argument with no shell between.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/UrlOpener.h"

namespace fs = std::filesystem;
using eng::sdl::UrlOpener;

namespace {

// Runs UrlOpener against a generated shell script in place of the desktop's opener, so that the
// arguments it receives can be read back from a file. SetUp writes the script, opener() builds a
// UrlOpener that starts it and sends log lines to the fixture, and recorded() waits for the
// script's file. The directory name carries the process id and the test name, which keeps tests
// running side by side apart.
class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("glowgrid-opener-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left the same directory; an old argv.txt in it
        // would satisfy recorded() at once.
        fs::remove_all(dir);
        fs::create_directories(dir);
        script = dir / "fake-opener";
        record = dir / "argv.txt";
        // Records how many arguments it got and each one in brackets, then appears all at once.
        std::ofstream(script)
            << "#!/bin/sh\n"
               "out='"
            << record.string()
            << "'\n"
               "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > \"$out.part\"\n"
               "mv \"$out.part\" \"$out\"\n";
        // The temporary stream above closes at the end of its statement, so the script is complete
        // before it is made executable and run.
        fs::permissions(script, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    UrlOpener opener() {
        return UrlOpener(script.string(), [this](const std::string& l) { log.push_back(l); });
    }
    // What the fake opener recorded, once it has run (empty if it never does).
    std::string recorded(std::chrono::milliseconds patience = std::chrono::milliseconds(5000)) {
        auto until = std::chrono::steady_clock::now() + patience;
        // Existence is enough to wait for: the script writes to a .part file and renames it, so a
        // half-written record is never read.
        while (!fs::exists(record) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path dir, script, record;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(UrlOpenerTest, AWebAddressGoesToTheOpenerAsExactlyOneArgument) {
    const std::string url = "https://example.org/a b?q=\"x\"&r='$(touch pwned)';echo hi|cat `id`";
    UrlOpener o = opener();
    EXPECT_TRUE(o.open(url));
    // The first line is the argument count. Split at its four spaces, this address would give 5
    // and five bracketed lines.
    EXPECT_EQ(recorded(), "1\n[" + url + "]\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    // A relative touch lands in the working directory of whoever runs it, so that is checked as
    // well.
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_TRUE(log.empty());
}

TEST_F(UrlOpenerTest, PlainHttpAndAnUpperCaseSchemeAreWebAddressesToo) {
    EXPECT_TRUE(UrlOpener::isWebAddress("http://example.org"));
    EXPECT_TRUE(UrlOpener::isWebAddress("HTTPS://example.org/page"));
    UrlOpener o = opener();
    EXPECT_TRUE(o.open("http://example.org/x"));
    EXPECT_EQ(recorded(), "1\n[http://example.org/x]\n");
}

TEST_F(UrlOpenerTest, AnythingButAWebAddressIsRefusedAndNothingRuns) {
    UrlOpener o = opener();
    const std::vector<std::string> refused{"file:///etc/passwd",
                                           "javascript:alert(1)",
                                           "ftp://example.org",
                                           "",
                                           "http://",
                                           "https:",
                                           "example.org",
                                           "-h",
                                           "--help https://example.org",
                                           "https://example.org/\nrm -rf",
                                           "mailto:someone@example.org"};
    for (auto& url : refused) EXPECT_FALSE(o.open(url)) << url;
    // One log line per refusal, 11 here, the empty address included.
    EXPECT_EQ(log.size(), refused.size());
    // No record is expected, so the whole wait is spent each time; hence 300 ms and not the
    // default five seconds.
    EXPECT_EQ(recorded(std::chrono::milliseconds(300)), "");
}

TEST_F(UrlOpenerTest, AMissingOpenerProgramIsOneLogLineNotACrash) {
    UrlOpener o((dir / "no-such-opener").string(), [this](const std::string& l) { log.push_back(l); });
    EXPECT_FALSE(o.open("https://example.org"));
    // Stops the test here on a wrong count, since log[0] below needs an entry.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("cannot open"), std::string::npos) << log[0];
}
