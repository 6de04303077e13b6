#include "progress/TapRecorder.h"

#include "progress/BoardKeeper.h"
#include "board/Cable.h"
#include "state/GameManager.h"

void TapRecorder::visitRefs(eng::RefVisitor& v) { v(keeper); }

void TapRecorder::resync() {
    if (const Cable* c = gameObject()->getComponent<Cable>()) seen_ = c->cableSize;
}

void TapRecorder::onTapRelease() {
    // As with the clock, a tap that the crossing rule refuses still starts the time in play.
    if (keeper && !GameManager::isGamePaused) keeper->boardTapped();
    notice();
}

void TapRecorder::notice() {
    Cable* c = gameObject()->getComponent<Cable>();
    if (!c || c->cableSize == seen_) return;
    const int32_t from = seen_;
    seen_ = c->cableSize;
    if (keeper) keeper->cableTapped(c->no, from, seen_);
}
