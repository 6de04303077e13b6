#include "platform/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string_view>

#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/Services.h"
#include "platform/Ui.h"

namespace eng {

namespace {
Engine* g_current = nullptr;
constexpr double kEpsilon = 1e-9;  // game time is a sum of frame steps; absorb its rounding

// Drops the components of removed objects from one of the engine's lists of a kind.
void dropRemoved(std::vector<Component*>& list) {
    std::erase_if(list, [](const Component* c) { return c->gameObject()->isBeingRemoved(); });
}
}  // namespace

// What a copy's parts were copied from, for pointing its references at its own parts.
// Parts are kept by address, so objects and components share one list type and one search.
struct CloneMaps {
    using Copies = std::vector<std::pair<const void*, void*>>;
    Copies objects;
    Copies components;
};

Engine::Engine(Backend& backend) : backend_(&backend) {
    assert(!g_current && "one engine at a time");
    g_current = this;
}

Engine::~Engine() {
    close();
    for (auto* t : tracks_)
        if (t->playing_) backend_->stopTrack(t->trackId_);
    scheduled_.clear();
    objects_.clear();
    g_current = nullptr;
}

Engine& Engine::current() {
    assert(g_current);
    return *g_current;
}

bool Engine::hasCurrent() { return g_current != nullptr; }

// ---- scenes ----

void Engine::registerScene(const char* name, SceneBuilder builder) {
    for (auto& [known, old] : builders_)
        if (known == name) {
            old = std::move(builder);
            return;
        }
    builders_.emplace_back(name, std::move(builder));
}

const Engine::SceneBuilder* Engine::builderOf(const std::string& name) const {
    for (auto& [known, builder] : builders_)
        if (known == name) return &builder;
    return nullptr;
}

// Just notes the request; the switch happens at the end of the frame, after callbacks are done. A
// second request before then replaces the first.
void Engine::loadScene(const std::string& name) {
    pendingScene_ = name;
    hasPendingScene_ = true;
}

// Frees the old scene's objects during the call, so it must not be called from a callback running
// on one of them; loadScene is for that.
void Engine::loadSceneNow(const std::string& name) {
    switchScene(name);
    syncTracks();
}

void Engine::switchScene(const std::string& name) {
    const SceneBuilder* builder = builderOf(name);
    if (!builder) {
        std::string said = "no scene named ";
        warn(said.append(name));
        return;
    }
    removeAll(true);
    followScreen();  // the new scene's creation sees the screen's shape as it is

    sceneName_ = name;
    size_t first = objects_.size();
    building_ = true;
    (*builder)(*this);
    building_ = false;
    size_t last = objects_.size();
    // Creation runs object by object in scene order, once the whole scene stands.
    for (size_t i = first; i < last && i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (!o->removed_ && o->activeInHierarchy()) runCreation(o);
    }
    // Placed once every creation callback has had its say over where things stand sideways.
    placeRootsForScreen(first);
}

void Engine::close() { removeAll(false); }

void Engine::removeAll(bool exceptKept) {
    for (auto& o : objects_)
        if (!exceptKept || !o->kept_) o->removed_ = true;
    structureChanged();
    cancelScheduledOfRemoved();
    anyRemoved_ = true;
    flushRemovals();
}

void Engine::applicationPause() { callLiveComponents(&Component::onApplicationPause); }

// ---- objects ----

// Names come as written at the call, mostly literals: the object's string is made here, once.
GameObject* Engine::createObject(const char* name, GameObject* parent) { return makeObject(name, parent); }

GameObject* Engine::makeObject(std::string name, GameObject* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), nextSerial_++)));
    GameObject* o = objects_.back().get();
    structureChanged();
    if (parent) o->setParent(parent);
    return o;
}

void Engine::componentAttached(Component* c) {
    const void* key = c->typeKey();
    if (key == MusicTrack::staticTypeKey()) tracks_.items.push_back(c);
    if (key == BoxHitArea::staticTypeKey()) hitAreas_.items.push_back(c);
    if (key == Camera::staticTypeKey()) cameras_.items.push_back(c);
}

void Engine::runCreation(GameObject* obj) {
    // Walks by index because onCreate may add components, which then get their turn here, and
    // stops if a component destroys the object.
    for (size_t k = 0; k < obj->components_.size() && !obj->removed_; ++k) {
        Component* c = obj->components_[k].get();
        if (c->created_) continue;
        // Set before the call, so a nested pass over the same object does not create this
        // component twice.
        c->created_ = true;
        c->onCreate();
    }
}

void Engine::activated(GameObject* obj) {
    // Scene building and cloning run creation themselves once everything stands, so activation
    // does nothing until then.
    if (building_ || cloning_ > 0 || obj->removed_) return;
    runCreation(obj);
    // The object comes before its children, and inactive children are left out along with what is
    // below them.
    for (size_t i = 0; i < obj->children_.size(); ++i) {
        GameObject* ch = obj->children_[i];
        if (ch->active_) activated(ch);
    }
}

// Each template part beside its copy, in the order copied: a template has a handful of parts, so a
// plain list is searched quicker than a tree is built, and its code is a fraction.
namespace {

void* copyOf(const CloneMaps::Copies& copies, const void* part) {
    for (auto& [src, dst] : copies)
        if (src == part) return dst;
    return nullptr;
}

class Remap : public RefVisitor {
public:
    explicit Remap(const CloneMaps& m) : maps_(m) {}
    void visitObject(GameObject*& ref) override {
        if (void* copy = copyOf(maps_.objects, ref)) ref = static_cast<GameObject*>(copy);
    }
    void visitComponent(Component*& ref) override {
        if (void* copy = copyOf(maps_.components, ref)) ref = static_cast<Component*>(copy);
    }

private:
    const CloneMaps& maps_;
};

}  // namespace

GameObject* Engine::cloneTree(const GameObject* src, GameObject* parent, CloneMaps& maps) {
    GameObject* dst = makeObject(src->name, parent);
    dst->tag = src->tag;
    dst->active_ = src->active_;
    structureChanged();
    dst->refreshLive();
    dst->transform.localPosition = src->transform.localPosition;
    dst->transform.localRotation = src->transform.localRotation;
    dst->transform.localScale = src->transform.localScale;
    maps.objects.emplace_back(src, dst);
    dst->components_.reserve(src->components_.size());
    dst->children_.reserve(src->children_.size());
    for (auto& c : src->components_) {
        Component* copy = c->clone();
        maps.components.emplace_back(c.get(), copy);
        dst->attach(copy);
    }
    for (auto* ch : src->children_) cloneTree(ch, dst, maps);
    return dst;
}

GameObject* Engine::instantiate(const GameObject* tmpl, Vec3 position, float rotation) {
    // One pair of maps serves every copy: a board of cables would otherwise grow them afresh each time.
    if (!cloneMaps_) cloneMaps_ = std::make_unique<CloneMaps>();
    CloneMaps& maps = *cloneMaps_;
    maps.objects.clear();
    maps.components.clear();
    ++cloning_;
    GameObject* root = cloneTree(tmpl, nullptr, maps);
    root->active_ = true;  // templates are kept inactive; their copies are live
    structureChanged();
    root->refreshLive();
    root->transform.localPosition = position;
    root->transform.localRotation = rotation;
    Remap remap(maps);
    for (auto& [src, dst] : maps.components) static_cast<Component*>(dst)->visitRefs(remap);
    --cloning_;
    activated(root);
    if (!building_) placeForScreen(root);
    return root;
}

void Engine::destroy(GameObject* obj) {
    if (!obj || obj->removed_) return;
    obj->removed_ = true;
    structureChanged();
    cancelScheduled(obj);
    anyRemoved_ = true;
    for (auto* ch : obj->children_) destroy(ch);
}

void Engine::dontDestroyOnLoad(GameObject* obj) {
    // Marks the object and the children it has at this moment.
    obj->kept_ = true;
    for (auto* ch : obj->children_) dontDestroyOnLoad(ch);
}

GameObject* Engine::find(const char* wanted) const {
    const std::string_view name = wanted;
    for (auto& o : objects_)
        if (!o->removed_ && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Engine::findIncludingInactive(const char* wanted) const {
    const std::string_view name = wanted;
    for (auto& o : objects_)
        if (!o->removed_ && o->name == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::findWithTag(const char* wanted) const {
    const std::string_view tag = wanted;
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (GameObject* g = o.get(); !g->removed_ && g->tag == tag && g->activeInHierarchy()) out.push_back(g);
    return out;
}

void Engine::tellRemoved() {
    // By index: an object made or removed by an onDestroy is seen in the same pass.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (!o->removed_ || o->destroyHeard_) continue;
        o->destroyHeard_ = true;
        for (size_t k = 0; k < o->components_.size(); ++k)
            if (Component* c = o->components_[k].get(); c->created_) c->onDestroy();
    }
}

void Engine::flushRemovals() {
    if (!anyRemoved_) return;
    tellRemoved();
    anyRemoved_ = false;
    for (auto* t : tracks_)
        if (t->gameObject()->removed_ && t->playing_) {
            backend_->stopTrack(t->trackId_);
            t->playing_ = false;
        }
    dropRemoved(tracks_.items);
    dropRemoved(hitAreas_.items);
    dropRemoved(cameras_.items);
    if (textFocus_ && textFocus_->gameObject()->removed_) focusText(nullptr);
    std::erase_if(scheduled_, [](const std::unique_ptr<Scheduled>& s) { return s->dead; });
    for (auto& o : objects_)
        if (o->removed_ && o->parent_ && !o->parent_->removed_) std::erase(o->parent_->children_, o.get());
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->removed_; });
    structureChanged();
}

// ---- time ----

void Engine::frame(double dt) {
    followScreen();
    ++frames_;
    time_ += dt;
    deltaTime_ = dt;
    checkHold();

    int steps = 0;
    while (fixedTime_ + kFixedStep <= time_ + kEpsilon) {
        if (++steps > kMaxFixedStepsPerFrame) {
            fixedTime_ = time_;  // after a long stall, drop the backlog rather than spiral
            break;
        }
        fixedTime_ += kFixedStep;
        ++fixedSteps_;
        callLiveComponents(&Component::fixedUpdate, Component::kFixedUpdates);
    }
    callLiveComponents(&Component::update, Component::kUpdates);

    runScheduled();
    flushRemovals();
    if (hasPendingScene_) {
        hasPendingScene_ = false;
        switchScene(pendingScene_);
    }
    syncTracks();
}

void Engine::callLiveComponents(void (Component::*callback)(), Component::Step only) {
    // Objects made during the pass wait for the next one; removed ones are skipped at once.
    size_t n = objects_.size();
    for (size_t i = 0; i < n; ++i) {
        GameObject* o = objects_[i].get();
        if ((only != 0 && !(o->steps_ & only)) || o->removed_ || !o->activeInHierarchy()) continue;
        for (size_t k = 0; k < o->components_.size() && !o->removed_; ++k) {
            Component* c = o->components_[k].get();
            if (c->created_ && c->enabled && (only == 0 || c->takes(only))) (c->*callback)();
        }
    }
}

// ---- scheduling ----

void Engine::invokeRepeating(Component* owner, Callback<void()> fn, double delay, double interval) {
    auto s = std::make_unique<Scheduled>();
    s->owner = owner;
    s->due = time_ + delay;
    s->interval = interval;
    s->fn = std::move(fn);
    s->seq = nextSeq_++;
    scheduled_.push_back(std::move(s));
}

void Engine::startRoutine(Component* owner, Routine routine) {
    if (!routine.valid()) return;
    // The first stretch runs here, inside the caller; a routine that finishes in it needs no entry
    // in the list.
    double wait = routine.resume();
    if (routine.done()) return;
    auto s = std::make_unique<Scheduled>();
    s->owner = owner;
    s->due = time_ + wait;
    s->interval = -1;
    s->routine = std::move(routine);
    s->seq = nextSeq_++;
    // The first stretch may have destroyed its own owner, and cancelScheduled could not find an
    // entry that was not yet listed.
    if (owner->gameObject() && owner->gameObject()->removed_) s->dead = true;
    scheduled_.push_back(std::move(s));
}

bool Engine::hasScheduled(const Component* owner) const {
    return std::any_of(scheduled_.begin(), scheduled_.end(),
                       [owner](const std::unique_ptr<Scheduled>& s) { return !s->dead && s->owner == owner; });
}

// Marks entries instead of erasing them, because this can be reached from a function that
// runScheduled is in the middle of running.
void Engine::cancelScheduled(const GameObject* obj) {
    for (auto& s : scheduled_)
        if (s->owner->gameObject() == obj) s->dead = true;
}

void Engine::cancelScheduledOfRemoved() {
    for (auto& s : scheduled_)
        if (s->owner->gameObject()->removed_) s->dead = true;
}

void Engine::runScheduled() {
    // Earliest due first; equal times in the order they were set up.
    for (;;) {
        Scheduled* next = nullptr;
        for (auto& s : scheduled_)
            if (!s->dead && s->due <= time_ + kEpsilon &&
                (!next || s->due < next->due || (s->due == next->due && s->seq < next->seq)))
                next = s.get();
        if (!next) break;
        if (next->routine.valid()) {
            double wait = next->routine.resume();
            if (next->routine.done())
                next->dead = true;
            else
                next->due = time_ + std::max(wait, 1e-6);  // a zero wait means the next frame
        } else if (next->interval > 0) {
            next->due += next->interval;
            next->fn();
        } else {
            next->dead = true;
            next->fn();
        }
    }
}

// ---- music ----

void Engine::syncTracks() {
    for (auto* t : tracks_) {
        // Compares what should play with what does and tells the backend just the differences, so
        // extra calls are harmless. Clip and volume are handed over when a track starts.
        bool play = t->clip && t->created_ && !t->gameObject()->removed_ && t->gameObject()->activeInHierarchy();
        if (play && !t->playing_) {
            t->trackId_ = nextTrackId_++;
            t->playing_ = true;
            backend_->startTrack(t->trackId_, *t->clip, t->volume);
        } else if (!play && t->playing_) {
            t->playing_ = false;
            backend_->stopTrack(t->trackId_);
        }
    }
}

// ---- taps ----

void Engine::collectUi(GameObject* obj, std::vector<GameObject*>& out) const {
    // An inactive object hides everything below it. Parents are listed before children, so
    // children are drawn on top and are hit first by pick.
    if (obj->removed_ || !obj->active_) return;
    if (obj->getComponent<UIRect>()) out.push_back(obj);
    for (auto* ch : obj->children_) collectUi(ch, out);
}

std::vector<GameObject*> Engine::uiDrawOrder() const {
    if (!uiOrderFresh_) {
        uiOrder_.clear();
        for (auto& o : objects_)
            if (!o->parent_) collectUi(o.get(), uiOrder_);
        uiOrderFresh_ = true;
    }
    return uiOrder_;
}

Vec2 Engine::canvasToWorld(Vec2 canvas) const {
    Camera* cam = Camera::main();
    if (!cam) return canvas;
    return cam->viewToWorld(canvas * (cam->orthographicSize / kCanvasHalfHeight));
}

Vec2 Engine::worldToCanvas(Vec2 world) const {
    Camera* cam = Camera::main();
    if (!cam) return world;
    return cam->worldToView(world) * (kCanvasHalfHeight / cam->orthographicSize);
}

// ---- the screen's shape ----

void Engine::followScreen() {
    float aspect = backend_->aspect();
    if (aspect == screenAspect_) return;
    const bool first = screenAspect_ == 0;
    const ScreenForm was = form_;
    screenAspect_ = aspect;
    form_ = aspect < 1 ? ScreenForm::Upright : aspect < kSquareAspect ? ScreenForm::Square : ScreenForm::Sideways;
    // Sideways and near-square placements stand whatever the width; upright ones squeeze on a narrower screen.
    if (first || form_ != was || form_ == ScreenForm::Upright) placeRootsForScreen(0);
    callLiveComponents(&Component::onScreenShape);
}

void Engine::placeRootsForScreen(size_t from) {
    for (size_t i = from; i < objects_.size(); ++i)
        if (!objects_[i]->parent_) placeForScreen(objects_[i].get());
}

void Engine::placeForScreen(GameObject* obj) {
    if (obj->removed_) return;
    if (auto* p = obj->getComponent<UprightPlacement>())
        p->follow(form_, std::min(1.0f, screenAspect_ / kUprightAspect));
    for (size_t i = 0; i < obj->children_.size(); ++i) placeForScreen(obj->children_[i]);
}

Engine::TapTarget Engine::pick(Vec2 canvas) const {
    auto ui = uiDrawOrder();
    for (auto it = ui.rbegin(); it != ui.rend(); ++it) {
        GameObject* o = *it;
        if (auto* p = o->getComponent<PopupSlide>(); p && p->blocksInput()) return {o, true};
        auto* r = o->getComponent<UIRect>();
        if ((r->raycastTarget || o->getComponent<UIButton>()) && r->contains(canvas)) return {o, true};
    }

    Vec2 world = canvasToWorld(canvas);
    // Where hit areas overlap (two cables crossing), the one whose centre line is nearest wins;
    // then the one nearest the camera (lower z); then the later object.
    BoxHitArea* best = nullptr;
    float bestDist = 0, bestZ = 0;
    for (auto* h : hitAreas_) {
        GameObject* o = h->gameObject();
        if (o->removed_ || !o->activeInHierarchy() || !h->enabled || !h->takesTapAt(world)) continue;
        float dist = h->distanceToCentreLine(world);
        float z = o->transform.position().z;
        if (!best || dist < bestDist - 1e-4f ||
            (std::abs(dist - bestDist) <= 1e-4f &&
             (z < bestZ || (z == bestZ && o->serial() > best->gameObject()->serial())))) {
            best = h;
            bestDist = dist;
            bestZ = z;
        }
    }
    return best ? TapTarget{best->gameObject(), false} : TapTarget{};
}

std::optional<Vec2> Engine::tapPoint(GameObject* obj) const {
    if (!obj) return std::nullopt;
    if (auto* r = obj->getComponent<UIRect>()) return r->canvasCentre();
    if (auto* h = obj->getComponent<BoxHitArea>()) {
        // A point the tap gives to this object alone: no other hit area (a crossing cable's band)
        // takes a tap there, nor kClear either way along it, so a finger a little off still lands
        // on it alone. From the middle outwards, in steps of a fortieth of its length.
        constexpr float kClear = 0.15f;
        constexpr int kSteps = 40;
        const Vec2 from = h->worldPointAlong(0), to = h->worldPointAlong(1);
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        const Vec2 along = length > 0 ? Vec2{(to.x - from.x) / length, (to.y - from.y) / length} : Vec2{};
        auto noOtherAt = [&](Vec2 world) {
            for (const BoxHitArea* other : hitAreas_) {
                const GameObject* o = other->gameObject();
                if (other != h && !o->removed_ && o->activeInHierarchy() && other->enabled && other->takesTapAt(world))
                    return false;
            }
            return true;
        };
        for (float clear : {kClear, 0.0f})
            for (int i = 0; i <= kSteps; ++i) {
                const int k = i % 2 ? (i + 1) / 2 : -(i / 2);  // 0, 1, -1, 2, -2, ...
                const float t = 0.5f + static_cast<float>(k) / kSteps;
                if (t < 0 || t > 1) continue;
                const Vec2 w = h->worldPointAlong(t);
                const Vec2 d{along.x * clear, along.y * clear};
                if (pick(worldToCanvas(w)).object == obj && noOtherAt(w) && noOtherAt({w.x - d.x, w.y - d.y}) &&
                    noOtherAt({w.x + d.x, w.y + d.y}))
                    return worldToCanvas(w);
            }
        // Nowhere alone: where the engine gives it the tap.
        for (float t : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f, 0.22f, 0.78f, 0.15f, 0.85f}) {
            Vec2 p = worldToCanvas(h->worldPointAlong(t));
            if (pick(p).object == obj) return p;
        }
        return worldToCanvas(h->worldCentre());
    }
    return std::nullopt;
}

bool Engine::tap(GameObject* obj) {
    std::optional<Vec2> p = tapPoint(obj);
    if (!p) return false;
    const bool reaches = pick(*p).object == obj;
    pointerDown(*p);
    pointerUp(*p);
    return reaches;
}

void Engine::pointerDown(Vec2 canvas) {
    followScreen();  // a finger lands on the screen as it is now, before the next frame follows it
    keyboardInUse_ = false;  // a finger or a click ends keyboard play until the next key
    pressTarget_ = pick(canvas);
    pressPoint_ = canvas;
    pressedAt_ = time_;
    holdAsked_ = false;
}

// A press still on its piece of the board after kHoldSeconds is offered as a hold; taken, its
// release is no tap. UI pieces know no holds.
void Engine::checkHold() {
    if (!pressTarget_.object || pressTarget_.ui || holdAsked_ || time_ - pressedAt_ < kHoldSeconds - kEpsilon) return;
    holdAsked_ = true;
    const TapTarget now = pick(pressPoint_);
    if (now == pressTarget_ && hold(now.object)) pressTarget_ = {};
}

bool Engine::secondaryPress(Vec2 canvas) {
    followScreen();
    keyboardInUse_ = false;
    const TapTarget t = pick(canvas);
    return t.object && !t.ui && hold(t.object);
}

bool Engine::hold(GameObject* o) {
    if (!o) return false;
    for (size_t k = 0; k < o->components_.size() && !o->removed_; ++k) {
        Component* c = o->components_[k].get();
        if (c->created_ && c->onHold()) return true;
    }
    return false;
}

void Engine::pointerUp(Vec2 canvas) {
    followScreen();
    TapTarget t = pick(canvas);
    TapTarget pressed = pressTarget_;
    pressTarget_ = {};
    if (!t.object || !(t == pressed)) return;  // a press that left its object is no tap
    release(t);
}

void Engine::tapAt(Vec2 canvas) {
    TapTarget t = pick(canvas);
    if (t.object) release(t);
}

void Engine::release(const TapTarget& t) {
    // A tap anywhere but on the field that has the keyboard takes the keyboard away.
    if (textFocus_ && !(t.ui && t.object == textFocus_->gameObject())) focusText(nullptr);
    if (t.ui) {
        if (auto* f = t.object->getComponent<UITextField>(); f && f->created_) focusText(f);
        if (auto* b = t.object->getComponent<UIButton>(); b && b->created_) b->press();
        return;
    }
    GameObject* o = t.object;
    for (size_t k = 0; k < o->components_.size() && !o->removed_; ++k) {
        Component* c = o->components_[k].get();
        if (c->created_) c->onTapRelease();
    }
}

// ---- text input ----

void Engine::focusText(UITextField* field) {
    if (field == textFocus_) return;
    textFocus_ = field;
    backend_->textInputChanged(field != nullptr, field ? field->text : std::string());
}

void Engine::textTyped(const std::string& text) {
    if (textFocus_) textFocus_->insert(text);
}

void Engine::textReplaced(const std::string& text) {
    if (!textFocus_) return;
    textFocus_->text.clear();
    textFocus_->insert(text);
}

void Engine::textKey(TextKey key) {
    UITextField* field = textFocus_;
    if (!field) return;
    switch (key) {
        case TextKey::Backspace:
            if (!field->text.empty()) field->text.pop_back();
            break;
        case TextKey::Enter:
            focusText(nullptr);
            field->submit();
            break;
        case TextKey::Escape: focusText(nullptr); break;
    }
}

// ---- keys ----

bool Engine::keyPress(const std::string& name) {
    std::optional<KeyPress> key = KeyPress::parse(name);
    return key && keyPress(*key);
}

bool Engine::keyPress(const KeyPress& key) {
    if (textFocus_) return false;  // the field that has the keyboard takes its keys itself
    keyboardInUse_ = true;
    // A handler may load a scene or make objects: the list is read by index, from the end.
    for (size_t i = objects_.size(); i-- > 0;) {
        if (i >= objects_.size()) continue;
        GameObject* o = objects_[i].get();
        if (o->removed_ || !o->activeInHierarchy()) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (c->created_ && c->enabled && c->onKey(key)) return true;
        }
    }
    return false;
}

}  // namespace eng
