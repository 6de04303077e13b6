#pragma once
// The base of everything that sits on a scene object and reacts to the engine's callbacks.

#include <array>
#include <concepts>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/Callback.h"
#include "platform/Recycler.h"
#include "platform/Routine.h"

namespace eng {

class GameObject;
class Component;
class Transform;
struct KeyPress;

// Walks the object and component references a component holds, so that a clone's references
// into its template can be pointed at the clone's own parts.
class RefVisitor {
public:
    virtual ~RefVisitor() = default;
    virtual void visitObject(GameObject*& ref) = 0;
    virtual void visitComponent(Component*& ref) = 0;

    void operator()(GameObject*& ref) { visitObject(ref); }
    template <std::derived_from<Component> T>
    void operator()(T*& ref) {
        Component* c = ref;
        visitComponent(c);
        ref = static_cast<T*>(c);
    }
    template <typename T, size_t N>
    void operator()(std::array<T*, N>& refs) {
        for (auto& r : refs) (*this)(r);
    }
    template <typename T>
    void operator()(std::vector<T*>& refs) {
        for (auto& r : refs) (*this)(r);
    }
};

class Component {
public:
    bool enabled = true;  // a disabled component gets no frame or fixed-step callbacks

    Component() = default;
    // A copy belongs to no object yet.
    Component(const Component& o) : enabled(o.enabled), typeKey_(o.typeKey_), steps_(o.steps_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();
    // Scene pieces come and go by the hundred with every scene: their blocks are used again.
#ifdef GLOWGRID_RECYCLED_BLOCKS
    static void* operator new(std::size_t bytes) { return recycler::take(bytes); }
    static void operator delete(void* block, std::size_t bytes) { recycler::give(block, bytes); }
#endif

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;

    // Engine callbacks; all optional.
    virtual void onCreate() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onTapRelease() {}
    // A press held kHoldSeconds, or a right click: true when the object took it, and then the
    // finger's release is no tap.
    virtual bool onHold() { return false; }
    // The object leaves: removed, its scene replaced, or the program closing. Whatever it refers to
    // still stands at that moment.
    virtual void onDestroy() {}
    // The program goes to the background, where it may be closed without another word.
    virtual void onApplicationPause() {}
    // The screen changed shape (a window resized, a phone turned); the UI's placements follow it already.
    virtual void onScreenShape() {}
    // A key press; true when this component took it, and no other sees it.
    virtual bool onKey(const KeyPress&) { return false; }

    // Deep-copy support: every component type clones itself and lists its references. The copy is
    // handed back bare, for its object to own at once (GameObject::attach): no smart pointer per type.
    virtual Component* clone() const = 0;
    virtual void visitRefs(RefVisitor&) {}

    // Game time: first call after `delay`, then every `interval` seconds, while this object lives.
    void invokeRepeating(Callback<void()> fn, double delay, double interval);
    // Runs the routine at once up to its first wait; it goes on from there on game time.
    void startRoutine(Routine routine);

    bool isCreated() const { return created_; }
    // One address per concrete component type: lookups by type compare it instead of casting.
    const void* typeKey() const { return typeKey_; }

    // Which of the per-frame callbacks a type gives a body: the engine calls no empty ones.
    enum Step : unsigned char { kUpdates = 1, kFixedUpdates = 2 };
    bool takes(Step s) const { return (steps_ & s) != 0; }

protected:
    Component(const void* typeKey, unsigned char steps) : typeKey_(typeKey), steps_(steps) {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    const void* typeKey_ = nullptr;
    unsigned char steps_ = kUpdates | kFixedUpdates;  // a type of unknown make is called for both
    bool created_ = false;
};

// Gives a component type its clone() (a member-wise copy, references fixed up afterwards) and its
// type key.
template <typename Derived>
class Behaviour : public Component {
public:
    static const void* staticTypeKey() {
        static const char key = 0;
        return &key;
    }
    Behaviour() : Component(staticTypeKey(), steps()) {}
    Behaviour(const Behaviour& o) : Component(o) {}
    Component* clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this)).release();
    }

private:
    // A callback no class down to Derived overrides still names Component's own empty body.
    static constexpr unsigned char steps() {
        using Plain = void (Component::*)();
        return (std::is_same_v<decltype(&Derived::update), Plain> ? 0 : kUpdates) |
               (std::is_same_v<decltype(&Derived::fixedUpdate), Plain> ? 0 : kFixedUpdates);
    }
};

// Components of one type, read as that type. They are kept as plain components, so that every such
// list shares one list type and its code.
template <typename T>
class ComponentList {
public:
    class Iterator {
    public:
        explicit Iterator(Component* const* at) : at_(at) {}
        T* operator*() const { return static_cast<T*>(*at_); }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return at_ != o.at_; }

    private:
        Component* const* at_;
    };
    Iterator begin() const { return Iterator(items.data()); }
    Iterator end() const { return Iterator(items.data() + items.size()); }
    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    T* operator[](size_t i) const { return static_cast<T*>(items[i]); }

    std::vector<Component*> items;
};

}  // namespace eng
