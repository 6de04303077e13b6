#include "circuit/HintGiver.h"

#include <optional>
#include <string>

#include "board/Cable.h"
#include "board/LevelGenerator.h"
#include "endless/PlayedBoard.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "solver/Tutor.h"
#include "state/GameManager.h"
#include "state/Timer.h"

HintGiver::HintGiver(const HintGiver& o) : Behaviour(o), countLbl(o.countLbl), board(o.board), reasonLbl(o.reasonLbl) {}

HintGiver::HintGiver() = default;
// Defined here because unique_ptr needs the complete Solver type to destroy it, and the header
// just declares that class.
HintGiver::~HintGiver() = default;

void HintGiver::onCreate() { showCount(); }

void HintGiver::visitRefs(eng::RefVisitor& v) {
    v(countLbl);
    v(board);
    v(reasonLbl);
}

void HintGiver::update() {
    if (reasonLeft_ <= 0) return;
    reasonLeft_ -= eng::Engine::current().deltaTime();
    if (reasonLeft_ <= 0 && reasonLbl) reasonLbl->text.clear();
}

solver::Puzzle HintGiver::puzzleOf(const LevelGenerator& board) { return board.boardValue(); }

void HintGiver::giveHint() {
    if (!board || board->cableList.empty() || GameManager::isGamePaused) return;
    if (!tutor_ && !eng::Engine::current().backend().laterPartsReady()) {
        // A browser that has never fetched the hints' part of the game, and has no connection now.
        if (reasonLbl) {
            reasonLbl->text = "Hints need a connection the first time";
            reasonLeft_ = kReasonSeconds;
        }
        return;
    }
    tapHint();
}

// A function of its own, never folded into the press: the web build's later part begins here.
[[gnu::noinline]] void HintGiver::tapHint() {
    if (!tutor_) tutor_ = std::make_unique<solver::Tutor>(puzzleOf(*board));
    // The built-in levels keep the cable their hint has always tapped.
    const solver::Advice advice = tutor_->advise(board->state().strands, !PlayedBoard::isPuzzle());
    const int tap = advice.tap;
    if (tap <= 0 || tap > static_cast<int>(board->cableList.size())) return;  // solved, or nothing to say
    // A hint is a tap like any other: it starts the clock, and the crossing rule may refuse it.
    if (GameManager::isTimeTrialMode && !Timer::isTimerStarted) Timer::startTimer();
    const std::optional<model::Move> move = board->state().tap(tap);
    if (!move || !board->play(*move, MoveOrigin::Hint)) return;
    eng::GameObject* cable = board->cableList[tap - 1];
    cable->getComponent<Cable>()->playTapEffects();
    // A piece's look flashes when this number changes: the cable, and what the reason rests on.
    auto flash = [](eng::GameObject* o) {
        if (auto* anim = o->getComponent<eng::Animator>()) anim->setInteger("hint", anim->getInteger("hint") + 1);
    };
    flash(cable);
    for (int node : advice.pieces)
        if (node >= 0 && node < static_cast<int>(board->bulbList.size())) flash(board->bulbList[node]);
    if (reasonLbl) {
        reasonLbl->text = advice.text;
        reasonLeft_ = kReasonSeconds;
    }
    ++hintsUsed_;
    showCount();
}

void HintGiver::showCount() {
    if (!countLbl) return;
    // Read as a count of what was used, not of what is left.
    countLbl->text.assign("Hints used: ").append(std::to_string(hintsUsed_));
}
