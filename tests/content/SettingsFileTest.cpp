// The settings file beside the store.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "content/SettingsFile.h"

namespace {

// Lays a file at a path of the test's own, has content::readSettingsFile read it into settings,
// and checks the web address and the lines logged. The address is compared with the default copied
// before the read, so a refused value shows as no change. The parameterized fixture below reuses
// path, read and log, but puts things there that are not ordinary small files.
struct SettingsFileTest : ::testing::Test {
    // Each test has a file of its own: ctest runs them side by side.
    std::string path =
        ::testing::TempDir() + "glowgrid-settings-" + testName() + "-" + std::to_string(::getpid()) + ".txt";
    static std::string testName() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');  // a table's row is named Test/Row
        return name;
    }
    std::vector<std::string> log;
    content::Settings settings;
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before read opens it.
    void write(const std::string& text) { std::ofstream(path) << text; }
    void read() {
        content::readSettingsFile(path, settings, [this](const std::string& l) { log.push_back(l); });
    }
    void TearDown() override { std::remove(path.c_str()); }
};

TEST_F(SettingsFileTest, AWebAddressReplacesTheDefault) {
    write("# the maker's page\n\nsocial-url   https://example.org/glowgrid  \n");
    read();
    EXPECT_EQ(settings.socialUrl, "https://example.org/glowgrid");
    EXPECT_TRUE(log.empty());
}

TEST_F(SettingsFileTest, BadValuesAndUnknownKeysAreLoggedAndIgnored) {
    const std::string fallback = settings.socialUrl;
    // Four lines, four log entries: a scheme that is not accepted, a value shaped like a command
    // option, an address with a space in it, and an unknown key.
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

// Not a settings file at all: never waited on, never read whole, one line with the path.
struct NotASettingsFile {
    const char* name;
    std::function<void(const std::string& path)> lay;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const NotASettingsFile& c, std::ostream* os) { *os << c.name; }

struct NotASettingsFileTest : SettingsFileTest, ::testing::WithParamInterface<NotASettingsFile> {
    void TearDown() override {
        std::error_code ec;
        // Takes away a folder or a pipe as well as a file, and a link without following it. With
        // the error code given, a failed removal is not thrown out of TearDown.
        std::filesystem::remove_all(path, ec);
    }
};

TEST_P(NotASettingsFileTest, IsNotReadAndSaysSoOnce) {
    const std::string fallback = settings.socialUrl;
    GetParam().lay(path);
    read();
    EXPECT_EQ(settings.socialUrl, fallback);
    ASSERT_EQ(log.size(), 1u);
    // A search that may start no later than position 0 is a test for a prefix; the reason in the
    // brackets is left open.
    EXPECT_EQ(log[0].rfind(path + " cannot be read (", 0), 0u) << log[0];
}

INSTANTIATE_TEST_SUITE_P(
    Files, NotASettingsFileTest,
    ::testing::Values(NotASettingsFile{"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
                      NotASettingsFile{"LinkToAnEndlessDevice",
                                       [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
                      NotASettingsFile{"Folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
                      NotASettingsFile{"TooLarge",
                                       [](const std::string& p) {
                                           // The filler alone takes up the whole limit, so the
                                           // lines after it push the file over. The late address
                                           // is a valid one: a reader that went on to it would
                                           // change socialUrl and fail the test.
                                           std::ofstream(p) << std::string(content::kMaxSettingsBytes, '#')
                                                            << "\nsocial-url https://example.org/late\n";
                                       }}),
    [](const ::testing::TestParamInfo<NotASettingsFile>& i) { return std::string(i.param.name); });

}  // namespace
