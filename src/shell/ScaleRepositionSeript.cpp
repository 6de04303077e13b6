#include "shell/ScaleRepositionSeript.h"

#include <cassert>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Ui.h"

namespace {
constexpr float kReferenceAspect = 1.5f;
}

namespace {
// Whether the object stands in a place of its own on this screen rather than its fitted one.
bool standsApart(const eng::GameObject* o) {
    auto* place = o->getComponent<eng::UprightPlacement>();
    return place && place->standsApart(eng::Engine::current().form());
}
}  // namespace

void ScaleRepositionSeript::onCreate() {
    waiting_ = standsApart(gameObject());
    if (!waiting_) fit();
}

void ScaleRepositionSeript::onScreenShape() {
    if (!waiting_ || standsApart(gameObject())) return;
    waiting_ = false;
    fit();
}

void ScaleRepositionSeript::fit() {
    eng::Camera* camera = eng::Camera::main();
    assert(camera && "a scene with fitted objects has a main camera");
    if (!camera) return;
    scaleFactor = camera->aspect() / kReferenceAspect;
    if (isXScalable) transform().localScale.x *= scaleFactor;
    if (isRepositionable) {
        // About the world's origin, not the parent's, so the screen's layout stretches as one.
        eng::Vec3 p = transform().position();
        p.x *= scaleFactor;
        transform().setPosition(p);
    }
}
