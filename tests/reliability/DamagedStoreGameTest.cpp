// The game started on a damaged or unreachable store: it opens, uses what it can read safely or
// the defaults, keeps the damaged file aside, says so in one line, and saves the progress of a
// solved level where it can; where it cannot write at all, it plays on and says so once.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FileStorage.h"
#include "tests/support/AnotherUser.h"
#include "tests/support/SceneFixture.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

struct Start {
    const char* name;
    std::function<void(const fs::path& dir)> lay;  // what the player's folder holds before the start
    std::map<std::string, int> readAtStart;        // what the store holds once the home screen stands
    std::optional<int> progressNextTime;           // what the next start reads; none: the file stays as it was
    bool keptAside;                                // the damaged file lies beside, as it was
    size_t storeLines;                             // lines the store says, over the whole play
    bool asNobody = false;                         // permissions bind root only through another user
};

void PrintTo(const Start& s, std::ostream* os) { *os << s.name; }

const fs::path kStore = "store.txt";
const std::string kSound = "TopScore 0\nisFirstRun 1\nisSoundOn 1\nmaxUnlockedLevelNo 4\n";

std::vector<Start> starts() {
    auto file = [](std::string bytes) { return [bytes](const fs::path& d) { writeFile(d / kStore, bytes); }; };
    auto fresh = std::map<std::string, int>{{"isFirstRun", 1}, {"maxUnlockedLevelNo", 1}};
    return {
        {"Empty", file(""), fresh, 2, true, 1},
        {"TruncatedMidLine",
         file("isFirstRun 1\nisSoundOn 1\nmaxUnl"),
         {{"isFirstRun", 1}, {"isSoundOn", 1}},
         2,
         true,
         1},
        {"BinaryJunk",
         file(std::string("\x7f"
                          "ELF\x02\x01\x01\0\0\0\xff\xfe\n\x01",
                          15)),
         fresh, 2, true, 1},
        {"ValueOver32Bits", file("isFirstRun 1\nmaxUnlockedLevelNo 4294967297\n"), {{"isFirstRun", 1}}, 2, true, 1},
        // A bad byte in the first-run mark alone: the progress beside it is still the player's.
        {"FirstRunMarkDamaged",
         file("TopScore 0\nisFirstRu\xffn 1\nisSoundOn 0\nmaxUnlockedLevelNo 7\n"),
         {{"TopScore", 0}, {"isFirstRun", 1}, {"isSoundOn", 0}, {"maxUnlockedLevelNo", 7}},
         7,
         true,
         1},
        {"KeyTwice",
         file("isFirstRun 1\nmaxUnlockedLevelNo 3\nmaxUnlockedLevelNo 5\n"),
         {{"isFirstRun", 1}, {"maxUnlockedLevelNo", 5}},
         5,
         false,
         0},
        {"TenMegabytes", file(std::string(10 << 20, '7')), fresh, 2, true, 1},
        {"DirectoryInItsPlace",
         [](const fs::path& d) {
             fs::create_directory(d / kStore);
             writeFile(d / kStore / "inside", "x");
         },
         fresh, 2, true, 1},
        // Not damaged but out of reach (owned by root after a sudo run): played in memory, left as it is.
        {"NoReadPermission",
         [&](const fs::path& d) {
             writeFile(d / kStore, kSound);
             fs::permissions(d / kStore, fs::perms::none);
         },
         fresh, std::nullopt, false, 1, true},
        {"Fifo", [](const fs::path& d) { ::mkfifo((d / kStore).c_str(), 0644); }, fresh, std::nullopt, false, 1},
        {"ProgressBelowOne", file("isFirstRun 1\nmaxUnlockedLevelNo -5\n"),
         {{"isFirstRun", 1}, {"maxUnlockedLevelNo", -5}}, 2, false, 0},
        {"WrittenByHandOnWindows", file("\xEF\xBB\xBFisFirstRun 1\r\n maxUnlockedLevelNo = 7\r\n"),
         {{"isFirstRun", 1}}, 2, true, 1},
        {"WrittenByHand", file("\xEF\xBB\xBF isFirstRun +1\r\n\tmaxUnlockedLevelNo  7 \r\n"),
         {{"isFirstRun", 1}, {"maxUnlockedLevelNo", 7}}, 7, false, 0},
        {"ReadOnlyFile",
         [&](const fs::path& d) {
             writeFile(d / kStore, "TopScore 0\nisFirstRun 1\nisSoundOn 1\nmaxUnlockedLevelNo 1\n");
             fs::permissions(d / kStore, fs::perms::owner_read);
         },
         {{"TopScore", 0}, {"isFirstRun", 1}, {"isSoundOn", 1}, {"maxUnlockedLevelNo", 1}},
         2,
         false,
         0,
         true},
        {"NoWritePermissionOnTheFolder",
         [&](const fs::path& d) {
             writeFile(d / kStore, "isFirstRun 1\nmaxUnlockedLevelNo 1\n");
             fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
         },
         {{"isFirstRun", 1}, {"maxUnlockedLevelNo", 1}},
         1,
         false,
         1,
         true},
        {"DamagedInAFolderWithoutWritePermission",
         [&](const fs::path& d) {
             writeFile(d / kStore, "isFirstRun 1\nmaxUnlockedLevelNo 3\nTop");
             fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
         },
         {{"isFirstRun", 1}, {"maxUnlockedLevelNo", 3}},
         std::nullopt,
         false,
         1,
         true},
        {"NoPermissionOnTheFolder",
         [&](const fs::path& d) {
             writeFile(d / kStore, kSound);
             fs::permissions(d, fs::perms::none);
         },
         fresh, std::nullopt, false, 1, true},
    };
}

class DamagedStoreGameTest : public SceneTest, public ::testing::WithParamInterface<Start> {
protected:
    fs::path dir =
        fs::temp_directory_path() / ("glowgrid-damaged-" + std::to_string(::getpid()) + "-" + GetParam().name);
    std::vector<std::string> storeLog;

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::permissions(dir / kStore, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }

    std::vector<fs::path> damagedCopies() const {
        std::vector<fs::path> out;
        std::error_code ec;
        for (auto& e : fs::directory_iterator(dir, ec))
            if (e.path().filename().string().rfind("store.txt.damaged-", 0) == 0) out.push_back(e.path());
        return out;
    }

    // Starts the game on the folder, plays level 1 from the home screen and moves on to level 2.
    void play() {
        const Start& s = GetParam();
        std::string before;
        std::error_code ec;
        if (fs::is_regular_file(dir / kStore, ec) && ::access((dir / kStore).c_str(), R_OK) == 0)
            before = readFile(dir / kStore);
        eng::FileStorage fileStore(dir.string(), [this](const std::string& l) {
            storeLog.push_back(l);
            game.backend.logLine(l);
        });
        game.backend.store = &fileStore;

        game.engine.loadSceneNow(content::kFirstScene);
        game.runFrames(1);
        ASSERT_EQ(game.engine.activeSceneName(), "HomeScene");
        EXPECT_EQ(fileStore.values(), s.readAtStart);
        ASSERT_TRUE(game.pressButton("PlayBtn"));
        game.runSeconds(0.6);
        dismissHelp();
        taps(kLevel1Solution);
        game.runSeconds(1);
        ASSERT_TRUE(popup("LevelCompletePopUp").isShown());
        ASSERT_TRUE(game.pressButton("NextBtn"));
        game.runSeconds(0.6);
        EXPECT_EQ(text("levelNoLbl"), "Level : 2");
        EXPECT_EQ(storeLog.size(), s.storeLines) << (storeLog.empty() ? "" : storeLog[0]);

        auto copies = damagedCopies();
        EXPECT_EQ(copies.size(), s.keptAside ? 1u : 0u);
        if (copies.size() == 1 && fs::is_regular_file(copies[0], ec) && ::access(copies[0].c_str(), R_OK) == 0) {
            // Kept as it was found, as far as a store reaches; compared as a flag, not printed whole.
            EXPECT_TRUE(readFile(copies[0]) == before.substr(0, eng::FileStorage::kMaxFileBytes)) << copies[0];
        }
        if (!s.keptAside && !before.empty() && !s.progressNextTime) {
            EXPECT_EQ(readFile(dir / kStore), before);  // a file the game cannot replace is left whole
        }

        std::vector<std::string> nextLog;
        eng::FileStorage next(dir.string(), [&](const std::string& l) { nextLog.push_back(l); });
        if (s.progressNextTime) {
            EXPECT_EQ(next.get("maxUnlockedLevelNo"), s.progressNextTime);
            EXPECT_TRUE(nextLog.empty()) << nextLog[0];
        }
        game.backend.store = &game.backend.memory;
    }
};

}  // namespace

TEST_P(DamagedStoreGameTest, TheGameStartsUsesWhatItCanReadAndSavesWhereItCan) {
    if (!GetParam().asNobody) {
        GetParam().lay(dir);
        play();
        return;
    }
    // Root reads and writes whatever the permissions say, so those cases run as another user.
    asAnotherUser(dir, [this] {
        GetParam().lay(dir);
        play();
    });
}

INSTANTIATE_TEST_SUITE_P(Stores, DamagedStoreGameTest, ::testing::ValuesIn(starts()),
                         [](const ::testing::TestParamInfo<Start>& i) { return std::string(i.param.name); });
