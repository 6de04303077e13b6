#include "shell/ScaleRepositionSeript.h"

#include <cassert>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Ui.h"

namespace {
constexpr float kReferenceAspect = 1.5f;
}

void ScaleRepositionSeript::onCreate() {
    waiting_ = eng::Engine::current().isUpright() && gameObject()->getComponent<eng::UprightPlacement>();
    if (!waiting_) fit();
}

void ScaleRepositionSeript::onScreenShape() {
    if (!waiting_ || eng::Engine::current().isUpright()) return;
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
