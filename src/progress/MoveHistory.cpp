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

void MoveHistory::push(Steps& steps, const model::Move& m) {
    for (int32_t v : {m.cable, m.before, m.after, m.mark}) steps.push_back(v);
}

model::Move MoveHistory::last(const Steps& steps) {
    const size_t n = steps.size();
    return {steps[n - 4], steps[n - 3], steps[n - 2], steps[n - 1]};
}

void MoveHistory::pop(Steps& steps) { steps.erase(steps.end() - 4, steps.end()); }

void MoveHistory::moved(const model::Move& m, MoveOrigin origin) {
    if (origin != MoveOrigin::Tap && origin != MoveOrigin::Hint) return;
    push(done_, m);
    undone_.clear();
}

bool MoveHistory::mayStep() const { return !GameManager::isGamePaused && !(keeper && keeper->anyPopupShown()); }

bool MoveHistory::undo() {
    if (done_.empty() || !mayStep()) return false;
    const model::Move m = last(done_);
    if (!step(m.reversed(), MoveOrigin::Undo, undoSound)) return false;
    pop(done_);
    push(undone_, m);
    return true;
}

bool MoveHistory::redo() {
    if (undone_.empty() || !mayStep()) return false;
    const model::Move m = last(undone_);
    if (!step(m, MoveOrigin::Redo, redoSound)) return false;
    pop(undone_);
    push(done_, m);
    return true;
}

bool MoveHistory::step(const model::Move& m, MoveOrigin origin, const eng::AudioClip* sound) {
    if (!board || !board->play(m, origin)) return false;
    PlayerSettings::playEffect(sound);
    showButtons();
    return true;
}

void MoveHistory::showButtons() {
    enable(undoButton, canUndo());
    enable(redoButton, canRedo());
}
