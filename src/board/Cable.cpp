// A cable's frame (the power rule) and its tap.

#include "board/Cable.h"

#include <optional>

#include "board/LevelGenerator.h"
#include "platform/Animator.h"
#include "platform/Services.h"
#include "state/GameManager.h"
#include "state/PlayerSettings.h"
#include "state/Timer.h"

namespace {
constexpr int kTapBuzzMs = 12;  // a tick under the finger, not a rattle

// A cable's look watches this number: each rise starts a flash.
void flash(eng::GameObject* cable) {
    if (auto* anim = cable->getComponent<eng::Animator>()) anim->setInteger("blocked", anim->getInteger("blocked") + 1);
}

int32_t strandsOn(eng::GameObject* other) {
    const Cable* c = other ? other->getComponent<Cable>() : nullptr;
    return c ? c->cableSize : 0;
}
}  // namespace

void Cable::update() {
    // The parameters show last frame's power: they are set before the rule runs again.
    if (auto* anim = gameObject()->getComponent<eng::Animator>()) {
        anim->setInteger("cableSize", cableSize);
        anim->setBool("isPowerOn", isPowerOn);
    }
    updateCableState();
}

void Cable::updateCableState() {
    if (!board || !board->state().hasCable(no)) return;
    model::BoardState& state = board->state();
    state.powerCable(no - 1);
    cableSize = state.strands[no - 1];
    isPowerOn = state.powered[no - 1] != 0;
}

void Cable::onTapRelease() {
    if (GameManager::isGamePaused) return;
    // The clock starts even for a tap that the crossing rule then refuses.
    if (GameManager::isTimeTrialMode && !Timer::isTimerStarted) Timer::startTimer();
    if (!board) return;
    board->tapReached();
    const std::optional<model::Move> move = board->state().tap(no);
    if (!move) {
        // Silent and unseen, as the rules of play have it, unless the player asked to be shown.
        if (PlayerSettings::isOn(PlayerSettings::Switch::RefusedCue)) answerRefusal();
        return;
    }
    board->play(*move, MoveOrigin::Tap);
    playTapEffects();
}

bool Cable::onHold() {
    if (GameManager::isGamePaused || !board) return false;
    const std::optional<model::Move> move = board->state().mark(no);
    if (!move || !board->play(*move, MoveOrigin::Tap)) return false;
    PlayerSettings::playEffect(cableSound);
    return true;
}

bool Cable::isMarked() const { return board && board->state().hasCable(no) && board->state().marks[no - 1] != 0; }

void Cable::playTapEffects() {
    PlayerSettings::playEffect(cableSound);
    if (GameManager::isVibrationOn()) eng::vibrate(kTapBuzzMs);
}

void Cable::answerRefusal() {
    // The tapped cable and every laid cable in its way flash, and a soft sound says no.
    flash(gameObject());
    for (eng::GameObject* other : OverCables)
        if (strandsOn(other) > 0) flash(other);
    PlayerSettings::playEffect(blockedSound);
}

void Cable::visitRefs(eng::RefVisitor& v) {
    v(side1);
    v(side2);
    v(OverCables);
}
