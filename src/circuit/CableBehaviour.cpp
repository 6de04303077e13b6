// A cable's frame (the power rule) and its tap.

#include "Animator.h"
#include "Bulb.h"
#include "Cable.h"
#include "Camera.h"
#include "GameManager.h"
#include "Timer.h"

namespace {
const Bulb* nodeOf(eng::GameObject* side) { return side ? side->getComponent<Bulb>() : nullptr; }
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
    const Bulb* n1 = nodeOf(side1);
    const Bulb* n2 = nodeOf(side2);
    const bool laid = cableSize > 0;
    const bool both = n1 && n2;
    // Power comes straight from the battery to a satisfied end, or passes between two satisfied
    // ends of which one is lit. The rule sees only the two ends, never a whole path.
    isPowerOn = (both && n1->isBattery && n2->isSatisfied() && laid) ||
                (both && n2->isBattery && n1->isSatisfied() && laid) ||
                (both && n1->isLightOn && n2->isSatisfied() && n1->isSatisfied() && laid) ||
                (both && n2->isLightOn && n2->isSatisfied() && n1->isSatisfied() && laid);
}

void Cable::onTapRelease() {
    if (GameManager::isGamePaused) return;
    // The clock starts even for a tap that the crossing rule then refuses.
    if (GameManager::isTimeTrialMode && !Timer::isTimerStarted) Timer::startTimer();
    for (eng::GameObject* other : OverCables)
        if (other)
            if (const Cable* c = other->getComponent<Cable>(); c && c->cableSize > 0) return;
    cableSize = cableSize == 2 ? 0 : cableSize + 1;
    if (GameManager::isSoundOn() && cableSound) eng::playClipAtPoint(cableSound, eng::Camera::mainPosition());
}
