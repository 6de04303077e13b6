// The store file: what survives a restart, what a damaged or unwritable file does to a start, and
// that a write never leaves half a file behind.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FileStorage.h"

namespace fs = std::filesystem;
using eng::FileStorage;

namespace {

// A file that cannot be opened gives an empty string, just as an empty file does. Binary mode
// keeps line ends as they are on disk.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The stream closes on return, so the bytes are in the file before a store is opened on it.
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Gives each test its own folder and gathers what the stores report in log, so tests can check
// both the files left behind and the number of messages.
class FileStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs side by side out of each other's folders.
        dir = fs::temp_directory_path() / ("glowgrid-store-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // A parameterised test's name contains a slash, so the path can be more than one folder
        // deep.
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // A test may have taken away write permission, without which the folder's entries could
        // not be removed. The error codes keep a failed clean-up from throwing.
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }

    // Each call stands for a program start on the same folder. The callback holds this, so a store
    // must not outlive the fixture.
    FileStorage open() {
        return FileStorage(dir.string(), [this](const std::string& l) { log.push_back(l); });
    }
    fs::path store() const { return dir / "store.txt"; }
    // Searching backwards from position 0 can match only at the start of the name, which makes it
    // a prefix test. The order of the result is not defined.
    std::vector<fs::path> damagedCopies() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("store.txt.damaged-", 0) == 0) out.push_back(e.path());
        return out;
    }
    std::vector<std::string> filesInDir() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, so sorting makes the lists comparable.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Root passes permission checks, so tests that rely on them are skipped for it.
    static bool isRoot() { return ::geteuid() == 0; }

    fs::path dir;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(FileStorageTest, ValuesSurviveARestartAndTheFileIsSortedKeyValueLines) {
    {
        FileStorage s = open();
        EXPECT_FALSE(s.get("TopScore").has_value());
        s.set("maxUnlockedLevelNo", 7);
        s.set("TopScore", 1200);
        s.set("isFirstRun", 1);
        // Written as a subtraction because 2147483648 does not fit an int, so the plain literal
        // would have a wider type.
        s.set("isSoundOn", -2147483647 - 1);
    }
    // The order is by byte value, which puts the capital T before the small i.
    EXPECT_EQ(readFile(store()), "TopScore 1200\nisFirstRun 1\nisSoundOn -2147483648\nmaxUnlockedLevelNo 7\n");
    FileStorage again = open();
    EXPECT_EQ(again.get("maxUnlockedLevelNo"), 7);
    EXPECT_EQ(again.get("TopScore"), 1200);
    EXPECT_EQ(again.get("isSoundOn"), -2147483647 - 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(FileStorageTest, ReadsComeFromMemoryOnceStarted) {
    writeFile(store(), "TopScore 5\n");
    FileStorage s = open();
    // With the file gone, the value can only come from what was loaded at the start.
    fs::remove(store());
    EXPECT_EQ(s.get("TopScore"), 5);
}

TEST_F(FileStorageTest, EveryWriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    FileStorage s = open();
    s.set("TopScore", 1);
    EXPECT_EQ(filesInDir(), (std::vector<std::string>{"store.txt"}));
    s.set("TopScore", 2);
    s.set("isFirstRun", 1);
    EXPECT_EQ(filesInDir(), (std::vector<std::string>{"store.txt"}));
    EXPECT_EQ(readFile(store()), "TopScore 2\nisFirstRun 1\n");
}

TEST_F(FileStorageTest, AMissingFolderIsMade) {
    fs::path nested = dir / "a" / "b";
    FileStorage s(nested.string(), [this](const std::string& l) { log.push_back(l); });
    s.set("TopScore", 3);
    EXPECT_EQ(readFile(nested / "store.txt"), "TopScore 3\n");
    EXPECT_TRUE(log.empty());
}

// A key written twice is read as a config file reads it: the later line wins. We never write one,
// but a hand edit might, and both lines are whole, so the file is not called damaged.
TEST_F(FileStorageTest, AKeyWrittenTwiceTakesTheLaterValueAndIsNotDamage) {
    writeFile(store(), "TopScore 1\nisFirstRun 1\nTopScore 5\n");
    FileStorage s = open();
    EXPECT_EQ(s.get("TopScore"), 5);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(damagedCopies().empty());
}

TEST_F(FileStorageTest, BlankLinesAndWindowsLineEndsAreNotDamage) {
    // Covers a carriage return before the line end, an empty line, a tab as separator and trailing
    // spaces.
    writeFile(store(), "TopScore 1\r\n\nisFirstRun\t1  \n");
    FileStorage s = open();
    EXPECT_EQ(s.get("TopScore"), 1);
    EXPECT_EQ(s.get("isFirstRun"), 1);
    EXPECT_TRUE(log.empty());
}

// ---- damaged files ----

struct DamageCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores, and
    // must be unique.
    const char* name;
    // A std::string, because the contents may include zero bytes.
    std::string bytes;
    std::map<std::string, int> kept;
};

class DamagedStoreTest : public FileStorageTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, StartsWithTheReadableValuesKeepsTheFileAsideAndSaysSoOnce) {
    const DamageCase& c = GetParam();
    writeFile(store(), c.bytes);
    FileStorage s = open();

    EXPECT_EQ(s.values(), c.kept);
    // Stops the test here if there is no message, since log[0] is read next.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("damaged"), std::string::npos) << log[0];
    auto copies = damagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readFile(copies[0]), c.bytes);  // kept exactly as it was found
    EXPECT_NE(log[0].find(copies[0].filename().string()), std::string::npos) << log[0];

    // The readable values are in a fresh file at once; with none, there is no file until a write.
    if (c.kept.empty())
        EXPECT_FALSE(fs::exists(store()));
    else
        EXPECT_EQ(FileStorage(dir.string(), {}).values(), c.kept);

    // The store that met the damage must still save, and without a second message.
    s.set("TopScore", 9);
    EXPECT_EQ(FileStorage(dir.string(), {}).get("TopScore"), 9);
    EXPECT_EQ(log.size(), 1u);
}

// A last line without a line end counts as cut off: "TopScore 12" might be the start of 1200, so
// it is dropped even though it parses. 4294967296 would wrap to 0 in 32 bits, and -2147483649 is
// one below the lowest int. The explicit length of 18 keeps the zero bytes in the junk. Past the
// size limit nothing is kept, not even the good line at the end.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreTest,
    ::testing::Values(DamageCase{"Empty", "", {}}, DamageCase{"OnlyBlankLines", "\n \n", {}},
                      DamageCase{"TruncatedMidKey", "TopScore 12\nmaxUnl", {{"TopScore", 12}}},
                      DamageCase{"TruncatedMidValue", "isFirstRun 1\nTopScore 12", {{"isFirstRun", 1}}},
                      DamageCase{"BinaryJunk", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18), {}},
                      DamageCase{"ValueOver32Bits", "TopScore 4294967296\nisFirstRun 1\n", {{"isFirstRun", 1}}},
                      DamageCase{"ValueUnder32Bits", "TopScore -2147483649\nisFirstRun 1\n", {{"isFirstRun", 1}}},
                      DamageCase{"NotANumber", "TopScore twelve\nisFirstRun 1\n", {{"isFirstRun", 1}}},
                      DamageCase{"ThreeFields", "TopScore 1 2\nisFirstRun 1\n", {{"isFirstRun", 1}}},
                      DamageCase{"KeyWithoutValue", "TopScore\nisFirstRun 1\n", {{"isFirstRun", 1}}},
                      DamageCase{"PlusSign", "TopScore +5\nisFirstRun 1\n", {{"isFirstRun", 1}}},
                      DamageCase{"TooLarge", std::string(FileStorage::kMaxFileBytes + 10, '\n') + "TopScore 1\n", {}}),
    [](const ::testing::TestParamInfo<DamageCase>& i) { return std::string(i.param.name); });

TEST_F(FileStorageTest, ADirectoryInThePlaceOfTheFileIsMovedAsideAndPlayGoesOn) {
    fs::create_directory(store());
    // Something inside shows that the folder is moved with its contents, not emptied or recreated.
    writeFile(store() / "inside", "x");
    FileStorage s = open();
    EXPECT_TRUE(s.values().empty());
    ASSERT_EQ(log.size(), 1u);
    auto copies = damagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(fs::is_directory(copies[0]));
    EXPECT_EQ(readFile(copies[0] / "inside"), "x");
    s.set("TopScore", 4);
    EXPECT_EQ(readFile(store()), "TopScore 4\n");
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(FileStorageTest, TwoDamagedFilesInOneSecondAreBothKept) {
    // Opening the store is enough to move the file aside. The two starts follow at once, so the
    // second copy needs a name that does not overwrite the first.
    writeFile(store(), "junk");
    { FileStorage s = open(); }
    writeFile(store(), "more junk");
    { FileStorage s = open(); }
    auto copies = damagedCopies();
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::string> contents{readFile(copies[0]), readFile(copies[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"junk", "more junk"}));
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(FileStorageTest, AFileThatCannotBeReadIsMovedAside) {
    if (isRoot()) GTEST_SKIP() << "root reads any file whatever its permissions";
    writeFile(store(), "TopScore 5\n");
    // Moving a file needs rights on its folder, not on the file, so it can be renamed though not
    // read.
    fs::permissions(store(), fs::perms::none);
    FileStorage s = open();
    EXPECT_TRUE(s.values().empty());
    ASSERT_EQ(log.size(), 1u);
    // The copy is counted but not read, as it keeps the permissions that shut out the reader.
    EXPECT_EQ(damagedCopies().size(), 1u);
}

// ---- a store that cannot be written ----

TEST_F(FileStorageTest, AFolderWithoutWritePermissionPlaysOnAndSaysSoOnce) {
    if (isRoot()) GTEST_SKIP() << "root writes anywhere whatever the permissions";
    FileStorage s = open();
    // Read and search rights stay, so only creating, renaming and removing entries fail. The store
    // is opened first, while the folder is still writable.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    s.set("TopScore", 1);
    s.set("TopScore", 2);
    s.set("isFirstRun", 1);
    // Three writes fail, yet memory holds the latest value and only the first failure is reported.
    EXPECT_EQ(s.get("TopScore"), 2);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("progress cannot be saved: ", 0), 0u) << log[0];
}

// These two fail to write even for root: a file where the folder should be, a folder where the
// temporary file goes.
TEST_F(FileStorageTest, AFileInThePlaceOfTheFolderPlaysOnAndSaysSoOnce) {
    // A regular file in the path means the folder can neither be made nor entered.
    writeFile(dir / "notafolder", "x");
    FileStorage s((dir / "notafolder").string(), [this](const std::string& l) { log.push_back(l); });
    s.set("TopScore", 1);
    s.set("TopScore", 2);
    EXPECT_EQ(s.get("TopScore"), 2);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("progress cannot be saved: ", 0), 0u) << log[0];
}

TEST_F(FileStorageTest, AWriteThatFailsLeavesTheOldFileWhole) {
    writeFile(store(), "TopScore 1\n");
    FileStorage s = open();
    // A folder with the temporary file's name stops the write before the store file is touched, so
    // disk keeps 1 while memory moves on to 3.
    fs::create_directory(dir / "store.txt.tmp");
    s.set("TopScore", 2);
    s.set("TopScore", 3);
    EXPECT_EQ(s.get("TopScore"), 3);
    EXPECT_EQ(readFile(store()), "TopScore 1\n");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("progress cannot be saved: ", 0), 0u) << log[0];
}

TEST_F(FileStorageTest, AKeyThatCannotBeWrittenLastsInMemoryOnly) {
    FileStorage s = open();
    // A space separates key from value, so this line would read back as three fields, which counts
    // as damage.
    s.set("two words", 1);
    s.set("TopScore", 2);
    EXPECT_EQ(s.get("two words"), 1);
    EXPECT_EQ(readFile(store()), "TopScore 2\n");
    // The one message belongs to the unwritable key, which does not stop the other key from being
    // saved.
    EXPECT_EQ(log.size(), 1u);
}
