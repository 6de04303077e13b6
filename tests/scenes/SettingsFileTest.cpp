// The settings file beside the store.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "content/SettingsFile.h"

namespace {

// Each test writes a short text to its own file, has content::readSettingsFile apply it to a fresh
// Settings object, and checks the resulting address together with the lines the reader logged.
struct SettingsFileTest : ::testing::Test {
    // Each test has a file of its own: ctest runs them side by side.
    std::string path = ::testing::TempDir() + "glowgrid-settings-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                       std::to_string(::getpid()) + ".txt";
    std::vector<std::string> log;
    content::Settings settings;
    void write(const std::string& text) { std::ofstream(path) << text; }
    void read() {
        content::readSettingsFile(path, settings, [this](const std::string& l) { log.push_back(l); });
    }
    void TearDown() override { std::remove(path.c_str()); }
};

TEST_F(SettingsFileTest, AWebAddressReplacesTheDefault) {
    // The comment line, the blank line and the extra spaces around the value must all pass without
    // a log entry.
    write("# the maker's page\n\nsocial-url   https://example.org/glowgrid  \n");
    read();
    EXPECT_EQ(settings.socialUrl, "https://example.org/glowgrid");
    EXPECT_TRUE(log.empty());
}

TEST_F(SettingsFileTest, BadValuesAndUnknownKeysAreLoggedAndIgnored) {
    const std::string fallback = settings.socialUrl;
    // Four refused lines for the four log entries expected below: a file address, an option-like
    // value, an address with a space in it, and an unknown key.
    write("social-url file:///etc/passwd\nsocial-url --help\nsocial-url https://a b\ncolour blue\n");
    read();
    EXPECT_EQ(settings.socialUrl, fallback);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(SettingsFileTest, AMissingFileChangesNothing) {
    const std::string fallback = settings.socialUrl;
    read();
    EXPECT_EQ(settings.socialUrl, fallback);
    EXPECT_TRUE(log.empty());
}

}  // namespace
