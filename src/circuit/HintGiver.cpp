#include "circuit/HintGiver.h"

#include <optional>
#include <string>

#include "board/Cable.h"
#include "board/LevelGenerator.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "solver/Solver.h"
#include "state/GameManager.h"
#include "state/Timer.h"

HintGiver::HintGiver(const HintGiver& o) : Behaviour(o), countLbl(o.countLbl), board(o.board) {}

HintGiver::HintGiver() = default;
HintGiver::~HintGiver() = default;

void HintGiver::onCreate() { showCount(); }

void HintGiver::visitRefs(eng::RefVisitor& v) {
    v(countLbl);
    v(board);
}

solver::Puzzle HintGiver::puzzleOf(const LevelGenerator& board) { return board.boardValue(); }

void HintGiver::giveHint() {
    if (!board || board->cableList.empty() || GameManager::isGamePaused) return;
    if (!solver_) solver_ = std::make_unique<solver::Solver>(puzzleOf(*board));
    const solver::Hint h = solver_->hint(board->state().strands);
    if (h.tap <= 0 || h.tap > static_cast<int>(board->cableList.size())) return;  // solved, or nothing to say
    // A hint is a tap like any other: it starts the clock, and the crossing rule may refuse it.
    if (GameManager::isTimeTrialMode && !Timer::isTimerStarted) Timer::startTimer();
    const std::optional<model::Move> move = board->state().tap(h.tap);
    if (!move || !board->play(*move, MoveOrigin::Hint)) return;
    eng::GameObject* cable = board->cableList[h.tap - 1];
    cable->getComponent<Cable>()->playTapEffects();
    // The cable's look flashes when this number changes.
    if (auto* anim = cable->getComponent<eng::Animator>()) anim->setInteger("hint", anim->getInteger("hint") + 1);
    ++hintsUsed_;
    showCount();
}

void HintGiver::showCount() {
    if (!countLbl) return;
    // Read as a count of what was used, not of what is left.
    countLbl->text.assign("Hints used: ").append(std::to_string(hintsUsed_));
}
