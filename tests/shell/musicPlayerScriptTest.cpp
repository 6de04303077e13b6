// The background music across scenes: one surviving player, the menu track on both menu screens
// without a restart, the game track on the game screen, silence while sound is off.

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Headless.h"
#include "shell/musicPlayerScript.h"
#include "state/GameManager.h"
#include "state/Timer.h"
#include "state/ProgramStart.h"

namespace {

eng::AudioClip namedClip(const char* name) {
    eng::AudioClip clip;
    clip.name = name;
    return clip;
}

using Names = std::vector<std::string>;

class MusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        state::resetAtProgramStart();
        for (const char* name : {"HomeScene", "LevelSelectScene", "GameScene", "CreditsScene"})
            game.engine.registerScene(name, [this](eng::Engine& e) { buildMusic(e); });
    }

    // Every scene holds its own music object; its tracks are authored active so that a copy that
    // failed to give way would be heard.
    void buildMusic(eng::Engine& e) {
        auto* music = e.createObject("Music");
        auto* player = music->addComponent<musicPlayerScript>();
        for (const eng::AudioClip* clip : {&menu, &gameTrack, &spare}) {
            auto* track = e.createObject(clip->name, music);
            track->addComponent<eng::MusicTrack>()->clip = clip;
            player->musicList.push_back(track);
        }
        if (!first) first = player;
    }

    // The scene changes at the end of one frame; the player follows it in the next.
    void open(const std::string& scene) {
        game.engine.loadScene(scene);
        game.runFrames(2);
    }
    Names playing() const {
        Names out;
        for (auto& [id, clip] : game.backend.playingTracks) out.push_back(clip);
        return out;
    }
    Names activeTracks() const {
        Names out;
        for (auto* t : first->musicList)
            if (t->activeSelf()) out.push_back(t->name);
        return out;
    }
    const Names& starts() const { return game.backend.trackStarts; }

    eng::HeadlessGame game;
    eng::AudioClip menu = namedClip("menu"), gameTrack = namedClip("game"), spare = namedClip("spare");
    musicPlayerScript* first = nullptr;
};

struct StartCase {
    int storedSound;  // 0: sound on
    Names tracks;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << "stored sound " << c.storedSound; }

class MusicAtStart : public MusicTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(MusicAtStart, OnTheHomeScreenOnlyTheMenuTrackPlaysAndOnlyWithSoundOn) {
    game.backend.memory.values["isSoundOn"] = GetParam().storedSound;
    game.engine.loadSceneNow("HomeScene");
    game.runFrames(1);
    EXPECT_EQ(activeTracks(), GetParam().tracks);
    EXPECT_EQ(playing(), GetParam().tracks);
    EXPECT_EQ(starts(), GetParam().tracks);
}

INSTANTIATE_TEST_SUITE_P(Sound, MusicAtStart,
                         ::testing::Values(StartCase{0, {"menu"}}, StartCase{1, {}}));

TEST_F(MusicTest, OnePlayerFollowsTheScenesAndRestartsOnlyWhenTheTrackChanges) {
    game.engine.loadSceneNow("HomeScene");
    game.runFrames(1);

    open("LevelSelectScene");
    EXPECT_EQ(starts(), (Names{"menu"}));  // not restarted between the menu screens
    EXPECT_EQ(game.engine.componentsOfType<musicPlayerScript>(), std::vector<musicPlayerScript*>{first});

    open("GameScene");
    EXPECT_EQ(activeTracks(), (Names{"game"}));
    EXPECT_EQ(playing(), (Names{"game"}));

    open("CreditsScene");  // a scene of no known name leaves the music as it is
    EXPECT_EQ(playing(), (Names{"game"}));

    open("HomeScene");
    game.runFrames(10);
    EXPECT_EQ(starts(), (Names{"menu", "game", "menu"}));
    EXPECT_EQ(playing(), (Names{"menu"}));
    EXPECT_EQ(game.engine.componentsOfType<musicPlayerScript>(), std::vector<musicPlayerScript*>{first});
}

TEST_F(MusicTest, SoundOffSilencesNextFrameAndSoundOnStartsThisScreensTrack) {
    game.engine.loadSceneNow("HomeScene");
    open("GameScene");
    ASSERT_EQ(playing(), (Names{"game"}));

    GameManager::setSoundOn(false);
    game.runFrames(1);
    EXPECT_TRUE(activeTracks().empty());
    EXPECT_TRUE(playing().empty());

    open("HomeScene");
    game.runFrames(30);
    EXPECT_TRUE(playing().empty());

    GameManager::setSoundOn(true);
    game.runFrames(1);
    EXPECT_EQ(playing(), (Names{"menu"}));
    EXPECT_EQ(starts(), (Names{"menu", "game", "menu"}));
}

}  // namespace
