// The whole game as a player moves through it: home, level select, play, next level.

#include "levels/LevelCatalogue.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "tests/support/SceneFixture.h"

namespace {

// Fixture for tests that play through the real scenes by pressing buttons and tapping cables, then
// read back the scene name, label texts, sounds, music and stored values. Time moves only when a
// test runs frames or seconds, so each check that depends on a scene change or a popup comes after
// such a run.
class FlowTest : public SceneTest {
protected:
    void start() { game.engine.loadSceneNow(content::kFirstScene); }
    // A press, then the half-second scene change.
    void pressAndWait(const std::string& button) {
        // A failed ASSERT returns from this helper alone: the wait is skipped and the test body
        // carries on, so callers check scene() or a label afterwards.
        ASSERT_TRUE(game.pressButton(button)) << button;
        game.runSeconds(0.6);
    }
    const std::string& scene() const { return game.engine.activeSceneName(); }
    std::string playingTrack() const {
        // Gives an empty string when nothing plays, and just the first entry when several do. It
        // can't tell a restart from a track that played on; trackStarts is compared for that.
        return game.backend.playingTracks.empty() ? "" : game.backend.playingTracks.begin()->second;
    }
};

// Level 1's help: a drawn bulb "2" with its two strands, its count and a dotted guide beside the
// words, which say what the small number is; pressed away, it comes back from the pause panel's "?".
TEST_F(FlowTest, TheFirstHelpShowsAnExampleAndComesBackFromTheQuestionMark) {
    openLevel(1);
    game.runSeconds(0.6);
    ASSERT_TRUE(popup("HelpPopUp").isShown());
    EXPECT_EQ(text("HelpExample number"), "2");
    EXPECT_EQ(text("HelpExample count"), "2");
    for (const char* piece : {"HelpExample strandA", "HelpExample strandB", "HelpExample guide"})
        EXPECT_NE(game.engine.find(piece), nullptr) << piece;
    EXPECT_EQ(game.engine.find("HelpExample guide")->getComponent<eng::UIImage>()->sprite, "#dots");
    // The help's words are spread over objects that may share the name HelpLine, so all objects
    // are walked, and the two phrases may stand in different lines.
    bool countSaid = false, dottedSaid = false;
    for (const auto& o : game.engine.objects())
        if (auto* t = o->name == "HelpLine" ? o->getComponent<eng::UIText>() : nullptr) {
            countSaid = countSaid || t->text.find("counts them") != std::string::npos;
            dottedSaid = dottedSaid || t->text.find("Dotted") != std::string::npos;
        }
    EXPECT_TRUE(countSaid && dottedSaid);
    EXPECT_EQ(text("HintCountLbl"), "Hints used: 0");

    ASSERT_TRUE(game.pressButton("HelpOkBtn"));
    game.runSeconds(0.6);
    EXPECT_FALSE(popup("HelpPopUp").blocksInput());
    ASSERT_TRUE(game.pressButton("PauseBtn"));
    game.runSeconds(0.6);
    ASSERT_TRUE(game.pressButton("HelpBtn"));
    game.runSeconds(0.6);
    EXPECT_TRUE(popup("HelpPopUp").isShown());
    ASSERT_TRUE(game.pressButton("HelpOkBtn"));
    game.runSeconds(0.6);
    EXPECT_FALSE(popup("HelpPopUp").isShown());
    // Help opened from the pause panel lies over it, so closing the help must leave both the panel
    // and the paused state in place.
    EXPECT_TRUE(popup("PausePanel").isShown()) << "still paused behind it";
    EXPECT_TRUE(GameManager::isGamePaused);
}

TEST_F(FlowTest, FromHomeThroughLevelOneToLevelTwo) {
    start();
    EXPECT_EQ(scene(), "HomeScene");
    game.runFrames(1);
    EXPECT_EQ(playingTrack(), "menu");
    EXPECT_EQ(store.at("maxUnlockedLevelNo"), 1);

    pressAndWait("PlayBtn");
    EXPECT_EQ(scene(), "GameScene");
    EXPECT_EQ(playingTrack(), "game");
    EXPECT_TRUE(popup("HelpPopUp").isShown());
    // tap() reports whether the tap was taken, so false here shows that the board stays out of
    // reach behind the popup.
    EXPECT_FALSE(tap(1));  // the help popup takes taps until it is dismissed
    dismissHelp();
    taps(kLevel1Solution);
    game.runSeconds(1);
    EXPECT_TRUE(popup("LevelCompletePopUp").isShown());

    pressAndWait("NextBtn");
    EXPECT_EQ(scene(), "GameScene");
    EXPECT_EQ(GameManager::levelNo, 2);
    EXPECT_EQ(text("levelNoLbl"), "Level : 2");
    EXPECT_EQ(store.at("maxUnlockedLevelNo"), 2);
    EXPECT_FALSE(popup("HelpPopUp").isShown());
    EXPECT_EQ(text("TimeLbl"), "6:00");
    // The list is exact: going from level 1 to level 2 loads GameScene again, and a restart of its
    // music would add a second "game".
    EXPECT_EQ(game.backend.trackStarts, (std::vector<std::string>{"menu", "game"}));
}

TEST_F(FlowTest, LevelSelectOffersLevelsUpToTheStoredProgress) {
    // Progress has to be in the store before start(), because the home scene reads and sets up the
    // store as it loads. With neither key set, the test above finds level 1 as the highest
    // unlocked.
    store["isFirstRun"] = 1;
    store["maxUnlockedLevelNo"] = 12;
    start();
    pressAndWait("LevelsBtn");
    EXPECT_EQ(scene(), "LevelSelectScene");
    for (int i = 1; i <= levels::kLevelCount; ++i) {
        eng::GameObject* b = game.engine.find(std::to_string(i));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->child(0)->getComponent<eng::UIText>()->text, std::to_string(i));
        EXPECT_EQ(b->getComponent<eng::UIButton>()->interactable, i <= 12) << i;
    }
    EXPECT_EQ(text("ProgressLbl"), "12 of 50 levels open");
    // pressButton() returns true for a locked button too, so the proof that nothing happened is
    // the unchanged scene and the click count below.
    ASSERT_TRUE(game.pressButton("13"));  // locked: takes the tap and does nothing
    game.runSeconds(1);
    EXPECT_EQ(scene(), "LevelSelectScene");
    EXPECT_EQ(game.backend.soundCount("button"), 1u);  // only the Levels press clicked
    pressAndWait("12");
    EXPECT_EQ(scene(), "GameScene");
    EXPECT_EQ(text("levelNoLbl"), "Level : 12");
    EXPECT_EQ(playingTrack(), "game");
    pressAndWait("PauseBtn");
    pressAndWait("LevelsBtn");
    EXPECT_EQ(scene(), "LevelSelectScene");
    EXPECT_EQ(playingTrack(), "menu");
    pressAndWait("HomeBtn");
    EXPECT_EQ(scene(), "HomeScene");
    // Home and level select share the menu track without a restart.
    EXPECT_EQ(game.backend.trackStarts, (std::vector<std::string>{"menu", "game", "menu"}));
}

TEST_F(FlowTest, SoundSwitchOnHomeSilencesMusicAndClicksOnlyWhenSwitchingOff) {
    start();
    game.runFrames(1);
    auto* icon = game.engine.find("soundBtn")->getComponent<eng::UIImage>();
    EXPECT_EQ(icon->sprite, "Btn Sound On");
    ASSERT_TRUE(game.pressButton("soundBtn"));
    game.runFrames(1);
    // The stored value runs opposite to its key's name: 1 goes with silence and 0 with music
    // playing.
    EXPECT_EQ(store.at("isSoundOn"), 1);
    EXPECT_EQ(icon->sprite, "Btn Sound");
    EXPECT_TRUE(game.backend.playingTracks.empty());
    EXPECT_EQ(game.backend.soundCount("button"), 1u);
    ASSERT_TRUE(game.pressButton("soundBtn"));
    game.runFrames(1);
    EXPECT_EQ(store.at("isSoundOn"), 0);
    EXPECT_EQ(icon->sprite, "Btn Sound On");
    // The count stays at 1 because the press that turns sound back on makes no click.
    EXPECT_EQ(game.backend.soundCount("button"), 1u);
    EXPECT_EQ(playingTrack(), "menu");
}

TEST_F(FlowTest, TheSocialLinkOpensTheConfiguredAddress) {
    start();
    ASSERT_TRUE(game.pressButton("SocialBtn"));
    EXPECT_EQ(game.backend.openedUrls, (std::vector<std::string>{"https://example.org/glowgrid"}));
    EXPECT_EQ(game.backend.soundCount("button"), 0u);
}

TEST_F(FlowTest, TwoQuickPressesClickTwiceAndChangeTheSceneOnce) {
    start();
    ASSERT_TRUE(game.pressButton("LevelsBtn"));
    // 0.2 seconds falls inside the half-second scene change, so the second press lands while the
    // first change is still under way.
    game.runSeconds(0.2);
    ASSERT_TRUE(game.pressButton("LevelsBtn"));
    game.runSeconds(1.0);
    EXPECT_EQ(scene(), "LevelSelectScene");
    EXPECT_EQ(game.backend.soundCount("button"), 2u);
    // A second scene change would be free to start the menu music again; one start covers both
    // home and level select.
    EXPECT_EQ(std::count(game.backend.trackStarts.begin(), game.backend.trackStarts.end(), "menu"), 1);
}

TEST_F(FlowTest, EverySceneKeepsItsPiecesOnScreenAtCommonShapes) {
    // Aspect fitting keeps the side panel and corner buttons inside the canvas, and the camera
    // keeps the board whole, from 4:3 to 21:9; the panel's pieces stand beside the board, or under
    // it on a screen near square.
    for (float aspect : {4.0f / 3, 1.5f, 16.0f / 9, 2.0f, 21.0f / 9}) {
        // The shape is set before the scene loads, so the layout and camera are worked out for it
        // from the start.
        game.backend.screenAspect = aspect;
        GameManager::levelNo = 5;
        game.engine.loadSceneNow("GameScene");
        game.runFrames(1);
        float half = game.engine.canvasHalfWidth();
        for (const char* name : {"PauseBtn", "TimeLbl", "levelNoLbl"}) {
            float x = game.engine.find(name)->transform.position().x;
            EXPECT_LT(std::abs(x) + 0.5f, half) << name << " at " << aspect;
        }
        // The board's corners are in view and clear of the panel.
        const LevelGenerator& b = board();
        // Row 6, column 0 is the bottom left cell and row 0, column 8 the top right one of the 7
        // by 9 board. Positions are cell centres, so 0.65 in world units is added outwards to
        // reach the board's corners before converting to canvas units.
        eng::Vec2 left = game.engine.worldToCanvas(b.gridArray[6][0]->transform.position().xy() + eng::Vec2{-0.65f, -0.65f});
        eng::Vec2 right = game.engine.worldToCanvas(b.gridArray[0][8]->transform.position().xy() + eng::Vec2{0.65f, 0.65f});
        EXPECT_GE(left.x, -half) << aspect;
        EXPECT_GE(left.y, -5.0f) << aspect;
        EXPECT_LE(right.y, 5.0f) << aspect;
        for (const char* name : {"PauseBtn", "TimeLbl", "levelNoLbl"}) {
            const eng::GameObject* o = game.engine.find(name);
            eng::Vec2 at = o->transform.position().xy();
            eng::Vec2 size = o->getComponent<eng::UIRect>()->size;
            const float scale = o->transform.lossyScale().x;
            // Positions are centres and y grows upwards. A piece is beside the board when its left
            // edge is past the board's right edge, or under it when its top edge is below the
            // board's bottom. For example, a piece at x 6, 2 wide at scale 0.5, has its left edge
            // at 5.5 and clears a board ending at 5.4. Either one is enough.
            const bool beside = at.x - size.x * scale / 2 > right.x, under = at.y + size.y * scale / 2 < left.y;
            EXPECT_TRUE(beside || under) << name << " on the board at " << aspect;
        }
    }
}

}  // namespace
