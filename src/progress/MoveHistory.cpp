/*
 * Keeps two stacks of moves and carries a move from one to the other as the player steps back and
 * forth. A tap or hint goes onto the done stack and empties the undone one; undo and redo share
 * one path that changes the stacks only after the board has accepted the move.
 */
#include "progress/MoveHistory.h"

#include "progress/BoardKeeper.h"
#include "platform/Engine.h"
#include "state/GameManager.h"
#include "state/PlayerSettings.h"
#include "board/LevelGenerator.h"

namespace {
// A button that has nothing to do is drawn so and takes no press.
void enable(eng::UIButton* b, bool on) {
    if (!b) return;
    b->interactable = on;
    b->visual = on ? eng::UIButton::Visual::Normal : eng::UIButton::Visual::Disabled;
}
}  // namespace

MoveHistory* MoveHistory::inScene() {
    eng::GameObject* o = eng::Engine::hasCurrent() ? eng::find(BoardKeeper::kObjectName) : nullptr;
    return o ? o->getComponent<MoveHistory>() : nullptr;
}

void MoveHistory::visitRefs(eng::RefVisitor& v) {
    v(board);
    v(keeper);
    v(undoButton);
    v(redoButton);
}

void MoveHistory::onCreate() {
    if (board) board->listen(this);
    showButtons();
}

// The order of the five numbers must match the one in which last() rebuilds the move.
void MoveHistory::push(Steps& steps, const model::Move& m) {
    for (int32_t v : {m.cable, m.before, m.after, m.mark, m.markBefore}) steps.push_back(v);
}

// Needs at least one whole move in the list; travel() checks for empty first.
model::Move MoveHistory::last(const Steps& steps) {
    const size_t n = steps.size();
    return {steps[n - 5], steps[n - 4], steps[n - 3], steps[n - 2], steps[n - 1]};
}

void MoveHistory::pop(Steps& steps) { steps.erase(steps.end() - 5, steps.end()); }

void MoveHistory::moved(const model::Move& m, MoveOrigin origin) {
    // Steps made by undo and redo are left out, since travel() moves their entries itself;
    // recording them would also clear the redo list.
    if (origin != MoveOrigin::Tap && origin != MoveOrigin::Hint) return;
    push(done_, m);
    undone_.clear();
}

bool MoveHistory::mayStep() const { return !GameManager::isGamePaused && !(keeper && keeper->anyPopupShown()); }

bool MoveHistory::undo() { return travel(done_, undone_, MoveOrigin::Undo, undoSound); }

bool MoveHistory::redo() { return travel(undone_, done_, MoveOrigin::Redo, redoSound); }

bool MoveHistory::travel(Steps& from, Steps& to, MoveOrigin origin, const eng::AudioClip* sound) {
    if (from.empty() || !mayStep() || !board) return false;
    const model::Move m = last(from);
    if (!board->play(origin == MoveOrigin::Undo ? m.reversed() : m, origin)) return false;
    PlayerSettings::playEffect(sound);
    showButtons();
    pop(from);
    push(to, m);
    return true;
}

void MoveHistory::showButtons() {
    enable(undoButton, canUndo());
    enable(redoButton, canRedo());
}
