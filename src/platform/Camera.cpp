/*
 * Looks the main camera up afresh on each call, keeping no pointer between calls.
 */
#include "platform/Camera.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace eng {

float Camera::aspect() const { return Engine::current().backend().aspect(); }

Vec2 Camera::centre() const { return transform().position().xy(); }

Camera* Camera::main() {
    // The first match in the engine's order wins; one being removed is passed over even while
    // active.
    for (auto* c : Engine::current().cameras())
        if (c->gameObject()->tag == "MainCamera" && c->gameObject()->activeInHierarchy() &&
            !c->gameObject()->isBeingRemoved())
            return c;
    return nullptr;
}

Vec3 Camera::mainPosition() {
    Camera* c = main();
    return c ? c->transform().position() : Vec3{};
}

}  // namespace eng
