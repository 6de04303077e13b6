// Play no one planned: any level, then any sequence of taps (routed as a finger's, or straight to a
// cable), presses that slip off, pauses, resumes, buttons, keys, frames and seconds on "GameScene". After
// every step the counts and the crossing rule hold; whenever the board stands still, so do the four
// promises of the power spread.

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/driver/HeadlessDriver.h"
#include "board/Bulb.h"
#include "board/Cable.h"
#include "board/LevelGenerator.h"
#include "content/Content.h"
#include "levels/LevelCatalogue.h"
#include "platform/Headless.h"
#include "platform/Ui.h"
#include "shell/KeyboardPlay.h"
#include "state/GameManager.h"
#include "state/Timer.h"
#include "tests/fuzz/BoardChecks.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

constexpr int kLevelsOffBoard[] = {0, -1, 51, 100, INT_MAX, INT_MIN};
constexpr const char* kButtons[] = {"PauseBtn", "ResumeBtn",          "HelpOkBtn",      "RestartBtn",
                                    "NextBtn",  "CompleteRestartBtn", "FailRestartBtn", "LevelsBtn",
                                    "HomeBtn",  "CompleteLevelsBtn",  "FailLevelsBtn"};
// The keys of keyboard play: each taps at most one cable (Space, Enter, the hint, undo and redo).
constexpr const char* kKeys[] = {"Left",   "Right", "Up", "Down", "Space", "Enter",  "Tab",         "Shift+Tab",
                                 "Escape", "P",     "H",  "Z",    "Y",     "Ctrl+Z", "Ctrl+Shift+Z"};
constexpr int kMaxSteps = 128;
constexpr int kMaxFrames = 600;  // a bound on one input's game time, 10 seconds, to keep runs quick

bool popupTakesTaps(const eng::Engine& engine) {
    for (auto* p : engine.componentsOfType<eng::PopupSlide>())
        if (p->blocksInput()) return true;
    return false;
}

bool focusOnStrandButton() {
    for (auto* k : eng::Engine::current().componentsOfType<KeyboardPlay>())
        if (checks::isStrandButton(k->focus())) return true;
    return false;
}

bool onScreen(eng::GameObject* obj) {
    const eng::Engine& e = eng::Engine::current();
    auto p = e.tapPoint(obj);
    return p && std::abs(p->x) <= e.canvasHalfWidth() && std::abs(p->y) <= eng::Engine::kCanvasHalfHeight;
}

bool crossingLaid(const LevelGenerator& board, const Cable& c) {
    for (eng::GameObject* o : board.cableList)
        if (o->getComponent<Cable>() != &c && o->getComponent<Cable>()->cableSize > 0 &&
            checks::crossing(c, *o->getComponent<Cable>()))
            return true;
    return false;
}

class Run {
public:
    driver::HeadlessDriver drive;
    eng::HeadlessGame& game = drive.game;
    int frames = 0;

    Run(int level) { drive.openLevel(level); }

    void runFrames(int n) {
        n = std::min(n, kMaxFrames - frames);
        if (n <= 0) return;
        frames += n;
        game.runFrames(n);
    }

    void checkStill() {
        checks::Settled s = checks::settle(drive);
        frames += 200;
        if (s == checks::Settled::Replaced) return;
        FUZZ_CHECK(s == checks::Settled::Still, "the board never stands still");
        if (LevelGenerator* b = drive.board()) {
            std::string fault = checks::settledFault(*b);
            FUZZ_CHECK(fault.empty(), fault);
            bool allLit = true;
            for (eng::GameObject* n : b->bulbList)
                allLit = allLit && (n->getComponent<Bulb>()->isBattery || n->getComponent<Bulb>()->isLightOn);
            eng::GameObject* done = game.engine.find("LevelCompletePopUp");
            FUZZ_CHECK(!allLit || (done && done->getComponent<eng::PopupSlide>()->isShown()),
                       "every bulb is lit and the level is not complete");
        }
    }

    // One step of play; the checks that hold whatever it was.
    void step(ByteReader& in) {
        if (game.engine.activeSceneName() != "GameScene") game.engine.loadSceneNow("GameScene");
        LevelGenerator* board = drive.board();
        FUZZ_CHECK(board, "the game scene has a board");
        const uint64_t serial = board->gameObject()->serial();
        const std::vector<int> before = checks::strands(*board);
        const int n = static_cast<int>(board->cableList.size());
        const bool paused = GameManager::isGamePaused;
        const bool blocked = popupTakesTaps(game.engine);
        size_t mayChange = 0;
        Cable* target = nullptr;
        bool mustChange = false;
        bool viaButton = false;  // the tap pressed undo, redo or Continue instead

        switch (in.below(11)) {
            case 0:  // a finger's tap on a cable, routed as the game routes it
                if (n == 0) break;
                target = board->cableList[in.below(n)]->getComponent<Cable>();
                if (auto at = game.tapPoint(target->gameObject()))
                    viaButton = checks::reachesStrandButton(game.engine, *at);
                if (bool reached = game.tap(target->gameObject()); reached) {
                    FUZZ_CHECK(!blocked, "a tap reached a cable past a shown popup");
                    mustChange = !paused && !crossingLaid(*board, *target);
                }
                mayChange = blocked || paused ? 0 : 1;
                break;
            case 1:  // a tap release straight to the cable, past any popup
                if (n == 0) break;
                target = board->cableList[in.below(n)]->getComponent<Cable>();
                game.sendTapRelease(target->gameObject());
                mustChange = !paused && !crossingLaid(*board, *target);
                mayChange = paused ? 0 : 1;
                break;
            case 2:
                runFrames(1 + static_cast<int>(in.below(16)));
                break;
            case 3:  // long enough for a popup to slide or a scene to change
                runFrames(30 * (1 + static_cast<int>(in.below(4))));
                break;
            case 4:
                GameManager::isGamePaused = !GameManager::isGamePaused;
                break;
            case 5:  // a button, if a finger can reach it: popups hide theirs above the screen
                if (eng::GameObject* b = game.engine.find(kButtons[in.below(std::size(kButtons))]); b && onScreen(b))
                    game.tap(b);
                break;
            case 6: {  // a tap anywhere on the screen
                float x = -7.0f + 14.0f * static_cast<float>(in.byte()) / 255.0f;
                float y = -5.0f + 10.0f * static_cast<float>(in.byte()) / 255.0f;
                viaButton = checks::reachesStrandButton(game.engine, game.engine.worldToCanvas({x, y}));
                game.tapAt({x, y});
                mayChange = blocked || paused ? 0 : 1;
                break;
            }
            case 7:
                checkStill();
                break;
            case 8:  // the clock a few seconds from its end, if it runs
                if (Timer::isTimerStarted)
                    Timer::totalSeconds = std::min(Timer::totalSeconds, 1 + static_cast<int>(in.below(4)));
                break;
            case 9: {  // a press on one cable released on another is no tap
                if (n < 2) break;
                auto from = game.tapPoint(board->cableList[in.below(n)]);
                auto to = game.tapPoint(board->cableList[in.below(n)]);
                if (!from || !to) break;
                bool same = game.engine.pick(*from) == game.engine.pick(*to);
                viaButton = same && checks::reachesStrandButton(game.engine, *from);
                game.engine.pointerDown(*from);
                game.engine.pointerUp(*to);
                mayChange = same && !blocked && !paused ? 1 : 0;
                break;
            }
            case 10: {
                const std::string_view key = kKeys[in.below(std::size(kKeys))];
                // Undo and redo step a cable back or forward, as the undo button does; on a popup,
                // Space, Enter and Escape press one of its buttons, Continue among them; Space and
                // Enter press the undo or redo button when Tab has put the focus there.
                const bool confirm = key == "Space" || key == "Enter";
                viaButton = key == "Z" || key == "Y" || key == "Ctrl+Z" || key == "Ctrl+Shift+Z" ||
                            (blocked && (confirm || key == "Escape")) || (confirm && focusOnStrandButton());
                game.key(std::string(key));
                mayChange = 1;
                break;
            }
        }

        board = drive.board();
        if (!board || board->gameObject()->serial() != serial) return;  // a new board: nothing to compare
        std::string fault = checks::countFault(*board);
        FUZZ_CHECK(fault.empty(), fault);
        fault = viaButton ? std::string() : checks::tapFault(*board, before, mayChange);
        FUZZ_CHECK(fault.empty(), fault);
        if (mustChange) {
            size_t i = static_cast<size_t>(target->no - 1);
            FUZZ_CHECK(checks::strands(*board)[i] != before[i],
                       "an allowed tap on cable " + std::to_string(target->no) + " was refused");
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteReader in(data, size);
    constexpr unsigned kLevels = levels::kLevelCount;
    unsigned pick = in.below(kLevels + std::size(kLevelsOffBoard));
    int level = pick < kLevels ? static_cast<int>(pick) + 1 : kLevelsOffBoard[pick - kLevels];
    Run run(level);
    run.game.backend.memory.set("isSoundOn", static_cast<int>(in.byte() & 1));
    for (int i = 0; i < kMaxSteps && !in.empty() && run.frames < kMaxFrames; ++i) run.step(in);
    run.checkStill();
    return 0;
}
