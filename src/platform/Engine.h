#pragma once
// The engine: scenes and their objects, the frame loop, game time, repeating calls and routines,
// tap routing. One thread; one engine current at a time.
//
// A frame runs, in this order:
//   1. the fixed steps that are due by game time (kFixedStep apart: several or none per frame),
//   2. the per-frame update of every active object, in creation order,
//   3. the repeating calls and routines that are due,
//   4. removals, then a pending scene change, then music tracks follow their objects,
// and after it the backend draws.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/Callback.h"
#include "platform/GameObject.h"
#include "platform/Keys.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace eng {

class UIButton;
class UITextField;
enum class TextKey;
class BoxHitArea;
class Camera;
struct CloneMaps;

class Engine {
public:
    static constexpr double kFixedStep = 1.0 / 50.0;
    static constexpr int kMaxFixedStepsPerFrame = 8;

    using SceneBuilder = Callback<void(Engine&)>;

    explicit Engine(Backend& backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();
    Backend& backend() { return *backend_; }

    // ---- scenes ----
    void registerScene(const char* name, SceneBuilder builder);
    void registerScene(const std::string& name, SceneBuilder builder) { registerScene(name.c_str(), std::move(builder)); }
    bool hasScene(const std::string& name) const { return builderOf(name) != nullptr; }
    // Replaces the current scene at the end of the frame.
    void loadScene(const std::string& name);
    // Builds a scene at once; for program start and tests.
    void loadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return sceneName_; }
    // The program closes: every object leaves, as when the window is shut.
    void close();
    // The program goes to the background (a hidden tab): every live component may keep its state.
    void applicationPause();

    // ---- objects ----
    GameObject* createObject(const char* name, GameObject* parent = nullptr);
    GameObject* createObject(const std::string& name, GameObject* parent = nullptr) {
        return createObject(name.c_str(), parent);
    }
    // A deep copy of `tmpl` with its children and components, placed at a world position and turn;
    // its creation callbacks run at once.
    GameObject* instantiate(const GameObject* tmpl, Vec3 position, float rotation);
    void destroy(GameObject* obj);  // at the end of the frame, with its children
    void dontDestroyOnLoad(GameObject* obj);
    GameObject* find(const char* name) const;  // first active object of that exact name
    GameObject* findIncludingInactive(const char* name) const;
    GameObject* find(const std::string& name) const { return find(name.c_str()); }
    GameObject* findIncludingInactive(const std::string& name) const { return findIncludingInactive(name.c_str()); }
    std::vector<GameObject*> findWithTag(const char* tag) const;  // active objects, exact tag
    std::vector<GameObject*> findWithTag(const std::string& tag) const { return findWithTag(tag.c_str()); }
    template <typename T>
    std::vector<T*> componentsOfType() const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (!o->removed_ && o->activeInHierarchy())
                for (auto& c : o->components_)
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // ---- time ----
    void frame(double dt);
    double time() const { return time_; }
    double deltaTime() const { return deltaTime_; }
    uint64_t frameCount() const { return frames_; }
    uint64_t fixedStepCount() const { return fixedSteps_; }

    // ---- scheduling, used through Component ----
    void invokeRepeating(Component* owner, Callback<void()> fn, double delay, double interval);
    void startRoutine(Component* owner, Routine routine);
    bool hasScheduled(const Component* owner) const;
    // Game time at which the next repeating call or routine is due (infinity if none): how long a
    // backend may sleep while the screen stands still.
    double nextScheduledTime() const {
        double t = std::numeric_limits<double>::infinity();
        for (auto& s : scheduled_)
            if (!s->dead && s->due < t) t = s->due;
        // A finger held on the board becomes a hold at its time, screen still or not.
        if (pressTarget_.object && !pressTarget_.ui && !holdAsked_ && pressedAt_ + kHoldSeconds < t)
            t = pressedAt_ + kHoldSeconds;
        return t;
    }

    // ---- the screen ----
    // The UI is laid out on a canvas: the screen's centre is its origin, y points up, and it is
    // always kCanvasHalfHeight * 2 units high and as wide as the screen's shape makes it. The world
    // is seen through the main camera, which may zoom and move; the canvas never does.
    static constexpr float kCanvasHalfHeight = 5.0f;
    float canvasHalfWidth() const { return kCanvasHalfHeight * backend_->aspect(); }
    // Where a world point shows on the canvas through the main camera, turned as it turns, and back:
    // the mapping taps, keys and drawing share.
    Vec2 canvasToWorld(Vec2 canvas) const;
    Vec2 worldToCanvas(Vec2 world) const;

    // A screen taller than wide stands the UI in its upright placements (UprightPlacement); the
    // layout is authored for an upright screen of kUprightAspect and squeezed on narrower ones.
    // A sideways screen narrower than kSquareAspect is near square: pieces with a near-square place
    // stand there, laid out for a square screen; the rest keep their sideways place.
    static constexpr float kUprightAspect = 9.0f / 19.5f;
    static constexpr float kSquareAspect = 1.4f;
    ScreenForm form() const { return form_; }
    // The least a button takes taps over, each way, in canvas units: a finger's 44 points on the
    // phones the layouts are made for (the canvas' 10 units are 390 points sideways, 844 upright;
    // sideways still 44 within a notched phone's safe area) and on a tablet near square.
    static constexpr float kFingerSideways = 1.2f, kFingerSquare = 0.6f, kFingerUpright = 0.53f;
    float fingerTarget() const {
        return form_ == ScreenForm::Upright ? kFingerUpright
               : form_ == ScreenForm::Square ? kFingerSquare
                                             : kFingerSideways;
    }
    bool isUpright() const { return form_ == ScreenForm::Upright; }
    // Brings the layout to the screen's shape as the backend has it now: placements, then every
    // component's onScreenShape. Each frame starts with it; a backend calls it on a resize too.
    void followScreen();

    // ---- taps, in canvas units ----
    void pointerDown(Vec2 canvas);
    void pointerUp(Vec2 canvas);
    void pointerCancel() { pressTarget_ = {}; }
    // A press on the board held this long is a hold (see Component::onHold), as a right click is.
    static constexpr double kHoldSeconds = 0.5;
    // A right click at that point: a hold at once. True when something took it.
    bool secondaryPress(Vec2 canvas);
    // A hold on that piece of the board as a held press makes it (the keyboard's X): true when taken.
    bool hold(GameObject* obj);
    // A tap at that point as a finger would make it, from the keyboard: routed the same way, and
    // the keyboard stays in use.
    void tapAt(Vec2 canvas);
    // What a tap at that point reaches: the topmost UI piece, else the topmost hit area.
    struct TapTarget {
        GameObject* object = nullptr;
        bool ui = false;
        friend bool operator==(const TapTarget&, const TapTarget&) = default;
    };
    TapTarget pick(Vec2 canvas) const;
    // Where a player would tap this object, in canvas units: the centre of its UI box, or along the
    // middle of its hit area clear of anything laid across it. None for an object that takes no taps.
    std::optional<Vec2> tapPoint(GameObject* obj) const;
    // A finger's tap at that point: true if it reached the object (a shown popup takes it instead).
    bool tap(GameObject* obj);

    // ---- text input: one field at a time has the keyboard ----
    void focusText(UITextField* field);  // nullptr gives the keyboard up
    UITextField* focusedText() const { return textFocus_; }
    void textTyped(const std::string& text);   // typed or pasted, appended to the field
    void textReplaced(const std::string& text);  // the device's own field holds the whole text
    void textKey(TextKey key);

    // ---- keys ----
    // A key press by name ("Right", "Space", "Ctrl+Z", "Escape"): offered to the live components,
    // the latest made first, until one takes it. False for an unknown name or a key nobody took.
    bool keyPress(const std::string& name);
    bool keyPress(const KeyPress& key);
    // The player is playing by keys: since the last key press, no finger or click came down.
    bool keyboardInUse() const { return keyboardInUse_; }

    // The player asked for a still screen: popups appear instead of sliding, colour tweens hold.
    bool reducedMotion = false;

    // Objects in the UI's draw order (depth first, in creation order), for drawing and routing.
    std::vector<GameObject*> uiDrawOrder() const;
    // Objects came, went, moved to another parent, were switched on or off or given a component:
    // the UI's draw order is worked out again when next asked for.
    void structureChanged() { uiOrderFresh_ = false; }

    // Called by GameObject when an object becomes active: creation callbacks run on first activation.
    void activated(GameObject* obj);
    void componentAttached(Component* c);
    const ComponentList<BoxHitArea>& hitAreas() const { return hitAreas_; }
    const ComponentList<Camera>& cameras() const { return cameras_; }

    // The object's placement for the screen's shape, and its children's: for a piece made after its
    // scene was placed (a panel made the first time it opens).
    void placeForScreen(GameObject* obj);

private:
    struct Scheduled {
        Component* owner;
        double due;
        double interval;  // < 0 for a routine or a single call
        Callback<void()> fn;
        Routine routine;
        uint64_t seq;
        bool dead = false;
    };

    void runCreation(GameObject* obj);
    // `only` names the frame step a callback is, so types that leave it empty are passed over.
    void callLiveComponents(void (Component::*callback)(), Component::Step only = Component::Step{});
    void runScheduled();
    void cancelScheduled(const GameObject* obj);
    void cancelScheduledOfRemoved();  // every call and routine whose object is removed, in one pass
    void flushRemovals();
    void removeAll(bool exceptKept);  // every object but, if asked, the kept ones; gone at once
    void tellRemoved();
    void syncTracks();
    void switchScene(const std::string& name);
    void release(const TapTarget& t);
    const SceneBuilder* builderOf(const std::string& name) const;
    GameObject* makeObject(std::string name, GameObject* parent);
    GameObject* cloneTree(const GameObject* src, GameObject* parent, CloneMaps& maps);
    void collectUi(GameObject* obj, std::vector<GameObject*>& out) const;
    void placeRootsForScreen(size_t from);  // every object without a parent from `from` on, and theirs

    Backend* backend_;
    std::vector<std::pair<std::string, SceneBuilder>> builders_;  // a few scenes, in the order registered
    std::string sceneName_;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    bool building_ = false;
    int cloning_ = 0;

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Asked for several times a frame and seldom different: kept until the objects change.
    mutable std::vector<GameObject*> uiOrder_;
    mutable bool uiOrderFresh_ = false;
    uint64_t nextSerial_ = 1;
    bool anyRemoved_ = false;

    double time_ = 0;
    double deltaTime_ = 0;
    double fixedTime_ = 0;
    uint64_t frames_ = 0;
    uint64_t fixedSteps_ = 0;

    std::vector<std::unique_ptr<Scheduled>> scheduled_;
    uint64_t nextSeq_ = 1;

    float screenAspect_ = 0;  // the shape the layout follows; 0 before the first look
    ScreenForm form_ = ScreenForm::Sideways;
    TapTarget pressTarget_{};
    Vec2 pressPoint_{};      // where the press came down
    double pressedAt_ = 0;   // and when, in game time
    bool holdAsked_ = false;  // the press was offered as a hold already
    void checkHold();
    UITextField* textFocus_ = nullptr;
    bool keyboardInUse_ = false;
    int nextTrackId_ = 1;
    ComponentList<MusicTrack> tracks_;
    ComponentList<BoxHitArea> hitAreas_;
    ComponentList<Camera> cameras_;
    std::unique_ptr<CloneMaps> cloneMaps_;
};

// The game's shorthands for the current engine, named as the game's code reads them.
inline GameObject* find(const char* name) { return Engine::current().find(name); }
inline GameObject* find(const std::string& name) { return Engine::current().find(name); }
inline std::vector<GameObject*> findWithTag(const char* tag) { return Engine::current().findWithTag(tag); }
inline GameObject* instantiate(const GameObject* t, Vec3 p, float r) { return Engine::current().instantiate(t, p, r); }
inline void destroy(GameObject* o) { Engine::current().destroy(o); }
inline void dontDestroyOnLoad(GameObject* o) { Engine::current().dontDestroyOnLoad(o); }
inline void loadScene(const std::string& name) { Engine::current().loadScene(name); }
inline const std::string& activeSceneName() { return Engine::current().activeSceneName(); }

}  // namespace eng
