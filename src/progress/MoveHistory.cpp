#include "progress/MoveHistory.h"

#include "progress/BoardKeeper.h"
#include "board/Cable.h"
#include "platform/Engine.h"
#include "state/GameManager.h"
#include "state/PlayerSettings.h"
#include "board/LevelGenerator.h"
#include "progress/TapRecorder.h"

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

void MoveHistory::push(Steps& steps, const Step& s) {
    steps.push_back(s.cableNo);
    steps.push_back(s.from);
    steps.push_back(s.to);
}

MoveHistory::Step MoveHistory::last(const Steps& steps) {
    const size_t n = steps.size();
    return {steps[n - 3], steps[n - 2], steps[n - 1]};
}

void MoveHistory::pop(Steps& steps) { steps.erase(steps.end() - 3, steps.end()); }

void MoveHistory::record(int32_t cableNo, int32_t from, int32_t to) {
    push(done_, {cableNo, from, to});
    undone_.clear();
}

bool MoveHistory::mayStep() const { return !GameManager::isGamePaused && !(keeper && keeper->anyPopupShown()); }

bool MoveHistory::undo() {
    if (done_.empty() || !mayStep()) return false;
    const Step s = last(done_);
    if (!setStrands(s.cableNo, s.from, undoSound)) return false;
    pop(done_);
    push(undone_, s);
    return true;
}

bool MoveHistory::redo() {
    if (undone_.empty() || !mayStep()) return false;
    const Step s = last(undone_);
    if (!setStrands(s.cableNo, s.to, redoSound)) return false;
    pop(undone_);
    push(done_, s);
    return true;
}

bool MoveHistory::setStrands(int32_t cableNo, int32_t size, const eng::AudioClip* sound) {
    if (!board || cableNo < 1 || cableNo > static_cast<int32_t>(board->cableList.size())) return false;
    eng::GameObject* o = board->cableList[cableNo - 1];
    o->getComponent<Cable>()->cableSize = size;
    if (auto* recorder = o->getComponent<TapRecorder>()) recorder->resync();
    PlayerSettings::playEffect(sound);
    if (keeper) keeper->boardChanged();
    showButtons();
    return true;
}

void MoveHistory::showButtons() {
    enable(undoButton, canUndo());
    enable(redoButton, canRedo());
}
