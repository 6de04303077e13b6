// The shared game state and the values stored on the device.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/Headless.h"
#include "state/GameManager.h"

namespace {

// State lives in two places: static fields, which outlast a test and so are reset before each one,
// and a key-value map in the headless game's memory, which is new with each fixture. Tests plant
// values in either, call GameManager, and check both what comes back and what is left stored,
// since some reads also write.
class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override { GameManager::reset(); }
    eng::HeadlessGame game;
    // Bound to a map inside game, so it must be declared after it: members are initialised in
    // declaration order.
    std::map<std::string, int>& store = game.backend.memory.values;
};

TEST_F(GameManagerTest, ProgramStartValues) {
    GameManager::levelNo = 9;
    GameManager::isGamePaused = true;
    GameManager::isMusicObjectCreated = true;
    GameManager::reset();
    EXPECT_EQ(GameManager::levelNo, 1);
    EXPECT_EQ(GameManager::score, 0);
    EXPECT_FALSE(GameManager::isGamePaused);
    EXPECT_FALSE(GameManager::isMusicObjectCreated);
    EXPECT_TRUE(GameManager::isTimeTrialMode);
}

TEST_F(GameManagerTest, EmptyStoreGivesTheDefaultsAndProgressIsWrittenAsOne) {
    EXPECT_TRUE(GameManager::isSoundOn());
    EXPECT_EQ(GameManager::getHighScore(), 0);
    EXPECT_FALSE(GameManager::isHighScore());  // score 0 is no record
    // Asking for the record leaves no key behind, while asking for the progress below stores the 1
    // it returns.
    EXPECT_EQ(store.count("TopScore"), 0u);
    EXPECT_EQ(GameManager::getMaxUnlockedLevelNo(), 1);
    EXPECT_EQ(store.at("maxUnlockedLevelNo"), 1);
}

TEST_F(GameManagerTest, FirstRunMarksOnceAndNeverResetsProgress) {
    GameManager::initFirstRun();
    // Comparing the whole map also shows that no other key was written.
    EXPECT_EQ(store, (std::map<std::string, int>{{"isFirstRun", 1}, {"maxUnlockedLevelNo", 1}}));
    store["maxUnlockedLevelNo"] = 17;
    GameManager::initFirstRun();
    EXPECT_EQ(store, (std::map<std::string, int>{{"isFirstRun", 1}, {"maxUnlockedLevelNo", 17}}));
}

TEST_F(GameManagerTest, MissingZeroOrNegativeProgressReadsAsOne) {
    // With the first run already marked, the getter itself has to supply the missing 1.
    store["isFirstRun"] = 1;
    EXPECT_EQ(GameManager::getMaxUnlockedLevelNo(), 1);
    EXPECT_EQ(store.at("maxUnlockedLevelNo"), 1);
    for (int stored : {0, -5, INT32_MIN}) {
        store["maxUnlockedLevelNo"] = stored;
        EXPECT_EQ(GameManager::getMaxUnlockedLevelNo(), 1) << stored;
        EXPECT_EQ(store.at("maxUnlockedLevelNo"), 1) << stored;
    }
}

TEST_F(GameManagerTest, SetMaxUnlockedWritesAsGivenEvenLower) {
    store["maxUnlockedLevelNo"] = 10;
    // The old value is not kept as a floor: 10 followed by 3 reads back as 3.
    GameManager::setMaxUnlockedLevelNo(3);
    EXPECT_EQ(GameManager::getMaxUnlockedLevelNo(), 3);
}

TEST_F(GameManagerTest, SoundIsStoredInverted) {
    struct Case {
        int stored;
        bool on;
    };
    // Zero means on, which matches the answer for a missing key; the nonzero values, even -1, mean
    // off.
    for (Case c : {Case{0, true}, Case{1, false}, Case{5, false}, Case{-1, false}}) {
        store["isSoundOn"] = c.stored;
        EXPECT_EQ(GameManager::isSoundOn(), c.on) << c.stored;
    }
    GameManager::setSoundOn(false);
    EXPECT_EQ(store.at("isSoundOn"), 1);
    EXPECT_FALSE(GameManager::isSoundOn());
    GameManager::setSoundOn(true);
    EXPECT_EQ(store.at("isSoundOn"), 0);
    EXPECT_TRUE(GameManager::isSoundOn());
}

TEST_F(GameManagerTest, HighScoreOnlyWhenStrictlyGreater) {
    store["TopScore"] = 40;
    GameManager::score = 40;
    EXPECT_FALSE(GameManager::isHighScore());
    EXPECT_EQ(store.at("TopScore"), 40);
    GameManager::score = 41;
    // The question also stores the new record: nothing else is called before the 41 is read back
    // below, so a true answer has already replaced the 40.
    EXPECT_TRUE(GameManager::isHighScore());
    EXPECT_EQ(GameManager::getHighScore(), 41);
}

}  // namespace
