/*
 * Each frame the cable shows its strand count and last frame's power, then works out its power
 * anew from its two end nodes; a tap changes the count. BulbScript reads both values back, so
 * light can take several updates to spread from the battery along the board.
 */
#include "CableScript.h"

#include "Animator.h"
#include "BulbScript.h"
#include "GameManager.h"
#include "Timer.h"

namespace {
// A hand-placed board names its battery instead of flagging it.
bool isBattery(const eng::GameObject* node) { return node && node->name == "Battery"; }
const BulbScript* nodeOf(eng::GameObject* side) { return side ? side->getComponent<BulbScript>() : nullptr; }
bool satisfied(const BulbScript* n) { return n && n->currentConnections == n->maxConnections; }
}  // namespace

void CableScript::update() {
    if (auto* anim = gameObject()->getComponent<eng::Animator>()) {
        anim->setInteger("cableSize", cableSize);
        anim->setBool("isPowerOn", isPowerOn);
    }
    const BulbScript* n1 = nodeOf(side1);
    const BulbScript* n2 = nodeOf(side2);
    const bool laid = cableSize > 0;
    const bool both = n1 && n2;
    // The battery end needs no matching count, but between two bulbs both counts must match.
    isPowerOn = (isBattery(side1) && satisfied(n2) && laid) || (isBattery(side2) && satisfied(n1) && laid) ||
                (both && n1->isLightOn && satisfied(n2) && satisfied(n1) && laid) ||
                (both && n2->isLightOn && satisfied(n2) && satisfied(n1) && laid);
}

void CableScript::onTapRelease() {
    // No pause check and no sound on a hand-placed board.
    if (GameManager::isTimeTrialMode && !Timer::isTimerStarted) Timer::startTimer();
    // One laid crossing cable is enough to refuse the tap, and the count stays as it was.
    for (eng::GameObject* other : OverCables)
        if (other)
            if (const CableScript* c = other->getComponent<CableScript>(); c && c->cableSize > 0) return;
    // Taps cycle the strands through 0, 1, 2 and back to 0.
    cableSize = cableSize == 2 ? 0 : cableSize + 1;
}

void CableScript::visitRefs(eng::RefVisitor& v) {
    v(side1);
    v(side2);
    v(OverCables);
}
