#include "content/Looks.h"

#include <algorithm>
#include <cmath>

#include "board/Bulb.h"
#include "board/Cable.h"
#include "content/Palette.h"
#include "platform/Animator.h"
#include "platform/Engine.h"

namespace content {

namespace {
constexpr float kHalfLength = 5.909f;  // a cable's half length in its own space (1.3 units at scale 0.11)

float approach(float v, float target, float rate) {
    float dt = static_cast<float>(eng::Engine::current().deltaTime());
    return v < target ? std::min(target, v + rate * dt) : std::max(target, v - rate * dt);
}
}  // namespace

void CableLook::update() {
    auto* anim = gameObject()->getComponent<eng::Animator>();
    const Cable* cable = gameObject()->getComponent<Cable>();
    if (!anim || !cable) return;
    int strands = anim->getInteger("cableSize");
    bool powered = anim->getBool("isPowerOn");

    if (powered && light_ == 0) {
        // The light runs from the end it came from: the battery, or an end that is already lit.
        auto lit = [](eng::GameObject* n) {
            const Bulb* b = n ? n->getComponent<Bulb>() : nullptr;
            return b && (b->isBattery || b->isLightOn);
        };
        fromEnd1_ = lit(cable->side1) || !lit(cable->side2);
    }
    light_ = powered ? approach(light_, 1.0f, 5.0f) : 0.0f;

    if (guide) guide->color.a = strands == 0 ? palette::kGuide.a : 0.0f;
    eng::Color wire = powered ? palette::kPowerCore : palette::kCopper;
    if (strandA) {
        strandA->color = wire;
        strandA->color.a = strands >= 1 ? 1.0f : 0.0f;
        strandA->gameObject()->transform.localPosition.y = strands == 2 ? 0.1f : 0.0f;
    }
    if (strandB) {
        strandB->color = wire;
        strandB->color.a = strands == 2 ? 1.0f : 0.0f;
    }
    int hints = anim->getInteger("hint");
    if (hints != hintsSeen_) {
        hintsSeen_ = hints;
        flash_ = 1.0f;
    }
    flash_ = approach(flash_, 0.0f, 1.1f);
    if (glow) {
        eng::Transform& t = glow->gameObject()->transform;
        if (flash_ > 0) {
            // A hinted cable blinks a cool light along its whole length for a moment.
            float blink = 0.5f + 0.5f * std::cos(flash_ * 6 * 3.14159265f);
            glow->color = lerp(palette::kPowerGlow, palette::kHint, blink);
            glow->color.a = 0.75f * flash_;
            t.localScale.x = 1.0f;
            t.localPosition.x = kHalfLength;
        } else {
            glow->color = palette::kPowerGlow;
            glow->color.a = powered ? palette::kPowerGlow.a : 0.0f;
            t.localScale.x = light_;
            t.localPosition.x = fromEnd1_ ? kHalfLength * light_ : 2 * kHalfLength - kHalfLength * light_;
        }
    }
}

void CableLook::visitRefs(eng::RefVisitor& v) {
    v(guide);
    v(strandA);
    v(strandB);
    v(glow);
}

void BulbLook::onCreate() {
    if (count) countPlace_ = count->gameObject()->transform.localPosition.xy();
}

void BulbLook::update() {
    auto* anim = gameObject()->getComponent<eng::Animator>();
    bool on = anim && anim->getBool("isOn");
    if (glass) glass->sprite = on ? "bulb_lit" : "bulb_dark";
    halo_ = approach(halo_, on ? 1.0f : 0.0f, 4.0f);
    if (halo) halo->color.a = halo_;
    eng::Color ink = on ? palette::kInk : palette::kText;
    if (number) number->color = ink;
    // The count sits beside the glass, on the board: warm when lit, quiet when dark.
    if (count) {
        count->color = on ? palette::kAccent : palette::kTextDim;
        const eng::Camera* cam = eng::Camera::main();
        eng::Vec2 at = eng::turned(countPlace_, cam ? cam->roll : 0.0f);
        count->gameObject()->transform.localPosition.x = at.x;
        count->gameObject()->transform.localPosition.y = at.y;
    }
}

void BulbLook::visitRefs(eng::RefVisitor& v) {
    v(glass);
    v(halo);
    v(number);
    v(count);
}

void CameraFit::onCreate() {
    sidewaysY_ = transform().localPosition.y;
    fit();
}

void CameraFit::fit() {
    auto* cam = gameObject()->getComponent<eng::Camera>();
    if (!cam) return;
    float aspect = cam->aspect();
    if (eng::Engine::current().isUpright()) {
        cam->roll = uprightRoll;
        cam->orthographicSize = std::max(uprightHalfHeight, uprightHalfWidth / aspect);
        transform().localPosition.x = uprightCentre.x;
        transform().localPosition.y = uprightCentre.y;
        return;
    }
    cam->roll = 0;
    transform().localPosition.y = sidewaysY_;
    cam->orthographicSize = std::max(contentHalfHeight, contentHalfWidth / aspect);
    float wide = std::clamp((aspect - 1.5f) / 0.5f, 0.0f, 1.0f);
    transform().localPosition.x = wideShiftX * wide;
}

}  // namespace content
