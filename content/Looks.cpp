#include "content/Looks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/Bulb.h"
#include "board/Cable.h"
#include "board/LevelGenerator.h"
#include "content/Palette.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "state/GameManager.h"
#include "state/PlayerSettings.h"
#include "state/Timer.h"

namespace content {

namespace {
constexpr float kHalfLength = 5.909f;  // a cable's half length in its own space (1.3 units at scale 0.11)
constexpr float kBlockFade = 1.6f;      // a refused tap's flash lasts 1 / 1.6 s
constexpr float kBlockHeld = 1.0f - 0.4f * kBlockFade;  // what is left of it after 0.4 s
// A board unit is about 37.5 points on a phone held either way: text of 0.38 units is 14 points.
constexpr float kPhoneSmallestText = 0.38f;

float approach(float v, float target, float rate) {
    float dt = static_cast<float>(eng::Engine::current().deltaTime());
    return v < target ? std::min(target, v + rate * dt) : std::max(target, v - rate * dt);
}

bool still() { return eng::Engine::current().reducedMotion; }
bool highContrast() { return PlayerSettings::isOnThisFrame(PlayerSettings::Switch::HighContrast); }

// A flash that fades over its time; it blinks unless the screen is to stay still.
float blink(float flash, int times) {
    return still() ? 1.0f : 0.5f + 0.5f * std::cos(flash * static_cast<float>(times) * 2 * 3.14159265f);
}
}  // namespace

void CableLook::update() {
    auto* anim = gameObject()->getComponent<eng::Animator>();
    const Cable* cable = gameObject()->getComponent<Cable>();
    if (!anim || !cable) return;
    int strands = anim->getInteger("cableSize");
    bool powered = anim->getBool("isPowerOn");
    if (mark) {
        mark->color.a = cable->isMarked() ? 1.0f : 0.0f;
        // The cross stands as the numbers do, whichever way its cable runs: its own turn undoes the
        // cable's, its scale the cable's stretch, and it shrinks with the cells no further than a
        // phone reads.
        const eng::Transform& t = transform();
        const bool across = std::abs(t.localRotation) > 45;  // laid down the board, not along it
        const float along = std::max(1e-3f, std::abs(t.localScale.x)), side = std::max(1e-3f, std::abs(t.localScale.y));
        const float k = std::max(side, kPhoneSmallestText / mark->size);
        eng::Transform& m = mark->gameObject()->transform;
        m.localRotation = -t.localRotation;
        m.localScale.x = k / (across ? side : along);
        m.localScale.y = k / (across ? along : side);
    }

    if (powered && light_ == 0) {
        // The light runs from the end it came from: the battery, or an end that is already lit.
        auto lit = [](eng::GameObject* n) {
            const Bulb* b = n ? n->getComponent<Bulb>() : nullptr;
            return b && (b->isBattery || b->isLightOn);
        };
        fromEnd1_ = lit(cable->side1) || !lit(cable->side2);
    }
    // On a still screen the light is all along the cable at once.
    light_ = !powered ? 0.0f : still() ? 1.0f : approach(light_, 1.0f, 5.0f);

    // High contrast: laid wires grey, powered ones white and thicker; the guide of an unlaid cable
    // stays dotted. Strands are always told by their number of lines.
    const bool contrast = highContrast();
    if (guide) {
        guide->color = contrast ? palette::kContrastDark : palette::kGuide;
        guide->color.a = strands == 0 ? (contrast ? 1.0f : palette::kGuide.a) : 0.0f;
    }
    eng::Color wire = powered ? (contrast ? palette::kContrastLit : palette::kPowerCore)
                              : (contrast ? palette::kContrastWire : palette::kCopper);
    const float thickness = contrast && powered ? 0.15f : 0.085f;
    for (eng::SpriteRenderer* strand : {strandA, strandB}) {
        if (!strand) continue;
        strand->color = wire;
        strand->color.a = strands >= (strand == strandA ? 1 : 2) ? 1.0f : 0.0f;
        strand->size.y = thickness;
    }
    if (strandA) strandA->gameObject()->transform.localPosition.y = strands == 2 ? 0.1f : 0.0f;
    int hints = anim->getInteger("hint");
    if (hints != hintsSeen_) {
        hintsSeen_ = hints;
        flash_ = 1.0f;
    }
    flash_ = approach(flash_, 0.0f, 1.1f);
    int blocks = anim->getInteger("blocked");
    if (blocks != blocksSeen_) {
        blocksSeen_ = blocks;
        blockFlash_ = 1.0f;
    }
    blockFlash_ = approach(blockFlash_, 0.0f, kBlockFade);
    if (glow) {
        eng::Transform& t = glow->gameObject()->transform;
        if (blockFlash_ > 0 || flash_ > 0) {
            // A hinted cable blinks a cool light along its whole length for a moment; a laid cable
            // in the way of a refused tap, a warm red one, quicker.
            const bool blocked = blockFlash_ > 0;
            const float f = blocked ? blockFlash_ : flash_;
            glow->color =
                lerp(palette::kPowerGlow, blocked ? palette::kBlocked : palette::kHint, blink(f, blocked ? 2 : 3));
            // A refused tap's flash holds its full strength for its first 0.4 s, bright on the dark
            // board in any colour or none, then fades.
            glow->color.a = blocked ? 0.85f * std::min(1.0f, f / kBlockHeld) : 0.8f * f;
            t.localScale.x = 1.0f;
            t.localPosition.x = kHalfLength;
        } else {
            glow->color = palette::kPowerGlow;
            glow->color.a = powered && !contrast ? palette::kPowerGlow.a : 0.0f;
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
    v(mark);
}

void BulbLook::onCreate() {
    if (count) countPlace_ = count->gameObject()->transform.localPosition.xy();
    if (ring) ringColor_ = ring->color;
}

void BulbLook::update() {
    auto* anim = gameObject()->getComponent<eng::Animator>();
    bool on = anim && anim->getBool("isOn");
    const bool contrast = highContrast();
    if (glass) {
        glass->sprite = on ? "bulb_lit" : "bulb_dark";
        // The colour tween of a lit bulb sets the glass's colour itself; high contrast only dims the dark one.
        if (contrast && !on) glass->color = palette::kContrastDark;
    }
    halo_ = !on ? (still() ? 0.0f : approach(halo_, 0.0f, 4.0f)) : still() ? 0.8f : approach(halo_, 0.8f, 4.0f);
    if (halo) halo->color.a = contrast ? 0.0f : halo_;
    // A piece a hint's reason rests on wears the hint's cool ring for a moment.
    const int hints = anim ? anim->getInteger("hint") : 0;
    if (hints != hintsSeen_) {
        hintsSeen_ = hints;
        flash_ = 1.0f;
    }
    flash_ = approach(flash_, 0.0f, 0.7f);
    if (ring) {
        ring->color = flash_ > 0 ? palette::kHint : ringColor_;
        ring->color.a = flash_ > 0 ? flash_ : contrast && on ? 1.0f : 0.0f;
    }
    eng::Color ink = on ? palette::kInk : palette::kText;
    if (number) number->color = contrast ? (on ? palette::kBlack : palette::kContrastLit) : ink;
    // The count sits beside the glass, on the board: warm when lit, quiet when dark; over the number,
    // dark ink on a warning diamond, whatever the bulb's light.
    const Bulb* bulb = gameObject()->getComponent<Bulb>();
    const bool over = bulb && !bulb->isBattery && bulb->currentConnections > bulb->maxConnections;
    // Full and still dark: a bright ring around the glass, wider than high contrast's ring of a lit
    // bulb, so it reads apart from a bulb that needs more in any colour or none.
    const bool full = bulb && !bulb->isBattery && !on && bulb->currentConnections == bulb->maxConnections;
    if (fullRing) {
        fullRing->color = contrast ? palette::kContrastLit : palette::kAccent;
        fullRing->color.a = full ? 1.0f : 0.0f;
    }
    if (badge) {
        // In high contrast every count sits on a dark square, so it reads over the ring of a lit
        // bulb; an over-full one turns to a white diamond.
        badge->color = over ? (contrast ? palette::kContrastLit : palette::kWarning) : palette::kBackground;
        badge->color.a = over || contrast ? 1.0f : 0.0f;
        badge->gameObject()->transform.localRotation = over ? 45.0f : 0.0f;
    }
    // On a board of smaller cells the numbers shrink no further than a phone reads (14 points); a
    // count grown so moves out into its cell's corner, clear of the glass.
    const float cellScale = std::max(0.01f, gameObject()->transform.localScale.x);
    auto readable = [cellScale](eng::WorldText* text, eng::SpriteRenderer* under = nullptr) {
        const float keep = text ? std::max(1.0f, kPhoneSmallestText / (text->size * cellScale)) : 1.0f;
        for (eng::Component* c : {static_cast<eng::Component*>(text), static_cast<eng::Component*>(under)})
            if (c) c->gameObject()->transform.localScale = {keep, keep, 1};
        return keep;
    };
    readable(number);
    const float grown = readable(count, badge) - 1;
    const eng::Vec2 place =
        count ? eng::Vec2{countPlace_.x + grown * 0.3f * count->size, countPlace_.y - grown * 0.36f * count->size}
              : countPlace_;
    // Beside the glass as the screen shows it, however the camera turns; the badge goes with it.
    const eng::Camera* cam = eng::Camera::main();
    const eng::Vec2 at = eng::turned(place, cam ? cam->roll : 0.0f);
    if (badge) {
        badge->gameObject()->transform.localPosition.x = at.x;
        badge->gameObject()->transform.localPosition.y = at.y;
    }
    if (count) {
        eng::Color plain = on ? palette::kAccent : palette::kTextDim;
        if (contrast) plain = palette::kContrastLit;
        count->color = over ? palette::kBlack : plain;
        count->gameObject()->transform.localPosition.x = at.x;
        count->gameObject()->transform.localPosition.y = at.y;
    }
}

void ClockLook::update() {
    const bool timed = GameManager::isTimeTrialMode;
    if (caption) caption->text = timed ? "time left" : "bulbs lit";
    if (!timeLabel) return;
    if (timed) {
        // Back from relaxed play the clock shows its time again at once, not at its next tick.
        if (relaxedShown_) timeLabel->text = Timer::format(Timer::totalSeconds);
        relaxedShown_ = false;
        return;
    }
    int lit = 0, bulbs = 0;
    if (board)
        for (const eng::GameObject* o : board->bulbList)
            if (const Bulb* b = o ? o->getComponent<Bulb>() : nullptr; b && !b->isBattery) {
                ++bulbs;
                lit += b->isLightOn ? 1 : 0;
            }
    timeLabel->text.assign(std::to_string(lit)).append("/").append(std::to_string(bulbs));
    relaxedShown_ = true;
}

void ClockLook::visitRefs(eng::RefVisitor& v) {
    v(timeLabel);
    v(caption);
    v(board);
}

void BulbLook::visitRefs(eng::RefVisitor& v) {
    v(glass);
    v(halo);
    v(ring);
    v(fullRing);
    v(badge);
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
    const float aspect = cam->aspect();
    const eng::ScreenForm form = eng::Engine::current().form();
    auto view = [&](float roll, eng::Vec2 centre, float halfWidth, float halfHeight) {
        cam->roll = roll;
        cam->orthographicSize = std::max(halfHeight, halfWidth / aspect);
        transform().localPosition.x = centre.x;
        transform().localPosition.y = centre.y;
    };
    if (form == eng::ScreenForm::Upright) return view(uprightRoll, uprightCentre, uprightHalfWidth, uprightHalfHeight);
    if (form == eng::ScreenForm::Square && squareView)
        return view(0, squareCentre, squareHalfWidth, squareHalfHeight);
    view(0, {0, sidewaysY_}, contentHalfWidth, contentHalfHeight);
    // Narrower than 3:2 the panel follows the screen's edge; wider, it keeps its place by the board.
    if (panel) panel->transform.localPosition.x = panelX * std::min(1.0f, aspect / 1.5f);
}

}  // namespace content
