#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

// An orthographic camera over the board's plane. `orthographicSize` is half the visible height.
class Camera : public Behaviour<Camera> {
public:
    float orthographicSize = 5.0f;
    // The world shows turned this many degrees clockwise on the screen: 90 stands a wide board
    // upright on a tall screen. The UI canvas never turns.
    float roll = 0;
    Color background = Color::rgb(0x0b1020);

    float aspect() const;  // the screen's width over its height
    float halfWidth() const { return orthographicSize * aspect(); }
    Vec2 centre() const;
    // A world point as the screen shows it, in world units from the camera's centre (y up), and back.
    Vec2 worldToView(Vec2 world) const { return turned(world - centre(), -roll); }
    Vec2 viewToWorld(Vec2 view) const { return centre() + turned(view, roll); }

    static Camera* main();       // the first active camera on an object tagged "MainCamera"
    static Vec3 mainPosition();  // where the game's sounds are heard; the origin without a camera
};

}  // namespace eng
