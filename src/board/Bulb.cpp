// A node's frame: count the strands that reach it, show its number and count, light from a
// powered cable. The battery only leaves the set of bulbs the completion watcher looks at.

#include "board/Bulb.h"

#include <string>

#include "model/BoardState.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Ui.h"
#include "state/GameManager.h"
#include "state/PlayerSettings.h"

void Bulb::update() {
    // The parameter shows last frame's state: it is set before this frame's recount.
    if (auto* anim = gameObject()->getComponent<eng::Animator>()) anim->setBool("isOn", isLightOn);
    if (!isBattery) {
        setCurrentConnections();
        updateBulbState();
        return;
    }
    if (gameObject()->tag == "bulb") gameObject()->tag = "Untagged";
}

void Bulb::setCurrentConnections() {
    if (boardState) {
        boardState->countNode(node);
        currentConnections = boardState->counts[node];
    }
    if (maxConnLbl) maxConnLbl->text = std::to_string(maxConnections);
    if (curConnLbl) curConnLbl->text = std::to_string(currentConnections);
}

void Bulb::updateBulbState() {
    if (boardState) boardState->lightNode(node);
    const bool powered = boardState && boardState->lit[node];
    auto* tween = gameObject()->getComponent<eng::ColorTween>();
    if (powered) {
        isLightOn = true;
        if (!isPlayed && lightSound && PlayerSettings::areEffectsHeard()) {
            eng::playClipAtPoint(lightSound, eng::Camera::mainPosition());
            if (tween) tween->enabled = true;
            isPlayed = true;
        }
        return;
    }
    if (tween) tween->enabled = false;
    if (auto* sprite = gameObject()->getComponent<eng::SpriteRenderer>()) sprite->color = eng::Color::white();
    isLightOn = false;
    isPlayed = false;
}

// The references a cloned node re-points at its own parts.
void Bulb::visitRefs(eng::RefVisitor& v) {
    v(topSide);
    v(downSide);
    v(leftSide);
    v(rightSide);
    v(maxConnLbl);
    v(curConnLbl);
}
