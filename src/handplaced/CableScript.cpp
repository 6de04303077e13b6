/*
 * Turns taps into strand counts and retests on each update whether the cable carries power,
 * judging by its two end objects alone. An end's BulbScript supplies its light and strand count,
 * and itself reads cableSize and isPowerOn from the cables linked to it, so the two scripts feed
 * each other from update to update.
 */
#include "handplaced/CableScript.h"

#include "handplaced/BulbScript.h"
#include "levels/MoveRules.h"
#include "platform/Animator.h"
#include "state/GameManager.h"
#include "state/Timer.h"

namespace {
// A hand-placed board names its battery instead of flagging it.
bool isBattery(const eng::GameObject* node) { return node && node->name == "Battery"; }
const BulbScript* nodeOf(eng::GameObject* side) { return side ? side->getComponent<BulbScript>() : nullptr; }
bool satisfied(const BulbScript* n) { return n && n->currentConnections == n->maxConnections; }

// A battery is told by its object's name and needs no BulbScript: without one, lit and satisfied
// are simply false.
rules::End endOf(eng::GameObject* side) {
    const BulbScript* n = nodeOf(side);
    return {isBattery(side), n && n->isLightOn, satisfied(n)};
}

int32_t strandsOn(eng::GameObject* other) {
    const CableScript* c = other ? other->getComponent<CableScript>() : nullptr;
    return c ? c->cableSize : 0;
}
}  // namespace

void CableScript::update() {
    if (auto* anim = gameObject()->getComponent<eng::Animator>()) {
        anim->setInteger("cableSize", cableSize);
        anim->setBool("isPowerOn", isPowerOn);
    }
    isPowerOn = rules::carriesPower(cableSize, endOf(side1), endOf(side2));
}

void CableScript::onTapRelease() {
    // No pause check and no sound on a hand-placed board.
    if (GameManager::isTimeTrialMode && !Timer::isTimerStarted) Timer::startTimer();
    // A refused tap has still started the timer above. Null slots in OverCables count as 0 strands
    // and refuse nothing.
    if (rules::tapRefused(OverCables, strandsOn)) return;
    cableSize = rules::nextStrands(cableSize);
}

void CableScript::visitRefs(eng::RefVisitor& v) {
    v(side1);
    v(side2);
    v(OverCables);
}
