/*
 * On each update a bulb adds up the strands of the cables linked to its four sides and is lit if
 * one of them has power. CableScript reads that count and light back through its ends, so power
 * spreads along a board over successive updates.
 */
#include "handplaced/BulbScript.h"

#include <string>

#include "handplaced/CableScript.h"
#include "platform/Animator.h"

namespace {
const CableScript* cableOn(eng::GameObject* side) { return side ? side->getComponent<CableScript>() : nullptr; }
}  // namespace

void BulbScript::update() {
    // The animator gets isLightOn before it is worked out again below, so the picture trails the
    // state by one update.
    if (auto* anim = gameObject()->getComponent<eng::Animator>()) anim->setBool("isOn", isLightOn);
    int32_t sum = 0;
    bool powered = false;
    for (eng::GameObject* side : {topSide, downSide, leftSide, rightSide})
        if (const CableScript* c = cableOn(side)) {
            sum += c->cableSize;
            powered = powered || c->isPowerOn;
        }
    currentConnections = sum;
    if (maxConnLbl) maxConnLbl->text = std::to_string(maxConnections);
    if (curConnLbl) curConnLbl->text = std::to_string(currentConnections);
    isLightOn = powered;
}

void BulbScript::visitRefs(eng::RefVisitor& v) {
    v(topSide);
    v(downSide);
    v(leftSide);
    v(rightSide);
    v(maxConnLbl);
    v(curConnLbl);
}
