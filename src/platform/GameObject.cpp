/*
 * Places scene objects in a tree of parents and keeps their active state and components in step
 * with it. Transforms store only values relative to the parent, so a world position, turn or scale
 * is worked out on demand by walking up the parents. Changes to the tree, to an active flag or to
 * the components are reported to the engine through structureChanged. Outside the web build a
 * cached flag, refreshed down the subtree, tells whether an object is active; the web build walks
 * the parents instead.
 */
#include "platform/GameObject.h"

#include <string_view>

#include "platform/Engine.h"

namespace eng {

#ifdef __EMSCRIPTEN__
Component* GameObject::componentWithKey(const void* key) const {
    for (auto& c : components_)
        if (c->typeKey() == key) return c.get();
    return nullptr;
}
#endif

// ---- Transform ----

Affine Transform::localMatrix() const {
    return Affine::trs({localPosition.x, localPosition.y}, localRotation, {localScale.x, localScale.y});
}

Affine Transform::worldMatrix() const {
    Affine m = localMatrix();
    // Each parent's matrix goes on the left, so a point is transformed by the object first and by
    // the root last.
    for (GameObject* p = owner_->parent(); p; p = p->parent()) m = p->transform.localMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    GameObject* p = owner_->parent();
    if (!p) return localPosition;
    Vec2 xy = p->transform.worldMatrix().apply(localPosition.xy());
    // Depth only adds up: a parent's turn and scale leave z alone, which is why setPosition takes
    // the parent's z off by plain subtraction.
    return {xy.x, xy.y, p->transform.position().z + localPosition.z};
}

void Transform::setPosition(Vec3 world) {
    GameObject* p = owner_->parent();
    if (!p) {
        localPosition = world;
        return;
    }
    Vec2 xy = p->transform.worldMatrix().inverse().apply(world.xy());
    localPosition = {xy.x, xy.y, world.z - p->transform.position().z};
}

float Transform::rotation() const {
    float r = localRotation;
    for (GameObject* p = owner_->parent(); p; p = p->parent()) r += p->transform.localRotation;
    return r;
}

void Transform::setRotation(float worldDegrees) {
    GameObject* p = owner_->parent();
    localRotation = worldDegrees - (p ? p->transform.rotation() : 0.0f);
}

Vec2 Transform::lossyScale() const {
    Vec2 s{localScale.x, localScale.y};
    for (GameObject* p = owner_->parent(); p; p = p->parent()) {
        s.x *= p->transform.localScale.x;
        s.y *= p->transform.localScale.y;
    }
    return s;
}

// ---- GameObject ----

GameObject::GameObject(Engine& engine, std::string&& objectName, uint64_t serialNo)
    : name(std::move(objectName)), engine_(&engine), serial_(serialNo) {}

GameObject::~GameObject() = default;

#ifdef __EMSCRIPTEN__
bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}
#else
void GameObject::refreshLive() {
    const bool live = active_ && (!parent_ || parent_->live_);
    if (live == live_) return;  // its children already follow it
    live_ = live;
    for (auto* c : children_) c->refreshLive();
}
#endif

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    engine_->structureChanged();
    refreshLive();
    // Must follow refreshLive, since outside the web build activeInHierarchy reads the flag it
    // sets. Under an inactive parent the object stays inactive and the engine is not told of an
    // activation.
    if (active && activeInHierarchy()) engine_->activated(this);
}

GameObject* GameObject::findChild(const char* wanted) const {
    const std::string_view childName = wanted;
    for (auto* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

// The local values are kept, so the object moves in the world: local x 2 under an unturned,
// unscaled parent at x 5 shows at 7, and at 2 once the parent is null.
void GameObject::setParent(GameObject* parent) {
    if (parent_ == parent) return;
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    engine_->structureChanged();
    if (parent_) {
#ifdef GLOWGRID_RECYCLED_BLOCKS
        // Room for a few at once: most parents hold a handful, and grow no further.
        if (parent_->children_.capacity() == 0) parent_->children_.reserve(4);
#endif
        // Passed as a named pointer: every list of objects then grows through one copy of the code.
        GameObject* self = this;
        parent_->children_.push_back(self);
    }
    refreshLive();
}

void GameObject::attach(Component* owned) {
#ifdef GLOWGRID_RECYCLED_BLOCKS
    if (components_.capacity() == 0) components_.reserve(4);  // a piece has one to four
#endif
    components_.emplace_back(owned);
    owned->gameObject_ = this;
    engine_->structureChanged();
    steps_ |= owned->steps_;
    engine_->componentAttached(owned);
    // Added at run time to a live object: its creation callback runs at once.
    if (activeInHierarchy()) engine_->activated(this);
}

}  // namespace eng
