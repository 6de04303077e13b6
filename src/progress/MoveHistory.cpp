#include "progress/MoveHistory.h"

#include "progress/BoardKeeper.h"
#include "board/Cable.h"
#include "platform/Camera.h"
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

void MoveHistory::record(int32_t cableNo, int32_t from, int32_t to) {
    done_.push_back({cableNo, from, to});
    undone_.clear();
}

bool MoveHistory::mayStep() const { return !GameManager::isGamePaused && !(keeper && keeper->anyPopupShown()); }

bool MoveHistory::undo() {
    if (done_.empty() || !mayStep()) return false;
    Step s = done_.back();
    if (!setStrands(s.cableNo, s.from, undoSound)) return false;
    done_.pop_back();
    undone_.push_back(s);
    return true;
}

bool MoveHistory::redo() {
    if (undone_.empty() || !mayStep()) return false;
    Step s = undone_.back();
    if (!setStrands(s.cableNo, s.to, redoSound)) return false;
    undone_.pop_back();
    done_.push_back(s);
    return true;
}

bool MoveHistory::setStrands(int32_t cableNo, int32_t size, const eng::AudioClip* sound) {
    if (!board || cableNo < 1 || cableNo > static_cast<int32_t>(board->cableList.size())) return false;
    eng::GameObject* o = board->cableList[cableNo - 1];
    o->getComponent<Cable>()->cableSize = size;
    if (auto* recorder = o->getComponent<TapRecorder>()) recorder->resync();
    if (PlayerSettings::areEffectsHeard() && sound) eng::playClipAtPoint(sound, eng::Camera::mainPosition());
    if (keeper) keeper->boardChanged();
    showButtons();
    return true;
}

void MoveHistory::showButtons() {
    enable(undoButton, canUndo());
    enable(redoButton, canRedo());
}
