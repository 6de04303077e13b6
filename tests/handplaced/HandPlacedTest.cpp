// A board laid out by hand: a battery and two bulbs in a row, wired in the scene.

#include <gtest/gtest.h>

#include "handplaced/BulbScript.h"
#include "handplaced/CableScript.h"
#include "handplaced/LevelManager.h"
#include "handplaced/boxScript.h"
#include "handplaced/textLabelUpdateScript.h"
#include "platform/Headless.h"
#include "state/GameManager.h"
#include "state/Timer.h"
#include "state/ProgramStart.h"

namespace {

using eng::GameObject;

class HandPlacedTest : public ::testing::Test {
protected:
    void SetUp() override {
        state::resetAtProgramStart();
        game.engine.registerScene("Hand", [this](eng::Engine& e) { build(e); });
        game.engine.loadSceneNow("Hand");
    }

    // Battery - A(2) = B(1) ... the battery's cable is single, A-B single; A needs 2, B needs 1.
    void build(eng::Engine& e) {
        battery = e.createObject("Battery");
        a = e.createObject("A");
        b = e.createObject("B");
        for (GameObject* n : {battery, a, b}) n->addComponent<BulbScript>();
        a->tag = b->tag = "bulb";
        a->getComponent<BulbScript>()->maxConnections = 2;
        b->getComponent<BulbScript>()->maxConnections = 1;
        battery->getComponent<BulbScript>()->maxConnections = 1;
        ba = cableBetween(e, battery, a);
        ab = cableBetween(e, a, b);
        battery->getComponent<BulbScript>()->rightSide = ba;
        a->getComponent<BulbScript>()->leftSide = ba;
        a->getComponent<BulbScript>()->rightSide = ab;
        b->getComponent<BulbScript>()->leftSide = ab;
        // A crossing cable, listed by hand.
        cross = cableBetween(e, nullptr, nullptr);
        ab->getComponent<CableScript>()->OverCables[3] = cross;
        e.createObject("Watcher")->addComponent<LevelManager>();
        e.createObject("Box")->addComponent<boxScript>();
        e.createObject("Label")->addComponent<textLabelUpdateScript>();
    }
    GameObject* cableBetween(eng::Engine& e, GameObject* s1, GameObject* s2) {
        GameObject* c = e.createObject("Cable");
        auto* rec = c->addComponent<CableScript>();
        rec->side1 = s1;
        rec->side2 = s2;
        return c;
    }
    CableScript& cs(GameObject* c) { return *c->getComponent<CableScript>(); }
    BulbScript& bs(GameObject* n) { return *n->getComponent<BulbScript>(); }

    eng::HeadlessGame game;
    GameObject *battery{}, *a{}, *b{}, *ba{}, *ab{}, *cross{};
};

TEST_F(HandPlacedTest, NamedBatteryPowersAndTheWatcherLogsCompletionOnce) {
    game.sendTapRelease(ba);
    game.sendTapRelease(ab);
    game.runFrames(5);
    EXPECT_TRUE(cs(ba).isPowerOn);
    EXPECT_TRUE(bs(a).isLightOn);
    EXPECT_TRUE(bs(b).isLightOn);
    // The battery counts and lights like any node on a hand-placed board.
    EXPECT_EQ(bs(battery).currentConnections, 1);
    EXPECT_TRUE(bs(battery).isLightOn);
    EXPECT_EQ(game.backend.logLines, (std::vector<std::string>{"level Complete"}));
    EXPECT_FALSE(Timer::isTimerStarted);  // the first tap started it, completion stopped it
    game.sendTapRelease(ab);
    game.runFrames(5);
    EXPECT_EQ(game.backend.logLines.size(), 1u);
    EXPECT_TRUE(game.backend.sounds.empty());  // hand-placed cables make no sound
}

TEST_F(HandPlacedTest, TapsWorkWhilePausedAndCrossingsListedByHandRefuse) {
    GameManager::isGamePaused = true;
    game.sendTapRelease(ba);
    EXPECT_EQ(cs(ba).cableSize, 1);
    EXPECT_TRUE(Timer::isTimerStarted);
    cs(cross).cableSize = 1;
    game.sendTapRelease(ab);
    EXPECT_EQ(cs(ab).cableSize, 0);
}

TEST_F(HandPlacedTest, ABatteryTaggedBulbMustBeLitBeforeCompletion) {
    battery->tag = "bulb";
    bs(battery).rightSide = nullptr;  // its cable no longer reaches it: it can never light
    game.sendTapRelease(ba);
    game.sendTapRelease(ab);
    game.runFrames(5);
    EXPECT_TRUE(bs(a).isLightOn);
    EXPECT_FALSE(bs(battery).isLightOn);
    EXPECT_TRUE(game.backend.logLines.empty());
}

TEST_F(HandPlacedTest, TheTestBoxLogsItsTaps) {
    game.sendTapRelease(game.engine.find("Box"));
    EXPECT_EQ(game.backend.logLines, (std::vector<std::string>{"on clicked"}));
}

}  // namespace
