// A writer killed (SIGKILL) at random moments while it saves, hundreds of times over: every start
// afterwards reads the values as they were before the save or after it, whole, and the game's
// progress never goes back.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileStorage.h"
#include "platform/Headless.h"
#include "state/GameManager.h"
#include "state/Timer.h"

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
    GameManager::reset();
    Timer::reset();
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
        GameManager::reset();
        Timer::reset();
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
