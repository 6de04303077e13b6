// The engine's contract with the game: frame order, creation, cloning, game time, the overlap
// query, scenes, lookups (and the expected objects a scene must hold) and tap routing.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/Expected.h"
#include "platform/Headless.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "platform/Ui.h"

using namespace eng;

namespace {

std::vector<std::string> g_events;

// Records its callbacks in the shared event list.
class Probe : public Behaviour<Probe> {
public:
    std::string label;
    bool logUpdates = true;
    void onCreate() override { g_events.push_back(label + ".create"); }
    void update() override {
        if (logUpdates) g_events.push_back(label + ".update");
    }
    void fixedUpdate() override { g_events.push_back(label + ".fixed"); }
    void onTapRelease() override { g_events.push_back(label + ".tap"); }
    bool takesHolds = false;
    bool onHold() override {
        g_events.push_back(label + ".hold");
        return takesHolds;
    }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    HeadlessGame game;
    Engine& engine = game.engine;

    Probe* probe(GameObject* o, const std::string& label, bool logUpdates = true) {
        auto* p = o->addComponent<Probe>();
        p->label = label;
        p->logUpdates = logUpdates;
        return p;
    }
    size_t count(const std::string& e) const { return std::count(g_events.begin(), g_events.end(), e); }
};

TEST_F(EngineTest, FixedStepsRunBeforeUpdatesSeveralOrNonePerFrame) {
    engine.registerScene("S", [this](Engine& e) { probe(e.createObject("a"), "a"); });
    engine.loadSceneNow("S");
    g_events.clear();

    engine.frame(0.01);  // half a fixed step: none
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.update"}));
    g_events.clear();
    engine.frame(0.05);  // now at 0.06 s: three steps are due, all before the update
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.fixed", "a.fixed", "a.fixed", "a.update"}));

    // At 60 frames a second, 50 steps a second: exactly 50 in 60 frames.
    uint64_t before = engine.fixedStepCount();
    game.runFrames(60);
    EXPECT_EQ(engine.fixedStepCount() - before, 50u);
}

// Each gives a body to one frame callback only.
class StepsOnly : public Behaviour<StepsOnly> {
public:
    void fixedUpdate() override { g_events.push_back("steps.fixed"); }
};
class UpdatesOnly : public Behaviour<UpdatesOnly> {
public:
    void update() override { g_events.push_back("updates.update"); }
};

TEST_F(EngineTest, AFrameCallsOnlyTheCallbacksATypeGivesABodyInTheSameOrder) {
    engine.registerScene("S", [this](Engine& e) {
        GameObject* o = e.createObject("o");
        o->addComponent<StepsOnly>();
        probe(o, "a");
        o->addComponent<UpdatesOnly>();
        e.createObject("plain")->addComponent<Camera>();
    });
    engine.loadSceneNow("S");
    auto* o = engine.find("o");
    struct Case {
        const Component* c;
        bool updates, steps;
    };
    for (const Case& k : {Case{o->getComponent<StepsOnly>(), false, true}, Case{o->getComponent<Probe>(), true, true},
                          Case{o->getComponent<UpdatesOnly>(), true, false},
                          Case{engine.find("plain")->getComponent<Camera>(), false, false}}) {
        EXPECT_EQ(k.c->takes(Component::kUpdates), k.updates);
        EXPECT_EQ(k.c->takes(Component::kFixedUpdates), k.steps);
    }
    g_events.clear();
    engine.frame(Engine::kFixedStep);
    EXPECT_EQ(g_events, (std::vector<std::string>{"steps.fixed", "a.fixed", "a.update", "updates.update"}));
}

// A board-like builder: on creation it clones pieces, whose own creation runs at once.
class Builder : public Behaviour<Builder> {
public:
    GameObject* piece = nullptr;
    void onCreate() override {
        g_events.push_back("board.create.begin");
        for (int i = 0; i < 3; ++i) instantiate(piece, {float(i), 0, 0}, 0);
        g_events.push_back("board.create.end");
    }
    void visitRefs(RefVisitor& v) override { v(piece); }
};

TEST_F(EngineTest, CreationRunsInSceneOrderAndSetUpFinishesBeforeTheFirstFrame) {
    engine.registerScene("S", [this](Engine& e) {
        probe(e.createObject("first"), "first");
        GameObject* tmpl = e.createObject("piece");
        probe(tmpl, "piece");
        tmpl->setActive(false);  // templates are kept inactive and never created themselves
        e.createObject("board")->addComponent<Builder>()->piece = tmpl;
        probe(e.createObject("last"), "last");
    });
    engine.loadSceneNow("S");
    EXPECT_EQ(g_events, (std::vector<std::string>{"first.create", "board.create.begin", "piece.create",
                                                  "piece.create", "piece.create", "board.create.end",
                                                  "last.create"}));
    g_events.clear();
    engine.frame(0.001);
    // Updates follow the order objects came into being: the clones were made after "last" was built.
    EXPECT_EQ(g_events, (std::vector<std::string>{"first.update", "last.update", "piece.update",
                                                  "piece.update", "piece.update"}));
}

class Node : public Behaviour<Node> {
public:
    WorldText* label = nullptr;
    GameObject* outside = nullptr;
    void visitRefs(RefVisitor& v) override {
        v(label);
        v(outside);
    }
};

TEST_F(EngineTest, CloneIsDeepAndItsReferencesPointAtItsOwnParts) {
    GameObject* other = engine.createObject("other");
    GameObject* tmpl = engine.createObject("bulb");
    tmpl->tag = "bulb";
    GameObject* lbl = engine.createObject("label", tmpl);
    auto* text = lbl->addComponent<WorldText>();
    text->text = "2";
    auto* node = tmpl->addComponent<Node>();
    node->label = text;
    node->outside = other;
    tmpl->setActive(false);

    GameObject* copy = engine.instantiate(tmpl, {1, 2, 3}, 0);
    ASSERT_NE(copy, tmpl);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->tag, "bulb");
    EXPECT_EQ(copy->transform.position(), (Vec3{1, 2, 3}));
    ASSERT_EQ(copy->children().size(), 1u);
    auto* copyNode = copy->getComponent<Node>();
    ASSERT_NE(copyNode, node);
    EXPECT_EQ(copyNode->label, copy->child(0)->getComponent<WorldText>());
    EXPECT_NE(copyNode->label, text);
    EXPECT_EQ(copyNode->label->text, "2");
    EXPECT_EQ(copyNode->outside, other);  // references outside the template stay as they were
    copyNode->label->text = "5";
    EXPECT_EQ(text->text, "2");
    EXPECT_EQ(copy->child(0)->transform.position(), (Vec3{1, 2, 3}));
}

TEST_F(EngineTest, OverlapQuerySeesAJustClonedHitAreaTurnedAndStretched) {
    GameObject* tmpl = engine.createObject("cable");
    auto* hit = tmpl->addComponent<BoxHitArea>();
    hit->offset = {5, 0};
    hit->size = {10, 1};  // along its own x, from its origin to 10
    tmpl->setActive(false);

    GameObject* c = engine.instantiate(tmpl, {0, 0, 0}, 0);
    c->transform.rotateSelf(-90);  // now runs downwards from the origin
    c->transform.localScale = {0.4f, 1, 1};  // four units long

    auto found = overlapArea({-0.1f, -3.0f}, {0.1f, -3.2f});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject(), c);
    EXPECT_TRUE(overlapArea({-0.1f, -4.2f}, {0.1f, -4.5f}).empty());  // past its far end
    EXPECT_TRUE(overlapArea({0.6f, -2.0f}, {0.8f, -2.1f}).empty());   // beside it
    EXPECT_TRUE(overlapArea({1.0f, 0.0f}, {3.0f, -0.1f}).empty());    // where it lay before the turn
    EXPECT_TRUE(overlapArea({-1, 1}, {1, 2}).empty());
}

TEST_F(EngineTest, RepeatingCallTicksOnGameTimeAndEndsWithItsObject) {
    std::vector<double> ticks;
    GameObject* clock = nullptr;
    engine.registerScene("S", [&](Engine& e) {
        clock = e.createObject("clock");
        probe(clock, "clock", false)->invokeRepeating([&] { ticks.push_back(engine.time()); }, 0.0, 1.0);
    });
    engine.loadSceneNow("S");
    game.runSeconds(2.5);
    ASSERT_EQ(ticks.size(), 3u);
    // Due at 0, 1 and 2 s after set-up; each runs in the first frame at or after its time.
    EXPECT_NEAR(ticks[0], 1.0 / 60, 1e-9);
    EXPECT_NEAR(ticks[1], 1.0, 1e-9);
    EXPECT_NEAR(ticks[2], 2.0, 1e-9);
    engine.destroy(clock);
    game.runSeconds(3);
    EXPECT_EQ(ticks.size(), 3u);
}

class Delayed : public Behaviour<Delayed> {
public:
    Routine later(std::string what) {
        g_events.push_back(what + ".start");
        co_await WaitForSeconds{0.5};
        g_events.push_back(what + ".end");
    }
};

TEST_F(EngineTest, RoutineWaitsHalfASecondAndDiesWithItsScene) {
    Delayed* d = nullptr;
    engine.registerScene("S", [&](Engine& e) { d = e.createObject("gf")->addComponent<Delayed>(); });
    engine.registerScene("T", [&](Engine& e) { e.createObject("t"); });
    engine.loadSceneNow("S");
    d->startRoutine(d->later("a"));
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.start"}));  // the first step runs at once
    game.runSeconds(0.45);
    EXPECT_EQ(count("a.end"), 0u);
    game.runSeconds(0.1);
    EXPECT_EQ(count("a.end"), 1u);

    d->startRoutine(d->later("b"));
    engine.loadScene("T");
    game.runFrames(1);
    EXPECT_EQ(engine.activeSceneName(), "T");
    game.runSeconds(2);
    EXPECT_EQ(count("b.end"), 0u);
}

TEST_F(EngineTest, KeptObjectSurvivesASceneLoadAndTheRestIsReplaced) {
    GameObject* kept = nullptr;
    engine.registerScene("S", [&](Engine& e) {
        kept = e.createObject("music");
        e.createObject("track", kept);
        e.createObject("board");
    });
    engine.registerScene("T", [&](Engine& e) { e.createObject("other"); });
    engine.loadSceneNow("S");
    engine.dontDestroyOnLoad(kept);
    engine.loadScene("T");
    EXPECT_NE(engine.find("board"), nullptr);  // replaced only at the end of the frame
    game.runFrames(1);
    EXPECT_EQ(engine.find("board"), nullptr);
    EXPECT_EQ(engine.find("music"), kept);
    EXPECT_NE(engine.find("track"), nullptr);
    EXPECT_NE(engine.find("other"), nullptr);
}

TEST_F(EngineTest, FindByNameAndTagIsExactCaseSensitiveAndSkipsInactive) {
    GameObject* a = engine.createObject("HelpPopUp");
    a->tag = "bulb";
    GameObject* b = engine.createObject("helppopup");
    b->tag = "Bulb";
    GameObject* hidden = engine.createObject("Hidden");
    hidden->tag = "bulb";
    hidden->setActive(false);
    EXPECT_EQ(engine.find("HelpPopUp"), a);
    EXPECT_EQ(engine.find("helppopup"), b);
    EXPECT_EQ(engine.find("HelpPopup"), nullptr);
    EXPECT_EQ(engine.find("HelpPopUp "), nullptr);
    EXPECT_EQ(engine.find("Hidden"), nullptr);
    EXPECT_EQ(engine.findIncludingInactive("Hidden"), hidden);
    EXPECT_EQ(engine.findWithTag("bulb"), (std::vector<GameObject*>{a}));
    EXPECT_EQ(engine.findWithTag("BULB"), (std::vector<GameObject*>{}));
}

// Whether an object counts as active follows every change up its tree: its own flag, a parent's
// or grandparent's, a move under another parent, a clone of an inactive template.
TEST_F(EngineTest, AnObjectIsActiveOnlyWhileItAndEveryParentAreActive) {
    GameObject* root = engine.createObject("root");
    GameObject* mid = engine.createObject("mid", root);
    GameObject* leaf = engine.createObject("leaf", mid);
    probe(leaf, "leaf");
    GameObject* other = engine.createObject("other");
    other->setActive(false);
    struct Step {
        std::function<void()> change;
        bool mid, leaf;
    };
    const Step steps[] = {
        {[] {}, true, true},
        {[&] { root->setActive(false); }, false, false},
        {[&] { leaf->setActive(false); }, false, false},
        {[&] { root->setActive(true); }, true, false},
        {[&] { leaf->setActive(true); }, true, true},
        {[&] { mid->setActive(false); }, false, false},
        {[&] { leaf->setParent(root); }, false, true},
        {[&] { leaf->setParent(other); }, false, false},
        {[&] { other->setActive(true); }, false, true},
        {[&] { leaf->setParent(mid); }, false, false},
        {[&] { mid->setActive(true); }, true, true},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].change();
        EXPECT_EQ(mid->activeInHierarchy(), steps[i].mid) << "step " << i;
        EXPECT_EQ(leaf->activeInHierarchy(), steps[i].leaf) << "step " << i;
        EXPECT_EQ(engine.find("leaf") == leaf, steps[i].leaf) << "step " << i;
        g_events.clear();
        engine.frame(0.001);
        EXPECT_EQ(count("leaf.update"), steps[i].leaf ? 1u : 0u) << "step " << i;
    }

    // A template kept inactive: its clone and the clone's children are live, the template's are not.
    mid->setActive(false);
    GameObject* copy = engine.instantiate(mid, {0, 0, 0}, 0);
    EXPECT_TRUE(copy->child(0)->activeInHierarchy());
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_EQ(engine.find("leaf"), copy->child(0));
}

// The UI's draw order, asked for several times a frame, follows every change of the objects at
// once: made, given a rectangle, switched off and on, moved under another parent, cloned, removed.
TEST_F(EngineTest, TheUiDrawOrderFollowsEveryChangeOfTheObjects) {
    GameObject* panel = engine.createObject("panel");
    panel->addComponent<UIRect>();
    GameObject* label = engine.createObject("label", panel);
    label->addComponent<UIRect>();
    GameObject* card = engine.createObject("card");
    GameObject* later = nullptr;
    GameObject* copy = nullptr;
    struct Step {
        std::function<void()> change;
        std::vector<std::string> order;
    };
    const Step steps[] = {
        {[] {}, {"panel", "label"}},
        {[&] { card->addComponent<UIRect>(); }, {"panel", "label", "card"}},
        {[&] { label->setActive(false); }, {"panel", "card"}},
        {[&] { label->setActive(true); }, {"panel", "label", "card"}},
        {[&] { label->setParent(card); }, {"panel", "card", "label"}},
        {[&] { (later = engine.createObject("later", panel))->addComponent<UIRect>(); },
         {"panel", "later", "card", "label"}},
        {[&] { copy = engine.instantiate(card, {0, 0, 0}, 0); }, {"panel", "later", "card", "label", "card", "label"}},
        {[&] { engine.destroy(copy); }, {"panel", "later", "card", "label"}},
        {[&] { engine.destroy(later); }, {"panel", "card", "label"}},
        {[&] { panel->setActive(false); }, {"card", "label"}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].change();
        for (int frame = 0; frame < 2; ++frame) {  // as it stands, and once removals are done
            std::vector<std::string> names;
            for (const GameObject* o : engine.uiDrawOrder()) names.push_back(o->name);
            EXPECT_EQ(names, steps[i].order) << "step " << i << ", frame " << frame;
            engine.frame(0.001);
        }
    }
}

// An object the game's code names: found as find finds it; a missing one, or one without the
// component asked for, stops a debug build naming it, and a release build gets none and goes on.
TEST_F(EngineTest, AMissingExpectedObjectStopsADebugBuildAndIsSkippedInARelease) {
    GameObject* board = engine.createObject("Board");
    Probe* watcher = probe(board, "board");
    EXPECT_EQ(findExpected("Board"), board);
    EXPECT_EQ(findExpected<Probe>("Board"), watcher);
    EXPECT_DEBUG_DEATH(EXPECT_EQ(findExpected("HelpPopUp"), nullptr), "holds no active \"HelpPopUp\"");
    EXPECT_DEBUG_DEATH(EXPECT_EQ(findExpected<UIText>("Board"), nullptr), "holds no active \"Board\" with the component");
}

// A press held kHoldSeconds on the board is offered as a hold; taken, its release is no tap. A right
// click is a hold at once. A held finger wakes a sleeping backend at its time.
TEST_F(EngineTest, APressHeldIsAHold) {
    GameObject* cam = engine.createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->addComponent<Camera>();
    GameObject* cable = engine.createObject("cable");
    cable->addComponent<BoxHitArea>()->size = {2, 1};
    Probe* p = probe(cable, "cable", false);
    const Vec2 at = *engine.tapPoint(cable);

    // Held, and not taken: the release is a tap as ever.
    engine.pointerDown(at);
    EXPECT_NEAR(engine.nextScheduledTime() - engine.time(), Engine::kHoldSeconds, 1e-9);
    game.runSeconds(0.4);
    EXPECT_EQ(count("cable.hold"), 0u);
    game.runSeconds(0.2);
    EXPECT_EQ(count("cable.hold"), 1u);
    game.runSeconds(1);
    EXPECT_EQ(count("cable.hold"), 1u) << "once a press";
    engine.pointerUp(at);
    EXPECT_EQ(count("cable.tap"), 1u);

    // Taken: no tap follows.
    p->takesHolds = true;
    engine.pointerDown(at);
    game.runSeconds(0.6);
    engine.pointerUp(at);
    EXPECT_EQ(count("cable.hold"), 2u);
    EXPECT_EQ(count("cable.tap"), 1u);
    EXPECT_TRUE(std::isinf(engine.nextScheduledTime()));

    // A short press is a tap; a right click a hold.
    EXPECT_TRUE(game.tap(cable));
    EXPECT_EQ(count("cable.tap"), 2u);
    EXPECT_TRUE(engine.secondaryPress(at));
    EXPECT_EQ(count("cable.hold"), 3u);
    EXPECT_FALSE(engine.secondaryPress(Vec2{40, 40})) << "nothing there";
}

TEST_F(EngineTest, TapsGoToTheTopmostUiThenTheWorldAndAShownPopupTakesThemAll) {
    GameObject* cam = engine.createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->addComponent<Camera>();
    GameObject* cable = engine.createObject("cable");
    cable->addComponent<BoxHitArea>()->size = {2, 1};
    probe(cable, "cable", false);
    GameObject* popup = engine.createObject("popup");
    auto* slide = popup->addComponent<PopupSlide>();
    popup->addComponent<UIRect>()->size = {4, 3};
    GameObject* btn = engine.createObject("btn", popup);
    btn->addComponent<UIRect>()->size = {1, 1};
    int presses = 0;
    btn->addComponent<UIButton>()->onClick.push_back([&] { ++presses; });

    EXPECT_TRUE(game.tap(cable));
    EXPECT_EQ(count("cable.tap"), 1u);

    slide->toggle();
    game.runFrames(1);  // while it slides in it already takes every tap
    EXPECT_FALSE(game.tap(cable));
    EXPECT_EQ(count("cable.tap"), 1u);
    game.runSeconds(1);
    EXPECT_TRUE(game.tap(btn));
    EXPECT_EQ(presses, 1);
    btn->getComponent<UIButton>()->interactable = false;
    EXPECT_TRUE(game.tap(btn));  // a locked button still takes the tap, and does nothing
    EXPECT_EQ(presses, 1);

    slide->toggle();
    game.runSeconds(1);
    EXPECT_TRUE(game.tap(cable));
    EXPECT_EQ(count("cable.tap"), 2u);

    // A press that leaves its object before release is no tap.
    engine.pointerDown({0, 0});
    engine.pointerUp({5, 5});
    EXPECT_EQ(count("cable.tap"), 2u);
}

TEST_F(EngineTest, AClonedButtonKeepsItsOwnClicksWhateverTheyCaptured) {
    GameObject* tmpl = engine.createObject("tmpl");
    tmpl->setActive(false);
    tmpl->addComponent<UIRect>()->size = {1, 1};
    auto* btn = tmpl->addComponent<UIButton>();
    std::vector<std::string> heard;
    const std::string word(40, 'w');  // too long to sit in the string itself: a capture with a copy of its own
    btn->onClick.push_back([&heard] { heard.push_back("plain"); });
    btn->onClick.push_back([&heard, word] { heard.push_back(word); });
    btn->onClick.push_back([&heard, n = 0]() mutable { heard.push_back(std::to_string(++n)); });

    GameObject* copy = engine.instantiate(tmpl, {0, 0, 0}, 0);
    engine.destroy(tmpl);
    game.runFrames(1);
    EXPECT_TRUE(game.tap(copy));
    EXPECT_TRUE(game.tap(copy));
    // Each press calls copies of the clicks, so a counting one starts afresh every time.
    EXPECT_EQ(heard, (std::vector<std::string>{"plain", word, "1", "plain", word, "1"}));
}

TEST_F(EngineTest, MusicTracksPlayWhileActiveAndRestartOnActivation) {
    AudioClip clip;
    clip.name = "menu";
    GameObject* track = engine.createObject("track");
    track->addComponent<MusicTrack>()->clip = &clip;
    game.runFrames(1);
    EXPECT_EQ(game.backend.trackStarts, (std::vector<std::string>{"menu"}));
    track->setActive(false);
    game.runFrames(1);
    EXPECT_TRUE(game.backend.playingTracks.empty());
    track->setActive(true);
    game.runFrames(1);
    EXPECT_EQ(game.backend.trackStarts.size(), 2u);
    EXPECT_EQ(game.backend.playingTracks.size(), 1u);
}

}  // namespace

// ---- the screen's shape ----

class ScreenShapeTest : public EngineTest {
protected:
    GameObject* camera = nullptr;
    void scene(const std::function<void(Engine&)>& build) {
        engine.registerScene("S", [this, build](Engine& e) {
            camera = e.createObject("Main Camera");
            camera->tag = "MainCamera";
            camera->addComponent<Camera>();
            build(e);
        });
        engine.loadSceneNow("S");
    }
};

TEST_F(ScreenShapeTest, ARolledCameraTurnsTheWorldClockwiseAndTapsFindWhatTheScreenShows) {
    GameObject* bar = nullptr;
    scene([&](Engine& e) {
        bar = e.createObject("bar");
        bar->transform.localPosition = {3, 0, 0};
        bar->addComponent<BoxHitArea>()->size = {2, 0.5f};
        auto* s = bar->addComponent<SpriteRenderer>();
        s->sprite = "#rect";
        auto* t = bar->addComponent<WorldText>();
        t->text = "3";
        t->keepUpright = true;
    });
    probe(bar, "bar", false);
    camera->getComponent<Camera>()->roll = 90;

    // World right is screen down; world up is screen right.
    EXPECT_EQ(engine.worldToCanvas({3, 0}), (Vec2{0, -3}));
    EXPECT_EQ(engine.worldToCanvas({0, 2}), (Vec2{2, 0}));
    EXPECT_EQ(engine.canvasToWorld({0, -3}), (Vec2{3, 0}));
    EXPECT_EQ(engine.pick({0, -3.9f}).object, bar);  // along the turned bar
    EXPECT_EQ(engine.pick({0.9f, -3}).object, nullptr);  // where it would stand unturned
    EXPECT_EQ(engine.pick({3, 0}).object, nullptr);
    ASSERT_TRUE(game.tap(bar));
    EXPECT_EQ(count("bar.tap"), 1u);

    // Drawn where taps find it: the bar turned a quarter, its number upright.
    DrawList list = DrawList::collect(engine, 300, 600);
    ASSERT_EQ(list.items.size(), 2u);
    View view = View::of(300, 600);
    Vec2 at = view.canvasToPixels(engine.worldToCanvas({3, 0}));
    for (const auto& it : list.items) {
        EXPECT_FLOAT_EQ(it.cx, at.x);
        EXPECT_FLOAT_EQ(it.cy, at.y);
    }
    EXPECT_FLOAT_EQ(list.items[0].angle, 90);
    EXPECT_FLOAT_EQ(list.items[1].angle, 0);
}

TEST_F(ScreenShapeTest, UprightPlacementsStandOnATallScreenAndTheSidewaysPlaceComesBack) {
    GameObject *panel = nullptr, *upOnly = nullptr, *card = nullptr;
    int shapes = 0;
    class ShapeCounter : public Behaviour<ShapeCounter> {
    public:
        int* n = nullptr;
        void onScreenShape() override { ++*n; }
    };
    scene([&](Engine& e) {
        panel = e.createObject("panel");
        panel->transform.localPosition = {6, 1, 0};
        panel->addComponent<UIRect>()->size = {2, 8};
        auto* p = panel->addComponent<UprightPlacement>();
        p->position = {1, -4};
        p->scale = 0.5f;
        p->size = {4, 1};
        upOnly = e.createObject("upOnly", panel);
        upOnly->addComponent<UIRect>();
        auto* only = upOnly->addComponent<UprightPlacement>();
        only->position = {0, 2};
        only->show = UprightPlacement::Show::Only;
        upOnly->setActive(false);
        card = e.createObject("card");
        card->transform.localPosition = {0, -1, 0};
        card->addComponent<UIRect>()->size = {4, 3};
        card->addComponent<PopupSlide>();
        card->addComponent<UprightPlacement>()->position = {0.5f, 2};
        e.createObject("counter")->addComponent<ShapeCounter>()->n = &shapes;
    });
    auto* slide = card->getComponent<PopupSlide>();
    slide->toggle();
    game.runFrames(5);  // sliding in
    const float progress = slide->progress();
    const float offset = card->transform.localPosition.y - (-1.0f);
    ASSERT_GT(offset, 0);
    shapes = 0;

    game.backend.screenAspect = 0.5f;
    engine.followScreen();
    EXPECT_TRUE(engine.isUpright());
    EXPECT_EQ(shapes, 1);
    EXPECT_EQ(panel->transform.localPosition, (Vec3{1, -4, 0}));
    EXPECT_EQ(panel->transform.localScale, (Vec3{0.5f, 0.5f, 1}));
    EXPECT_EQ(panel->getComponent<UIRect>()->size, (Vec2{4, 1}));
    EXPECT_TRUE(upOnly->activeSelf());
    EXPECT_EQ(upOnly->transform.localPosition, (Vec3{0, 2, 0}));
    // The popup goes on sliding, towards its upright place.
    EXPECT_EQ(slide->progress(), progress);
    EXPECT_FLOAT_EQ(card->transform.localPosition.y, 2 + offset);
    EXPECT_FLOAT_EQ(card->transform.localPosition.x, 0.5f);

    // Narrower than the layout's shape: pieces without a parent squeeze across.
    game.backend.screenAspect = Engine::kUprightAspect * 0.8f;
    game.runFrames(1);
    EXPECT_FLOAT_EQ(panel->transform.localPosition.x, 0.8f);
    EXPECT_FLOAT_EQ(panel->transform.localPosition.y, -4);
    EXPECT_FLOAT_EQ(panel->transform.localScale.x, 0.4f);
    EXPECT_EQ(upOnly->transform.localPosition, (Vec3{0, 2, 0}));
    EXPECT_EQ(shapes, 2);

    game.backend.screenAspect = 2.0f;
    game.runSeconds(1);
    EXPECT_FALSE(engine.isUpright());
    EXPECT_EQ(panel->transform.localPosition, (Vec3{6, 1, 0}));
    EXPECT_EQ(panel->transform.localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(panel->getComponent<UIRect>()->size, (Vec2{2, 8}));
    EXPECT_FALSE(upOnly->activeSelf());
    EXPECT_TRUE(slide->isShown());
    EXPECT_EQ(card->transform.localPosition, (Vec3{0, -1, 0}));
}
