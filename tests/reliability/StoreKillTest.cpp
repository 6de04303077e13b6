// A writer killed (SIGKILL) at random moments while it saves, hundreds of times over: every start
// afterwards reads the values as they were before the save or after it, whole, and the game's
// progress never goes back. And two windows of the game on one data folder, in real processes:
// whichever saves last, and when both save at once, neither rolls back what the other stored.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileStorage.h"
#include "platform/Headless.h"
#include "state/GameManager.h"
#include "state/Timer.h"
#include "state/ProgramStart.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 300;
constexpr int kLongestWaitMicros = 4000;  // a few saves' worth: kills land before, in and between them

// What the writer has asked the store to keep, and what the store has said it kept, per key.
struct Progress {
    std::atomic<int> started{-1};  // the level the writer read at its start
    std::atomic<int> levelAsked{0}, levelKept{0};
    std::atomic<int> scoreAsked{0}, scoreKept{0};
};

// The writer: the game's own start and saves on the store file, raising the progress and the best
// score, one save each, until it is killed.
[[noreturn]] void writer(const std::string& dir, Progress& p) {
    eng::FileStorage store(dir, [](const std::string&) { _exit(3); });  // a complaint is a failure
    state::resetAtProgramStart();
    eng::HeadlessGame game;
    game.backend.store = &store;
    GameManager::initFirstRun();
    int v = GameManager::getMaxUnlockedLevelNo();
    p.levelKept = p.levelAsked = v;
    p.scoreKept = p.scoreAsked = GameManager::getHighScore();
    p.started = v;
    for (int i = 0; i < 1000000; ++i) {
        ++v;
        p.levelAsked = v;
        GameManager::setMaxUnlockedLevelNo(v);
        p.levelKept = v;
        p.scoreAsked = GameManager::score = v * 10;
        GameManager::isHighScore();
        p.scoreKept = v * 10;
    }
    _exit(0);
}

// Waits until `ready` holds or the writer has ended (left unreaped, so the test sees why).
template <typename Ready>
void waitFor(pid_t pid, Ready ready) {
    while (!ready()) {
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
            return;
        std::this_thread::yield();
    }
}

}  // namespace

TEST(StoreKillTest, EveryStartAfterAKillReadsTheOldOrTheNewValuesAndProgressNeverGoesBack) {
    const fs::path dir = fs::temp_directory_path() / ("glowgrid-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    void* mem = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mem, MAP_FAILED);
    Progress& p = *new (mem) Progress;
    std::mt19937 rng(12345);
    int killedMidSave = 0, highestKept = 0;

    for (int round = 0; round < kRounds; ++round) {
        p.started = p.levelAsked = p.levelKept = p.scoreAsked = p.scoreKept = -1;
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) writer(dir.string(), p);
        // The kill lands at a random moment once the writer has read the store; in every other
        // round only after it has kept a new value, so progress is made whatever the machine's load.
        waitFor(pid, [&] { return p.started >= 0; });
        if (round % 2 == 0) waitFor(pid, [&] { return p.levelKept > p.started; });
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % kLongestWaitMicros));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself: " << status;
        killedMidSave += p.levelAsked != p.levelKept || p.scoreAsked != p.scoreKept;
        if (p.levelKept > 0) highestKept = std::max(highestKept, p.levelKept.load());

        // A fresh start, as the game makes one: the store, then the first-run mark and the progress.
        std::vector<std::string> log;
        eng::FileStorage store(dir.string(), [&log](const std::string& l) { log.push_back(l); });
        ASSERT_TRUE(log.empty()) << "round " << round << ": " << log[0];
        for (auto& [key, value] : store.values()) {
            if (key == "maxUnlockedLevelNo") {
                EXPECT_TRUE(p.levelKept < 0 || value == p.levelKept || value == p.levelAsked)
                    << "round " << round << ": level " << value << ", kept " << p.levelKept << ", asked "
                    << p.levelAsked;
            } else if (key == "TopScore") {
                EXPECT_TRUE(p.scoreKept < 0 || value == p.scoreKept || value == p.scoreAsked)
                    << "round " << round << ": score " << value << ", kept " << p.scoreKept << ", asked "
                    << p.scoreAsked;
            } else {
                EXPECT_EQ(key + " " + std::to_string(value), "isFirstRun 1") << "round " << round;
            }
        }
        state::resetAtProgramStart();
        eng::HeadlessGame game;
        game.backend.store = &store;
        GameManager::initFirstRun();
        ASSERT_GE(GameManager::getMaxUnlockedLevelNo(), std::max(highestKept, 1)) << "round " << round;
        ASSERT_TRUE(log.empty()) << "round " << round << ": " << log[0];
    }
    std::printf("%d kills survived, %d of them while a save was under way; progress reached %d\n", kRounds,
                killedMidSave, highestKept);
    EXPECT_GT(killedMidSave, 0);          // the kills did land inside saves
    EXPECT_GE(highestKept, kRounds / 2);  // and the writers did save between them
    ::munmap(mem, sizeof(Progress));
    fs::remove_all(dir);
}

// ---- two windows on one data folder ----

namespace {

constexpr int kWindowRounds = 100;  // for each order

// One window of the game: waits for its start, opens the store and the game on it, says it is
// open, waits for its turn, then solves `levels` levels from where its start found the progress,
// with a best score for each, and switches the sound last. Any line from the store fails it.
struct Window {
    pid_t pid = -1;
    std::array<int, 2> start{}, opened{}, turn{};

    Window(const std::string& dir, int levels, bool soundOn) {
        if (::pipe(start.data()) != 0 || ::pipe(opened.data()) != 0 || ::pipe(turn.data()) != 0) return;
        pid = ::fork();
        if (pid != 0) return;
        char c = 0;
        if (::read(start[0], &c, 1) != 1) _exit(4);
        play(dir, levels, soundOn);
        _exit(0);
    }
    // The window's life: opened, played, closed (a save the other window's lock put off is written
    // as the store closes).
    void play(const std::string& dir, int levels, bool soundOn) {
        char c = 0;
        eng::FileStorage store(dir, [](const std::string& line) {
            std::fprintf(stderr, "window %d: %s\n", static_cast<int>(::getpid()), line.c_str());
            _exit(3);
        });
        state::resetAtProgramStart();
        eng::HeadlessGame game;
        game.backend.store = &store;
        GameManager::initFirstRun();
        int level = GameManager::getMaxUnlockedLevelNo();
        if (::write(opened[1], &c, 1) != 1 || ::read(turn[0], &c, 1) != 1) _exit(4);
        for (int i = 0; i < levels; ++i) {
            GameManager::levelNo = ++level;  // solved, and on to the next, as the next-level button does
            if (GameManager::getMaxUnlockedLevelNo() < GameManager::levelNo)
                GameManager::setMaxUnlockedLevelNo(GameManager::levelNo);
            GameManager::score = level * 10;
            GameManager::isHighScore();
        }
        GameManager::setSoundOn(soundOn);
    }
    ~Window() {
        for (auto* p : {&start, &opened, &turn})
            for (int fd : *p) ::close(fd);
    }
    void go(std::array<int, 2>& pipe) {
        char c = 1;
        ASSERT_EQ(::write(pipe[1], &c, 1), 1);
    }
    void startIt() { go(start); }
    void giveTurn() { go(turn); }
    void waitOpened() {
        char c = 0;
        ASSERT_EQ(::read(opened[0], &c, 1), 1) << "the window ended before it was open";
    }
    int exitStatus() {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

enum class Order { FirstOpenedSavesLast, FirstOpenedSavesFirst, AtOnce };

}  // namespace

TEST(StoreKillTest, TwoWindowsOnOneFolderNeverLoseWhatEitherStored) {
    const fs::path dir = fs::temp_directory_path() / ("glowgrid-windows-" + std::to_string(::getpid()));
    std::mt19937 rng(2024);
    int rounds = 0, rollbacksBefore = 0;
    for (Order order : {Order::FirstOpenedSavesLast, Order::FirstOpenedSavesFirst, Order::AtOnce}) {
        for (int round = 0; round < kWindowRounds; ++round, ++rounds) {
            fs::remove_all(dir);
            fs::create_directories(dir);
            // Every other round a fresh device, so the two first-run marks race as well.
            int progress = 1;
            if (round % 2 == 1) {
                progress = 1 + static_cast<int>(rng() % 30);
                eng::FileStorage({dir.string()}, {}).set("maxUnlockedLevelNo", progress);
                eng::FileStorage({dir.string()}, {}).set("isFirstRun", 1);
                eng::FileStorage({dir.string()}, {}).set("isSoundOn", static_cast<int>(rng() % 2));
            }
            const int levels[2] = {static_cast<int>(rng() % 9), static_cast<int>(rng() % 9)};
            rollbacksBefore += levels[1] < levels[0] && order == Order::FirstOpenedSavesLast;
            const bool soundOn[2] = {rng() % 2 == 0, rng() % 2 == 0};
            Window first(dir.string(), levels[0], soundOn[0]);
            Window second(dir.string(), levels[1], soundOn[1]);
            ASSERT_GT(first.pid, 0);
            ASSERT_GT(second.pid, 0);
            int lastToSave = -1;
            if (order == Order::AtOnce) {
                first.startIt();
                second.startIt();
                first.waitOpened();
                second.waitOpened();
                first.giveTurn();
                second.giveTurn();
                EXPECT_EQ(first.exitStatus(), 0) << "round " << round;
                EXPECT_EQ(second.exitStatus(), 0) << "round " << round;
            } else {
                first.startIt();
                first.waitOpened();
                second.startIt();
                second.waitOpened();
                Window* saver[2] = {&second, &first};
                if (order == Order::FirstOpenedSavesFirst) std::swap(saver[0], saver[1]);
                lastToSave = order == Order::FirstOpenedSavesLast ? 0 : 1;
                saver[0]->giveTurn();
                EXPECT_EQ(saver[0]->exitStatus(), 0) << "round " << round;
                saver[1]->giveTurn();
                EXPECT_EQ(saver[1]->exitStatus(), 0) << "round " << round;
            }

            std::vector<std::string> log;
            eng::FileStorage store(dir.string(), [&log](const std::string& l) { log.push_back(l); });
            const int reached = progress + std::max(levels[0], levels[1]);
            std::map<std::string, int> want{{"isFirstRun", 1}, {"maxUnlockedLevelNo", reached}};
            if (reached > progress) want["TopScore"] = reached * 10;
            if (lastToSave >= 0) want["isSoundOn"] = soundOn[lastToSave] ? 0 : 1;
            std::map<std::string, int> got = store.values();
            if (lastToSave < 0) {
                EXPECT_TRUE(got["isSoundOn"] == (soundOn[0] ? 0 : 1) || got["isSoundOn"] == (soundOn[1] ? 0 : 1));
                got.erase("isSoundOn");
            }
            ASSERT_EQ(got, want) << "round " << round << " of order " << static_cast<int>(order) << ": levels "
                                 << levels[0] << " and " << levels[1] << " from " << progress;
            EXPECT_TRUE(log.empty()) << log[0];
            for (auto& e : fs::directory_iterator(dir)) {
                const std::string name = e.path().filename().string();
                EXPECT_TRUE(name == "store.txt" || name == eng::FileStorage::kLockName) << name;
            }
        }
    }
    std::printf("%d rounds of two windows (%d where the window opened first solved fewer and saved last): "
                "nothing lost\n",
                rounds, rollbacksBefore);
    fs::remove_all(dir);
}
