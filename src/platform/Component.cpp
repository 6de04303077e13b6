/*
 * Hands timed work to the current engine, with this component as its owner.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace eng {

Component::~Component() = default;

// Needs an owning object: a new or copied component's gameObject_ starts null.
Transform& Component::transform() const { return gameObject_->transform; }

void Component::invokeRepeating(Callback<void()> fn, double delay, double interval) {
    Engine::current().invokeRepeating(this, std::move(fn), delay, interval);
}

void Component::startRoutine(Routine routine) { Engine::current().startRoutine(this, std::move(routine)); }

}  // namespace eng
