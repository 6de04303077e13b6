// A long run of random play headless: taps, pauses, resumes and scene changes through the real
// buttons, for a million frames by default. It fails if the board ever breaks a promise, if the
// heap or the resident memory grows after the first level, or (under a sanitizer) if anything leaks.
//   soak [FRAMES] [SEED]

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "board/Cable.h"
#include "board/LevelGenerator.h"
#include "content/Content.h"
#include "levels/LevelCatalogue.h"
#include "platform/Headless.h"
#include "platform/Ui.h"
#include "state/GameManager.h"
#include "state/Timer.h"
#include "tests/fuzz/BoardChecks.h"
#include "app/driver/HeadlessDriver.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime counts the heap itself (GCC ships no header that declares it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Level 1 solved, as the scene tests solve it.
constexpr int kLevel1Solution[] = {3, 4, 5, 6, 6, 2, 7, 7, 1};
// Resident memory may move this much after the first level: allocator slack, not growth.
constexpr long kRssToleranceKiB = 1024;
// The heap on the same screen may differ by this much: allocator bookkeeping, not growth.
constexpr size_t kHeapToleranceBytes = 4 * 1024;

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes the program holds on the heap now, as its allocator counts them. glibc counts blocks in its
// per-thread cache as held, so the plain build runs with that cache off (see main).
size_t heapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(GLOWGRID_SOAK_LSAN)
    return 0;
#else
    return mallinfo2().uordblks;
#endif
}

// The player's store in a table made once. It grows with the levels played (a kept board and a
// record for each), which is the player's data and bounded by the levels; the heap judged is the
// game's own.
class FixedStorage : public eng::Storage {
public:
    FixedStorage() : slots_(kSlots) {}
    std::optional<int> get(const std::string& key) const override {
        const Slot* s = find(key);
        return s && s->used ? std::optional<int>(s->value) : std::nullopt;
    }
    void set(const std::string& key, int value) override {
        Slot* s = find(key);
        if (!s || key.size() >= sizeof s->key) return;  // the game's keys are short; a full table keeps none
        std::copy(key.begin(), key.end(), s->key.begin());
        s->key[key.size()] = '\0';
        s->value = value;
        s->used = s->ever = true;
    }
    void remove(const std::string& key) override {
        if (Slot* s = find(key); s && s->used) s->used = false;  // the key keeps its slot for its next value
    }
    List getList(const std::string& key) const override {
        const Slot* s = find(key);
        return s && s->used ? List(s->list.begin(), s->list.begin() + s->value) : List{};
    }
    void write(const std::vector<Change>& changes, const std::vector<ListChange>& lists) override {
        for (const auto& [key, value] : changes) value ? set(key, *value) : remove(key);
        for (const auto& [key, list] : lists) {
            const size_t n = std::min(list.size(), kListMost);
            set(key, static_cast<int>(n));  // a list's slot holds its length as its value
            if (Slot* s = find(key); s && s->used) std::copy_n(list.begin(), n, s->list.begin());
            if (n == 0) remove(key);
        }
    }

private:
    struct Slot {
        std::array<char, 40> key{};
        int value = 0;
        std::array<int, 62> list{};  // a list key's values, as many as `value` says
        bool used = false;
        bool ever = false;  // the slot has held this key: open addressing goes past it
    };
    static constexpr size_t kSlots = 4096;
    static constexpr size_t kListMost = 62;  // the longest list the game keeps
    const Slot* find(const std::string& key) const { return const_cast<FixedStorage*>(this)->find(key); }
    Slot* find(const std::string& key) {
        size_t i = std::hash<std::string>{}(key) % kSlots;
        for (size_t n = 0; n < kSlots; ++n, i = (i + 1) % kSlots)
            if (!slots_[i].ever || key == slots_[i].key.data()) return &slots_[i];
        return nullptr;
    }
    std::vector<Slot> slots_;
};

int fail(const std::string& what) {
    std::fprintf(stderr, "soak: %s\n", what.c_str());
    return 1;
}

class Soak {
public:
    FixedStorage store;
    driver::HeadlessDriver drive;
    eng::HeadlessGame& game = drive.game;
    std::mt19937 rng;
    long frames = 0;
    long taps = 0, presses = 0, sceneChanges = 0, levelsOpened = 0, solved = 0, completed = 0, settledChecks = 0;
    std::string lastScene;
    uint64_t lastBoard = 0, lastCompleted = 0;
    // The heap each time the home screen has just opened: the same screen, so the same memory.
    std::vector<size_t> homeHeap;

    explicit Soak(unsigned seed) : rng(seed) {
        homeHeap.reserve(1 << 16);  // so that the samples themselves do not grow the heap
        game.backend.store = &store;
        store.set("isFirstRun", 1);
        store.set("maxUnlockedLevelNo", levels::kLevelCount);  // every level can be chosen
        drive.open(content::kFirstScene);
    }

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    void run(int n) {
        game.runFrames(n);
        frames += n;
        noteScene();
    }

    void noteScene() {
        const std::string& scene = game.engine.activeSceneName();
        if (scene != lastScene) {
            ++sceneChanges;
            if (scene == content::kFirstScene) {
                forgetRecords();
                homeHeap.push_back(heapBytes());
            }
        }
        lastScene = scene;
        LevelGenerator* b = drive.board();
        uint64_t serial = b ? b->gameObject()->serial() : 0;
        if (serial && serial != lastBoard) ++levelsOpened;
        lastBoard = serial;
    }

    // The buttons a finger could press now: active, on the screen, and not hidden above it.
    std::vector<eng::GameObject*> buttons() {
        std::vector<eng::GameObject*> out;
        for (auto* b : game.engine.componentsOfType<eng::UIButton>()) {
            auto p = game.tapPoint(b->gameObject());
            if (p && std::abs(p->x) <= game.engine.canvasHalfWidth() &&
                std::abs(p->y) <= eng::Engine::kCanvasHalfHeight)
                out.push_back(b->gameObject());
        }
        return out;
    }

    // One thing a player might do; returns what broke, if anything.
    std::string act() {
        LevelGenerator* board = drive.board();
        int what = below(100);
        if (what < 40) {
            run(1 + below(30));
        } else if (what < 70 && board && !board->cableList.empty()) {
            std::vector<int> before = checks::strands(*board);
            eng::GameObject* cable = board->cableList[below(static_cast<int>(board->cableList.size()))];
            auto at = game.tapPoint(cable);
            const bool viaButton = at && checks::reachesStrandButton(game.engine, *at);
            game.tap(cable);
            ++taps;
            std::string fault = viaButton ? std::string() : checks::tapFault(*board, before, 1);
            if (fault.empty()) fault = checks::countFault(*board);
            if (!fault.empty()) return fault;
            run(1);
        } else if (what < 94) {
            auto all = buttons();
            if (!all.empty()) {
                game.tap(all[below(static_cast<int>(all.size()))]);
                ++presses;
            }
            run(1 + below(45));
        } else if (what < 97 && board && GameManager::levelNo == 1 && !GameManager::isGamePaused) {
            // Every cable back to none, then the solution, as a player who knows it would.
            const uint64_t serial = board->gameObject()->serial();
            game.pressButton("HelpOkBtn");
            run(30);
            board = drive.board();
            if (!board || board->gameObject()->serial() != serial) return {};  // a scene change came between
            std::vector<int> moves;
            for (size_t i = 0; i < board->cableList.size(); ++i)
                for (int k = board->cableList[i]->getComponent<Cable>()->cableSize; k > 0 && k < 3; ++k)
                    moves.push_back(static_cast<int>(i) + 1);
            moves.insert(moves.end(), std::begin(kLevel1Solution), std::end(kLevel1Solution));
            for (int no : moves) {
                board = drive.board();
                if (!board || board->gameObject()->serial() != serial) break;  // a scene change came between
                game.tap(board->cableList[no - 1]);
                run(1);
            }
            ++solved;
        } else if (board) {
            checks::Settled s = checks::settle(drive);
            frames += 200;  // at most; a bound is enough for the count
            if (s == checks::Settled::Moving) return "the board never stands still";
            if (s == checks::Settled::Still) {
                ++settledChecks;
                if (std::string fault = checks::settledFault(*drive.board()); !fault.empty()) return fault;
            }
            noteScene();
        }
        if (LevelGenerator* b = drive.board(); b && b->gameObject()->serial() != lastCompleted)
            if (eng::GameObject* p = game.engine.find("LevelCompletePopUp");
                p && p->getComponent<eng::PopupSlide>()->isShown()) {
                ++completed;
                lastCompleted = b->gameObject()->serial();
            }
        if (game.backend.logLines.size() > 4096) forgetRecords();
        return {};
    }

    // The headless backend records every sound, buzz and log line for tests; a long run keeps none.
    void forgetRecords() {
        auto forget = [](auto& v) {
            v.clear();
            v.shrink_to_fit();
        };
        forget(game.backend.logLines);
        forget(game.backend.sounds);
        forget(game.backend.trackStarts);
        forget(game.backend.openedUrls);
        forget(game.backend.buzzes);
    }
};

}  // namespace

// What this build can judge: a sanitizer's own records (freed blocks in quarantine, allocation
// stacks) grow with the run, so resident memory is judged in the plain build only, and
// LeakSanitizer alone counts no heap.
#if defined(GLOWGRID_SOAK_LSAN)
constexpr bool kJudgesHeap = false, kJudgesResident = false;
#elif defined(__SANITIZE_ADDRESS__)
constexpr bool kJudgesHeap = true, kJudgesResident = false;
#else
constexpr bool kJudgesHeap = true, kJudgesResident = true;
#endif

int main(int argc, char** argv) {
#if !defined(__SANITIZE_ADDRESS__) && !defined(GLOWGRID_SOAK_LSAN)
    // glibc reads its tunables only at start: the run starts again with its per-thread cache off.
    if (!std::getenv("GLIBC_TUNABLES")) {
        ::setenv("GLIBC_TUNABLES", "glibc.malloc.tcache_count=0", 1);
        ::execv("/proc/self/exe", argv);
    }
#endif
    const long total = argc > 1 ? std::atol(argv[1]) : 1000000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 20240611u;
    const auto start = std::chrono::steady_clock::now();

    long baselineKiB = 0, peakKiB = 0;
    size_t heapFirst = 0, heapPeak = 0;
    {
        Soak soak(seed);
        // The first level: every scene built once, the level catalogue read, the allocator warm.
        while (soak.levelsOpened < 1 || soak.frames < total / 20)
            if (std::string fault = soak.act(); !fault.empty()) return fail(fault);
        baselineKiB = peakKiB = residentKiB();
        const size_t homesBefore = soak.homeHeap.size();
        while (soak.frames < total) {
            if (std::string fault = soak.act(); !fault.empty()) return fail(fault);
            peakKiB = std::max(peakKiB, residentKiB());
        }
        if (soak.homeHeap.size() < homesBefore + 2) return fail("the home screen was opened too seldom to compare");
        heapFirst = soak.homeHeap[homesBefore];
        heapPeak = *std::max_element(soak.homeHeap.begin() + static_cast<long>(homesBefore), soak.homeHeap.end());
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf(
            "soak: %ld frames in %.1f s; %ld taps, %ld presses, %ld scene changes, %ld levels opened, "
            "%ld solve attempts, %ld levels completed, %ld settled boards checked\n",
            soak.frames, seconds, soak.taps, soak.presses, soak.sceneChanges, soak.levelsOpened, soak.solved,
            soak.completed, soak.settledChecks);
        if (kJudgesHeap)
            std::printf(
                "soak: heap on the home screen %zu bytes the first time after the first level, at most %zu "
                "over %zu visits\n",
                heapFirst, heapPeak, soak.homeHeap.size() - homesBefore);
    }
    std::printf("soak: resident memory %ld KiB after the first level, at most %ld KiB after it, %ld KiB at the end\n",
                baselineKiB, peakKiB, residentKiB());
    if (kJudgesHeap && heapPeak > heapFirst + kHeapToleranceBytes) return fail("the heap grew after the first level");
    if (kJudgesResident && peakKiB - baselineKiB > kRssToleranceKiB)
        return fail("resident memory grew after the first level");
    return 0;
}
