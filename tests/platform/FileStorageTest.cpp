// The store file: what survives a restart, what a damaged or unwritable file does to a start, and
// that a write never leaves half a file behind.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/file.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FileStorage.h"
#include "platform/WholeFile.h"
#include "tests/support/AnotherUser.h"

namespace fs = std::filesystem;
using eng::FileStorage;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class FileStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("glowgrid-store-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }

    FileStorage open() {
        return FileStorage(dir.string(), [this](const std::string& l) { log.push_back(l); });
    }
    fs::path store() const { return dir / "store.txt"; }
    std::vector<fs::path> damagedCopies() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("store.txt.damaged-", 0) == 0) out.push_back(e.path());
        return out;
    }
    std::vector<std::string> filesInDir() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    static bool isRoot() { return ::geteuid() == 0; }
    void asAnotherUser(const std::function<void()>& body) { ::asAnotherUser(dir, body); }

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
        s.set("isSoundOn", -2147483647 - 1);
    }
    EXPECT_EQ(readFile(store()), "TopScore 1200\nisFirstRun 1\nisSoundOn -2147483648\nmaxUnlockedLevelNo 7\n");
    FileStorage again = open();
    EXPECT_EQ(again.get("maxUnlockedLevelNo"), 7);
    EXPECT_EQ(again.get("TopScore"), 1200);
    EXPECT_EQ(again.get("isSoundOn"), -2147483647 - 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(FileStorageTest, ChangesAppliedTogetherLandInOneFileAndRemovedKeysAreGone) {
    FileStorage s = open();
    s.set("isFirstRun", 1);
    s.set("board.level-2.s0", 9);
    s.apply({{"board.level-2.s0", 12}, {"board.level-2.left", 300}, {"isFirstRun", std::nullopt}});
    EXPECT_EQ(readFile(store()), "board.level-2.left 300\nboard.level-2.s0 12\n");
    for (auto& name : filesInDir()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    s.remove("board.level-2.left");
    s.remove("never.stored");
    EXPECT_EQ(readFile(store()), "board.level-2.s0 12\n");
    EXPECT_FALSE(open().get("board.level-2.left").has_value());
    EXPECT_TRUE(log.empty());
}

TEST_F(FileStorageTest, AKeyForgottenInOneWindowStaysForgottenWhenAnotherSaves) {
    FileStorage first = open();
    first.set("maxUnlockedLevelNo", 3);
    first.set("board.level-2.s0", 9);
    first.set("TopScore", 40);
    FileStorage second = open();  // opened while the board was kept
    first.remove("board.level-2.s0");
    second.set("isSoundOn", 1);
    EXPECT_EQ(readFile(store()), "TopScore 40\nisSoundOn 1\nmaxUnlockedLevelNo 3\n");
    // A key that keeps the higher value is never dropped that way: progress stays.
    first.remove("TopScore");
    second.set("isSoundOn", 0);
    EXPECT_EQ(readFile(store()), "TopScore 40\nisSoundOn 0\nmaxUnlockedLevelNo 3\n");
    // Forgotten here after the other window wrote it anew: the latest word holds.
    second.set("board.level-3.s0", 5);
    first.set("board.level-3.s0", 4);
    second.remove("board.level-3.s0");
    first.set("isFirstRun", 1);
    EXPECT_EQ(open().get("board.level-3.s0"), std::nullopt);
}

// Two windows on one folder each add solve times and days: the file keeps both windows' values,
// the newest thirty times, and a list reads back as it was written.
TEST_F(FileStorageTest, ASizeIsWrittenAsRowsByColumnsAndTheLastOneWrittenHolds) {
    FileStorage a = open();
    FileStorage b = open();
    a.write({}, {{"endlessSize", {9, 11}}});
    EXPECT_NE(readFile(store()).find("endlessSize 9x11\n"), std::string::npos);
    b.write({}, {{"endlessSize", {5, 7}}});
    EXPECT_EQ(open().getList("endlessSize"), (FileStorage::List{5, 7}));
    EXPECT_NE(readFile(store()).find("endlessSize 5x7\n"), std::string::npos);
    EXPECT_TRUE(log.empty());
}

TEST_F(FileStorageTest, ListsFromTwoWindowsMergeAsTheUnionAndSurviveARestart) {
    FileStorage a = open();
    a.write({{"solvedEasy", 2}}, {{"recent.easy", {41000, 52000}}, {"dailyDays", {20270103}}});
    FileStorage b = open();
    EXPECT_EQ(b.getList("recent.easy"), (FileStorage::List{41000, 52000}));
    std::vector<int> full;
    for (int i = 0; i < 29; ++i) full.push_back(60000 + i);
    b.write({{"solvedEasy", 3}}, {{"recent.easy", {41000, 52000, 47000}}, {"dailyDays", {20270103, 20270104}}});
    a.write({{"solvedEasy", 3}}, {{"recent.easy", {41000, 52000, 39000}}, {"dailyDays", {20270102, 20270103}}});
    EXPECT_EQ(a.getList("recent.easy"), (FileStorage::List{41000, 52000, 47000, 39000}));
    EXPECT_EQ(a.getList("dailyDays"), (FileStorage::List{20270102, 20270103, 20270104}));
    b.write({}, {{"recent.hard", full}});
    full.push_back(70000);
    full.push_back(71000);
    a.write({}, {{"recent.hard", {70000, 71000}}});
    EXPECT_EQ(a.getList("recent.hard").size(), 30u);
    EXPECT_EQ(a.getList("recent.hard").back(), 71000);
    FileStorage again = open();
    EXPECT_EQ(again.getList("recent.easy"), (FileStorage::List{41000, 52000, 47000, 39000}));
    EXPECT_EQ(again.getList("recent.hard"), FileStorage::List(full.end() - 30, full.end()));
    EXPECT_NE(readFile(store()).find("dailyDays 20270102,20270103,20270104\n"), std::string::npos);
    EXPECT_TRUE(log.empty());
    // A list that is no list is damage, as any unreadable line is; a list of one is a list.
    writeFile(store(), "recent.easy 1,x\nrecent.medium 5000\nisFirstRun 1\n");
    FileStorage damaged = open();
    EXPECT_TRUE(damaged.getList("recent.easy").empty());
    EXPECT_EQ(damaged.getList("recent.medium"), FileStorage::List{5000});
    EXPECT_EQ(damagedCopies().size(), 1u);
}

TEST_F(FileStorageTest, ReadsComeFromMemoryOnceStarted) {
    writeFile(store(), "TopScore 5\n");
    FileStorage s = open();
    fs::remove(store());
    EXPECT_EQ(s.get("TopScore"), 5);
}

TEST_F(FileStorageTest, EveryWriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    FileStorage s = open();
    s.set("TopScore", 1);
    const std::vector<std::string> kept{"store.txt", "store.txt.lock"};
    EXPECT_EQ(filesInDir(), kept);
    s.set("TopScore", 2);
    s.set("isFirstRun", 1);
    EXPECT_EQ(filesInDir(), kept);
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

// Lines as a person writes them by hand are read as meant, and the file is not called damaged.
struct HandWritten {
    const char* name;
    std::string bytes;
    std::map<std::string, int> read;
};

void PrintTo(const HandWritten& c, std::ostream* os) { *os << c.name; }

class HandWrittenStoreTest : public FileStorageTest, public ::testing::WithParamInterface<HandWritten> {};

TEST_P(HandWrittenStoreTest, IsReadAsMeantAndIsNotDamage) {
    writeFile(store(), GetParam().bytes);
    FileStorage s = open();
    EXPECT_EQ(s.values(), GetParam().read);
    EXPECT_TRUE(log.empty()) << log[0];
    EXPECT_TRUE(damagedCopies().empty());
    EXPECT_EQ(readFile(store()), GetParam().bytes);  // left as it is until the next save
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HandWrittenStoreTest,
    ::testing::Values(
        HandWritten{"BlankLinesAndWindowsLineEnds", "TopScore 1\r\n\nisFirstRun\t1  \n", {{"TopScore", 1}, {"isFirstRun", 1}}},
        HandWritten{"BlanksAroundKeyAndValue", "  TopScore   12 \n\tisFirstRun\t1\t\n", {{"TopScore", 12}, {"isFirstRun", 1}}},
        HandWritten{"PlusSign", "TopScore +5\nisFirstRun 1\n", {{"TopScore", 5}, {"isFirstRun", 1}}},
        HandWritten{"ByteOrderMark", "\xEF\xBB\xBFmaxUnlockedLevelNo 9\n", {{"maxUnlockedLevelNo", 9}}},
        HandWritten{"NotepadOnWindows", "\xEF\xBB\xBF isFirstRun 1\r\nmaxUnlockedLevelNo +12 \r\n\r\n",
                    {{"isFirstRun", 1}, {"maxUnlockedLevelNo", 12}}}),
    [](const ::testing::TestParamInfo<HandWritten>& i) { return std::string(i.param.name); });

// ---- damaged files ----

struct DamageCase {
    const char* name;
    std::string bytes;
    std::map<std::string, int> kept;
};

class DamagedStoreTest : public FileStorageTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, StartsWithTheReadableValuesKeepsTheFileAsideAndSaysSoOnce) {
    const DamageCase& c = GetParam();
    writeFile(store(), c.bytes);
    FileStorage s = open();

    EXPECT_EQ(s.values(), c.kept);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("damaged"), std::string::npos) << log[0];
    auto copies = damagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    // Kept exactly as it was found, as far as a store reaches; the name says when it is cut.
    const bool cut = c.bytes.size() > FileStorage::kMaxFileBytes;
    EXPECT_EQ(readFile(copies[0]), c.bytes.substr(0, FileStorage::kMaxFileBytes));
    EXPECT_EQ(copies[0].string().ends_with(FileStorage::kCutSuffix), cut) << copies[0];
    EXPECT_NE(log[0].find(copies[0].filename().string()), std::string::npos) << log[0];

    // The readable values are in a fresh file at once; with none, the damaged file stays in its
    // place until a good one replaces it.
    if (c.kept.empty())
        EXPECT_EQ(readFile(store()), c.bytes);
    else
        EXPECT_EQ(FileStorage(dir.string(), {}).values(), c.kept);

    s.set("TopScore", 9);
    EXPECT_EQ(FileStorage(dir.string(), {}).get("TopScore"), 9);
    EXPECT_EQ(log.size(), 1u);
}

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
                      DamageCase{"PlusAndMinus", "TopScore +-5\nisFirstRun 1\n", {{"isFirstRun", 1}}},
                      DamageCase{"TwoPlusSigns", "TopScore ++5\nisFirstRun 1\n", {{"isFirstRun", 1}}},
                      DamageCase{"ByteOrderMarkInTheMiddle", "isFirstRun 1\n\xEF\xBB\xBFTopScore 3\n", {{"isFirstRun", 1}}},
                      DamageCase{"OldMacLineEnds", "TopScore 1\risFirstRun 1\r", {}},
                      DamageCase{"TooLarge", std::string(FileStorage::kMaxFileBytes + 10, '\n') + "TopScore 1\n", {}}),
    [](const ::testing::TestParamInfo<DamageCase>& i) { return std::string(i.param.name); });

// A 2 GB file (sparse, so the test costs no disk) in the store's place, at the start and appearing
// in the middle of play: read and copied only as far as a store reaches, in a few megabytes.
TEST_F(FileStorageTest, AHugeFileCostsNoMoreThanAStoreCanHold) {
    constexpr off_t kHuge = off_t{2} << 30;
    constexpr long kCeilingKb = 4 * 1024;  // some ten times the 0.1-0.4 MB the start and the save take
    auto layHuge = [this](const std::string& start) {
        writeFile(store(), start);
        ASSERT_EQ(::truncate(store().c_str(), kHuge), 0);
    };
    auto peakKb = [] {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
        return 0L;
    };
    layHuge("TopScore 3\n");
    const long before = peakKb();
    {
        FileStorage s = open();
        EXPECT_TRUE(s.values().empty());
        s.set("isFirstRun", 1);
        layHuge("TopScore 5\n");  // another program writes one again, mid-game
        s.set("TopScore", 4);
        EXPECT_EQ(FileStorage(dir.string(), {}).values(),
                  (std::map<std::string, int>{{"TopScore", 4}, {"isFirstRun", 1}}));
    }
    EXPECT_LT(peakKb() - before, kCeilingKb);
    auto copies = damagedCopies();
    ASSERT_EQ(copies.size(), 2u);
    for (const fs::path& copy : copies) {
        EXPECT_EQ(fs::file_size(copy), FileStorage::kMaxFileBytes) << copy;
        EXPECT_TRUE(copy.string().ends_with(FileStorage::kCutSuffix)) << copy;
    }
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find(copies[0].filename().string().substr(0, 18)), std::string::npos) << log[0];
}

TEST_F(FileStorageTest, ADirectoryInThePlaceOfTheFileIsMovedAsideAndPlayGoesOn) {
    fs::create_directory(store());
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

// ---- a store that cannot be read ----

// Not damaged, only out of reach: play goes on in memory, the file is never written over, and one
// line says so with the path. A FIFO or a device would block a plain open for ever.
struct Unreadable {
    const char* name;
    std::function<void(const fs::path& store)> lay;
    bool needsAnotherUser = false;  // permissions bind root only through another user
};

void PrintTo(const Unreadable& c, std::ostream* os) { *os << c.name; }

class UnreadableStoreTest : public FileStorageTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableStoreTest, PlaysOnInMemoryNeverWritesOverItAndSaysSoOnce) {
    auto run = [this] {
        GetParam().lay(store());
        struct stat before {};
        ASSERT_EQ(::lstat(store().c_str(), &before), 0);
        FileStorage s = open();
        EXPECT_TRUE(s.values().empty());
        s.set("TopScore", 9);
        s.set("isFirstRun", 1);
        EXPECT_EQ(s.get("TopScore"), 9);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(store().string()), std::string::npos) << log[0];
        EXPECT_NE(log[0].find("can neither be read nor saved"), std::string::npos) << log[0];
        EXPECT_TRUE(damagedCopies().empty());
        struct stat after {};
        ASSERT_EQ(::lstat(store().c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
    };
    if (GetParam().needsAnotherUser) asAnotherUser(run);
    else run();
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableStoreTest,
    ::testing::Values(Unreadable{"Fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
                      Unreadable{"LinkToADevice", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
                      Unreadable{"Socket",
                                 [](const fs::path& p) {
                                     int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                                     sockaddr_un addr{};
                                     addr.sun_family = AF_UNIX;
                                     std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", p.c_str());
                                     ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
                                     ::close(fd);
                                 }},
                      Unreadable{"NoReadPermission",
                                 [](const fs::path& p) {
                                     writeFile(p, "TopScore 5\n");
                                     fs::permissions(p, fs::perms::none);
                                 },
                                 true}),
    [](const ::testing::TestParamInfo<Unreadable>& i) { return std::string(i.param.name); });

// ---- a store that cannot be written ----

TEST_F(FileStorageTest, AFolderWithoutWritePermissionPlaysOnAndSaysSoOnce) {
    asAnotherUser([this] {
        FileStorage s = open();
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        s.set("TopScore", 1);
        s.set("TopScore", 2);
        s.set("isFirstRun", 1);
        EXPECT_EQ(s.get("TopScore"), 2);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].rfind("progress cannot be saved: ", 0), 0u) << log[0];
    });
}

// These two fail to write even for root: a file where the folder should be, a folder where the
// temporary file goes.
TEST_F(FileStorageTest, AFileInThePlaceOfTheFolderPlaysOnAndSaysSoOnce) {
    writeFile(dir / "notafolder", "x");
    FileStorage s((dir / "notafolder").string(), [this](const std::string& l) { log.push_back(l); });
    s.set("TopScore", 1);
    s.set("TopScore", 2);
    EXPECT_EQ(s.get("TopScore"), 2);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("progress cannot be saved: ", 0), 0u) << log[0];
}

// Saves that fail, one after another: the file on the disk stays as it was (a damaged one too, and
// its copy), the game plays on with its values in memory, and each kind of failure is said once.
struct SaveFaults {
    const char* name;
    std::string before;                                         // store.txt at the start
    std::vector<std::function<void(const fs::path&)>> faults;  // each before a save of its own
    size_t lines;                                               // what the store says over it all
};

void PrintTo(const SaveFaults& c, std::ostream* os) { *os << c.name; }

class SaveFaultTest : public FileStorageTest, public ::testing::WithParamInterface<SaveFaults> {
protected:
    void TearDown() override {
        ::setrlimit(RLIMIT_FSIZE, &fileSizeLimit);
        FileStorageTest::TearDown();
    }
    rlimit fileSizeLimit = [] {
        rlimit r{};
        ::getrlimit(RLIMIT_FSIZE, &r);
        return r;
    }();
};

// A disk that has no room for more than a few bytes, as a full one: writes fail with EFBIG.
void fillTheDisk(const fs::path&) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit r{};
    ::getrlimit(RLIMIT_FSIZE, &r);
    r.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &r);
}
void lockIsAFolder(const fs::path& dir) {
    fs::remove(dir / FileStorage::kLockName);
    fs::create_directory(dir / FileStorage::kLockName);
}
void lockIsALink(const fs::path& dir) {
    fs::remove(dir / FileStorage::kLockName);
    fs::create_symlink(dir / "victim", dir / FileStorage::kLockName);
}

TEST_P(SaveFaultTest, TheOldFileStaysWholeAndEachKindOfFailureIsSaidOnce) {
    const SaveFaults& c = GetParam();
    writeFile(store(), c.before);
    writeFile(dir / "victim", "not the store's");
    c.faults.front()(dir);
    FileStorage s = open();
    for (size_t i = 0; i < c.faults.size(); ++i) {
        if (i > 0) c.faults[i](dir);
        s.set("TopScore", 100 + static_cast<int>(i));
        s.set("TopScore", 200 + static_cast<int>(i));
    }
    EXPECT_EQ(s.get("TopScore"), 200 + static_cast<int>(c.faults.size()) - 1);
    ::setrlimit(RLIMIT_FSIZE, &fileSizeLimit);
    EXPECT_EQ(readFile(store()), c.before);
    EXPECT_EQ(readFile(dir / "victim"), "not the store's");
    ASSERT_EQ(log.size(), c.lines);
    for (size_t i = log.size() - std::min<size_t>(log.size(), c.faults.size()); i < log.size(); ++i)
        EXPECT_EQ(log[i].rfind("progress cannot be saved: ", 0), 0u) << log[i];
    for (auto& name : filesInDir()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    auto copies = damagedCopies();
    if (!copies.empty()) {
        EXPECT_EQ(readFile(copies[0]), c.before);
    }

    // Mended, the next start reads what the file held, and the next save keeps it all.
    fs::remove_all(dir / FileStorage::kLockName);
    std::vector<std::string> nextLog;
    FileStorage next(dir.string(), [&](const std::string& l) { nextLog.push_back(l); });
    next.set("TopScore", 7);
    EXPECT_EQ(FileStorage(dir.string(), {}).get("TopScore"), 7);
    EXPECT_EQ(damagedCopies().size(), copies.size());  // a damaged file already kept is not kept twice
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFaultTest,
    ::testing::Values(SaveFaults{"FullDisk", "TopScore 1\n", {fillTheDisk}, 1},
                      SaveFaults{"LockIsAFolder", "TopScore 1\n", {lockIsAFolder}, 1},
                      SaveFaults{"LockIsALink", "TopScore 1\n", {lockIsALink}, 1},
                      SaveFaults{"OneKindAfterAnother", "TopScore 1\n", {fillTheDisk, lockIsAFolder}, 2},
                      // A damaged store whose first save fails stays in place beside its copy.
                      SaveFaults{"DamagedThenNoLock", "isFirstRun 1\nTopScore 12\nmaxUnl", {lockIsAFolder}, 2}),
    [](const ::testing::TestParamInfo<SaveFaults>& i) { return std::string(i.param.name); });

// The way the store and the game's pictures are written: all of it or nothing, every write checked,
// and never a temporary file left behind.
TEST_F(FileStorageTest, AWholeFileIsWrittenWholeOrNotAtAll) {
    struct Case {
        const char* name;
        fs::path target;
        bool fullDisk;     // no room for more than a few bytes
        const char* step;  // where it stops, or nothing when it goes through
        int error;
    };
    const Case cases[] = {
        {"Fits", dir / "picture.png", false, nullptr, 0},
        {"FullDevice", "/dev/full", false, "write", ENOSPC},
        {"FullDisk", dir / "picture.png", true, "write", EFBIG},
        {"NoSuchFolder", dir / "none" / "picture.png", false, "create", ENOENT},
    };
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, SIG_IGN);
    for (const Case& c : cases) {
        writeFile(dir / "picture.png", "the old picture");
        if (c.fullDisk) {
            rlimit full = limit;
            full.rlim_cur = 4;
            ::setrlimit(RLIMIT_FSIZE, &full);
        }
        auto failed = eng::WholeFile::write(c.target.string(), std::string(100000, 'p'));
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ASSERT_EQ(failed.has_value(), c.step != nullptr) << c.name;
        if (failed) {
            EXPECT_EQ(failed->step, c.step) << c.name;
            EXPECT_EQ(failed->error, c.error) << c.name;
            EXPECT_EQ(readFile(dir / "picture.png"), "the old picture") << c.name;
        } else {
            EXPECT_EQ(readFile(c.target), std::string(100000, 'p')) << c.name;
        }
        EXPECT_EQ(filesInDir(), (std::vector<std::string>{"picture.png"})) << c.name;
    }
}

// Names a save might write through, each a link to a file that is not the store's.
TEST_F(FileStorageTest, ALinkInTheTemporaryFilesPlaceIsNeverWrittenThrough) {
    writeFile(dir / "victim", "not the store's");
    const std::string tmp = "store.txt.tmp";
    fs::create_symlink(dir / "victim", dir / tmp);
    for (int n = 1; n <= 5; ++n)
        fs::create_symlink(dir / "victim", dir / (tmp + "-" + std::to_string(::getpid()) + "-" + std::to_string(n)));
    FileStorage s = open();
    s.set("TopScore", 3);
    s.set("TopScore", 4);
    EXPECT_EQ(readFile(dir / "victim"), "not the store's");
    EXPECT_EQ(readFile(store()), "TopScore 4\n");
    EXPECT_TRUE(log.empty()) << log[0];
}

TEST_F(FileStorageTest, AKeyThatCannotBeWrittenLastsInMemoryOnly) {
    FileStorage s = open();
    s.set("two words", 1);
    s.set("TopScore", 2);
    EXPECT_EQ(s.get("two words"), 1);
    EXPECT_EQ(readFile(store()), "TopScore 2\n");
    EXPECT_EQ(log.size(), 1u);
}

// ---- a lock held by another process ----

namespace {

// Another process holding the store's lock, for `holdMs` milliseconds or until this one goes.
class LockHolder {
public:
    LockHolder(const fs::path& lock, int holdMs) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            int fd = ::open(lock.c_str(), O_RDONLY | O_CREAT, 0644);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) _exit(1);
            (void)!::write(ready[1], "x", 1);
            ::usleep(static_cast<useconds_t>(holdMs) * 1000);
            _exit(0);
        }
        char c = 0;
        held_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~LockHolder() { letGo(); }
    void letGo() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    bool held() const { return held_; }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Four settings pressed while another process holds the lock: no press waits for it, every one is
// kept and written at the next chance. The ceilings are a tenth of the 20 s the presses once took.
TEST_F(FileStorageTest, ALockHeldElsewhereNeverStallsASaveAndLosesNothing) {
    const std::map<std::string, int> pressed = {{"isMusicOn", 0}, {"isSoundOn", 0}, {"isVibrateOn", 1}, {"relaxed", 1}};
    struct Case {
        const char* name;
        int holdMs;       // how long the other process keeps the lock
        bool laterSave;   // a later save, not the loop's retry, writes it
        bool closing;     // the store closes while the lock is held
        bool written;
    };
    const Case cases[] = {
        {"RetriedByTheLoop", 60000, false, false, true},
        {"WrittenByALaterSave", 60000, true, false, true},
        {"WrittenAsTheWindowCloses", 300, false, true, true},
        {"HeldPastTheClosingsPatience", 60000, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.clear();
        writeFile(store(), "TopScore 5\n");
        std::optional<FileStorage> s;
        s.emplace(dir.string(), [this](const std::string& l) { log.push_back(l); });
        LockHolder other(dir / FileStorage::kLockName, c.holdMs);
        ASSERT_TRUE(other.held());
        const auto start = std::chrono::steady_clock::now();
        for (const auto& [key, value] : pressed) s->set(key, value);
        EXPECT_LT(secondsSince(start), 2.0);
        EXPECT_TRUE(s->writePending());
        EXPECT_EQ(readFile(store()), "TopScore 5\n");  // nothing written yet, nothing lost either
        for (const auto& [key, value] : pressed) EXPECT_EQ(s->get(key), value) << key;
        if (!c.closing) {
            other.letGo();
            if (c.laterSave) s->set("TopScore", 6);
            else s->retryWrite();
            EXPECT_FALSE(s->writePending());
        }
        // The closing waits no longer than its patience, and ten times that with everything else.
        const auto closing = std::chrono::steady_clock::now();
        s.reset();
        EXPECT_LT(secondsSince(closing), 10 * std::chrono::duration<double>(FileStorage::kClosingPatience).count());
        other.letGo();
        std::map<std::string, int> want = pressed;
        want["TopScore"] = c.laterSave ? 6 : 5;
        if (c.written) {
            EXPECT_EQ(FileStorage(dir.string(), {}).values(), want);
            EXPECT_TRUE(log.empty()) << log[0];
        } else {
            EXPECT_EQ(readFile(store()), "TopScore 5\n");
            ASSERT_EQ(log.size(), 1u);
            EXPECT_NE(log[0].find("the last changes were not saved"), std::string::npos) << log[0];
        }
    }
}
