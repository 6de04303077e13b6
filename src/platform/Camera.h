#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

// An orthographic camera over the board's plane. `orthographicSize` is half the visible height.
class Camera : public Behaviour<Camera> {
public:
    float orthographicSize = 5.0f;
    Color background = Color::rgb(0x0b1020);

    float aspect() const;  // the screen's width over its height
    float halfWidth() const { return orthographicSize * aspect(); }
    Vec2 centre() const;

    static Camera* main();       // the first active camera on an object tagged "MainCamera"
    static Vec3 mainPosition();  // where the game's sounds are heard; the origin without a camera
};

}  // namespace eng
