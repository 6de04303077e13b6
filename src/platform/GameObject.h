#pragma once
// Scene objects: a name, a tag, an active flag, children, a transform and components.

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

class Engine;

// Position, turn about the board's normal and scale, relative to the parent.
class Transform {
public:
    Vec3 localPosition{};
    float localRotation = 0;  // degrees, counter-clockwise as seen on screen
    Vec3 localScale{1, 1, 1};

    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    // Turns the object about its own axis normal to the board.
    void rotateSelf(float degrees) { localRotation += degrees; }
    Affine localMatrix() const;
    Affine worldMatrix() const;
    Vec2 lossyScale() const;

private:
    friend class GameObject;
    GameObject* owner_;
};

class GameObject {
public:
    std::string name;
    std::string tag = "Untagged";
    Transform transform{*this};

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();
    // Scene pieces come and go by the hundred with every scene: their blocks are used again.
#ifdef GLOWGRID_RECYCLED_BLOCKS
    static void* operator new(std::size_t bytes) { return recycler::take(bytes); }
    static void operator delete(void* block, std::size_t bytes) { recycler::give(block, bytes); }
#endif

    bool activeSelf() const { return active_; }
    // Active here and in every parent. The desktop keeps it as a flag, set again by setActive and
    // setParent, so the many per-frame checks walk no parents; the web build walks them, in fewer bytes.
#ifdef __EMSCRIPTEN__
    bool activeInHierarchy() const;
#else
    bool activeInHierarchy() const { return live_; }
#endif
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    const recycler::Vector<GameObject*>& children() const { return children_; }
    GameObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    GameObject* findChild(const char* childName) const;  // direct children, exact name
    GameObject* findChild(const std::string& childName) const { return findChild(childName.c_str()); }
    void setParent(GameObject* parent);

    template <typename T, typename... Args>
    T* addComponent(Args&&... args) {
        // Handed over bare and owned inside attach: no smart pointer is built and dropped per call.
        T* raw = std::make_unique<T>(std::forward<Args>(args)...).release();
        attach(raw);
        return raw;
    }
    // The component of exactly type T (component types are final in practice: found by their key).
    template <typename T>
    T* getComponent() const {
        return static_cast<T*>(componentWithKey(T::staticTypeKey()));
    }
    // The first component of that type key, or none. The web build keeps one loop for every type
    // looked up, where bytes count; the desktop inlines it into each caller, where frames do.
#ifdef __EMSCRIPTEN__
    Component* componentWithKey(const void* key) const;
#else
    Component* componentWithKey(const void* key) const {
        for (auto& c : components_)
            if (c->typeKey() == key) return c.get();
        return nullptr;
    }
#endif
    template <typename T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    const recycler::Vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool isBeingRemoved() const { return removed_; }
    uint64_t serial() const { return serial_; }  // creation order

private:
    friend class Engine;
    GameObject(Engine& engine, std::string&& objectName, uint64_t serialNo);
    void attach(Component* owned);  // takes ownership
    // Its own flag and its parents': set again down the subtree whenever either changes.
#ifdef __EMSCRIPTEN__
    void refreshLive() {}
#else
    void refreshLive();
#endif

    Engine* engine_;
    uint64_t serial_;
    bool active_ = true;
    bool removed_ = false;
    bool destroyHeard_ = false;  // its components have had their onDestroy
    bool kept_ = false;  // survives scene loads
    unsigned char steps_ = 0;  // the frame callbacks any of its components takes
#ifndef __EMSCRIPTEN__
    bool live_ = true;  // active here and in every parent
#endif
    GameObject* parent_ = nullptr;
    recycler::Vector<GameObject*> children_;
    recycler::Vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
