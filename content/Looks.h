#pragma once
// Authored looks: small components that turn the pieces' animation parameters into what is drawn,
// as an animation controller would. They only read the game's state; they never change it.

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/Ui.h"

class Cable;
class LevelGenerator;

namespace content {

// A cable: a faint dotted guide with no strand, one or two copper lines, and light that runs from
// the powered end to the other when power arrives.
class CableLook : public eng::Behaviour<CableLook> {
public:
    eng::SpriteRenderer* guide = nullptr;
    eng::SpriteRenderer* strandA = nullptr;
    eng::SpriteRenderer* strandB = nullptr;
    eng::SpriteRenderer* glow = nullptr;  // grows from the powered end as the light spreads
    eng::WorldText* mark = nullptr;       // a small cross at its middle: marked as having no strands

    void update() override;
    void visitRefs(eng::RefVisitor& v) override;

private:
    float light_ = 0;    // how far the light has run along the cable, 0 to 1
    bool fromEnd1_ = true;
    int hintsSeen_ = 0;  // a new hint on this cable starts a flash
    float flash_ = 0;
    int blocksSeen_ = 0;  // a refused tap across this cable starts a flash of its own
    float blockFlash_ = 0;
};

// A bulb: dark glass or lit glass with a halo, labels in white or dark ink; a count over the
// bulb's number on a warning diamond; a full bulb not lit yet in a bright ring of its own. In high contrast a lit bulb is white in a white ring and a
// dark one dim grey without it.
class BulbLook : public eng::Behaviour<BulbLook> {
public:
    eng::SpriteRenderer* glass = nullptr;
    eng::SpriteRenderer* halo = nullptr;
    eng::SpriteRenderer* ring = nullptr;   // high contrast's mark of a lit bulb
    eng::SpriteRenderer* fullRing = nullptr;  // a bulb with its number of strands that is not lit yet
    eng::SpriteRenderer* badge = nullptr;  // under the count when it is over the number
    eng::WorldText* number = nullptr;
    eng::WorldText* count = nullptr;

    void onCreate() override;
    void update() override;
    void visitRefs(eng::RefVisitor& v) override;

private:
    float halo_ = 0;
    eng::Vec2 countPlace_{};  // beside the glass as the screen shows it, however the camera turns
    eng::Color ringColor_{};  // high contrast's ring, as authored
    int hintsSeen_ = 0;       // the hint's flashes asked for, and the one now fading
    float flash_ = 0;
};

// The side panel's clock. Relaxed play keeps no time: its place shows how many bulbs are lit.
class ClockLook : public eng::Behaviour<ClockLook> {
public:
    eng::UIText* timeLabel = nullptr;
    eng::UIText* caption = nullptr;
    LevelGenerator* board = nullptr;

    void update() override;
    void visitRefs(eng::RefVisitor& v) override;

private:
    bool relaxedShown_ = false;
};

// Keeps the whole board and the side panel in view on any screen shape: a narrow screen sees more
// height, and the side panel follows its width; a wide one shows the board and the panel as at
// 3:2, centred together. An upright screen has a view of its own, which may turn the world a
// quarter round, and so may a near-square one.
class CameraFit : public eng::Behaviour<CameraFit> {
public:
    float contentHalfWidth = 7.9f;   // the board's frame and the side panel, with a margin
    float contentHalfHeight = 5.2f;
    eng::GameObject* panel = nullptr;  // the side panel, standing `panelX` right of the middle at 3:2
    float panelX = 6.0f;

    float uprightRoll = 0;         // the world's turn on an upright screen
    eng::Vec2 uprightCentre{};     // where the camera looks there
    float uprightHalfWidth = 4.8f;   // what must show across an upright screen, in world units
    float uprightHalfHeight = 5.2f;  // and along it, leaving room for the UI above and below

    bool squareView = false;  // a near-square screen's view of its own, else the sideways one
    eng::Vec2 squareCentre{};
    float squareHalfWidth = 0;
    float squareHalfHeight = 5.2f;

    void onCreate() override;
    void update() override { fit(); }
    void onScreenShape() override { fit(); }
    void visitRefs(eng::RefVisitor& v) override { v(panel); }

private:
    void fit();
    float sidewaysY_ = 0;
};

}  // namespace content
