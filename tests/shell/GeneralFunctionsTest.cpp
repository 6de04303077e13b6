// The screens' handlers, pressed the way a player presses them: scene changes after the click,
// level choice and advance, pause and the clock, the sound switch and the social-media link.

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/Camera.h"
#include "platform/Headless.h"
#include "platform/Ui.h"
#include "shell/GeneralFunctions.h"
#include "state/GameManager.h"
#include "state/Timer.h"
#include "state/ProgramStart.h"

namespace {

// Drives GeneralFunctions through a headless engine: a fixture builds the same small screen under
// three scene names, and the tests press its buttons by name, then read the static game state, the
// in-memory store, the recorded sounds and how often a scene was built. Level, score and store are
// read straight after a press, but a scene change shows only once enough time has been run. What a
// test wants built into the screen has to be set before open().
eng::AudioClip namedClip(const char* name) {
    eng::AudioClip clip;
    clip.name = name;
    return clip;
}

const char* const kUrl = "https://social.example/glowgrid";

class GeneralFunctionsTest : public ::testing::Test {
protected:
    // GameManager and Timer keep static state that would otherwise carry over from one test to the
    // next in the same process. The builders registered here run only when a scene is opened, so
    // fixture members changed later still count.
    void SetUp() override {
        state::resetAtProgramStart();
        for (const char* name : {"HomeScene", "LevelSelectScene", "GameScene"})
            game.engine.registerScene(name, [this, name](eng::Engine& e) { buildScreen(e, name); });
    }

    // Every screen: a camera, the handlers' object and a row of buttons bound to them. The home
    // screen's sound switch is "soundBtn"; elsewhere an object of that name stands as a decoy.
    void buildScreen(eng::Engine& e, const std::string& scene) {
        // Counts every build, the one made by open() included, so a test that opens GameScene and
        // then changes to it reads 2.
        ++opened[scene];
        auto* cam = e.createObject("Main Camera");
        cam->tag = "MainCamera";
        cam->addComponent<eng::Camera>();
        gf = e.createObject("GeneralFunctions")->addComponent<GeneralFunctions>();
        gf->btnSound = withClip ? &click : nullptr;
        gf->socialUrl = socialUrl;
        // The buttons capture this local copy, not the member gf, which the next build overwrites.
        // Each screen's buttons so stay bound to the handlers' object of their own scene.
        GeneralFunctions* h = gf;

        float x = -6;
        auto button = [&](const std::string& name, std::function<void()> fn) {
            auto* o = e.createObject(name);
            // The row starts at x = -6 and moves 1.5 for each button, so no two share a place: FB
            // stands at 0, Level at 1.5 and the decoy at 4.5.
            o->transform.localPosition = {x, 0, 0};
            x += 1.5f;
            o->addComponent<eng::UIRect>();
            o->addComponent<eng::UIImage>()->sprite = "authored";
            auto* b = o->addComponent<eng::UIButton>();
            b->normalSprite = "authored";
            // An empty function, as given for Level and the decoy, adds no entry; calling an empty
            // std::function would throw.
            if (fn) b->onClick.push_back(std::move(fn));
            return o;
        };
        button("Play", [h] { h->startGame(); });
        button("Next", [h] { h->nextLevel(); });
        button("Pause", [h] { h->pauseGame(); });
        button("Resume", [h] { h->resumeGame(); });
        button("FB", [h] { h->OnFBClick(); });
        auto* level = button("Level", {});
        auto* label = e.createObject("Text", level)->addComponent<eng::UIText>();
        label->text = levelLabel;
        // The label is a child of the button, so it can only be made after it, and the handler is
        // bound here instead of in button(). It reads the text at the press, not at the build.
        level->getComponent<eng::UIButton>()->onClick = {[h, label] { h->playThisLevel(label->text); }};
        if (scene == "HomeScene") {
            button("soundBtn", [h] { h->soundOnOff(); });
        } else {
            button("Sound", [h] { h->soundOnOff(); });
            button("soundBtn", {});
        }
    }

    // Loads the scene without the handlers' delay, then drops the sounds recorded so far, so
    // clicks() counts from this point. The counts in opened are kept.
    void open(const std::string& scene) {
        game.engine.loadSceneNow(scene);
        game.backend.sounds.clear();
    }
    // ASSERT_TRUE returns from this helper only: a press that fails is reported with the button's
    // name, but the calling test goes on.
    void press(const std::string& name) { ASSERT_TRUE(game.pressButton(name)) << name; }
    size_t clicks() const { return game.backend.soundCount("click"); }
    // Looked up anew at each call, because a scene change replaces the object. A screen must be
    // open, as the result is dereferenced at once.
    eng::UIImage& soundImage() { return *game.engine.find("soundBtn")->getComponent<eng::UIImage>(); }
    eng::UIButton& soundButton() { return *game.engine.find("soundBtn")->getComponent<eng::UIButton>(); }

    eng::HeadlessGame game;
    // A reference into game, which must therefore stay declared before it. Assigning a whole map
    // to store replaces the backend's contents.
    std::map<std::string, int>& store = game.backend.memory.values;
    eng::AudioClip click = namedClip("click");
    bool withClip = true;
    std::string socialUrl = kUrl;
    std::string levelLabel;
    GeneralFunctions* gf = nullptr;
    std::map<std::string, int> opened;
};

// ---- the delayed scene change ----

struct NextLevelCase {
    int32_t levelNo, stored, expectedLevel, expectedStored;
};
// GoogleTest finds PrintTo through the argument's namespace and describes a failing case with it
// instead of printing the struct's bytes.
void PrintTo(const NextLevelCase& c, std::ostream* os) {
    *os << "level " << c.levelNo << ", stored " << c.stored;
}

class NextLevel : public GeneralFunctionsTest, public ::testing::WithParamInterface<NextLevelCase> {};

TEST_P(NextLevel, RaisesLevelAndProgressThenOpensTheGameHalfASecondLater) {
    const NextLevelCase c = GetParam();
    // With isFirstRun already set, opening the screen leaves the case's progress alone; on an
    // empty store it would write 1.
    store = {{"isFirstRun", 1}, {"maxUnlockedLevelNo", c.stored}};
    GameManager::levelNo = c.levelNo;
    open("GameScene");

    press("Next");
    EXPECT_EQ(GameManager::levelNo, c.expectedLevel);  // in effect before the wait
    EXPECT_EQ(store.at("maxUnlockedLevelNo"), c.expectedStored);
    EXPECT_EQ(clicks(), 1u);

    // 0.45 s is still short of the half second and 0.55 s in all is past it. The count is 1
    // beforehand because open() built GameScene once.
    game.runSeconds(0.45);
    EXPECT_EQ(opened["GameScene"], 1);
    game.runSeconds(0.1);
    EXPECT_EQ(opened["GameScene"], 2);
    EXPECT_EQ(GameManager::levelNo, c.expectedLevel);
}

// From 7 with progress 7 both rise to 8; with progress 20 only the level rises, since replaying an
// early level must not lower the progress. 49 still goes to 50, and at 50 neither moves.
INSTANTIATE_TEST_SUITE_P(Progress, NextLevel,
                         ::testing::Values(NextLevelCase{7, 7, 8, 8}, NextLevelCase{7, 20, 8, 20},
                                           NextLevelCase{49, 49, 50, 50}, NextLevelCase{50, 50, 50, 50}));

struct LevelTextCase {
    const char* text;
    bool accepted;
    int32_t level;  // when accepted
};
void PrintTo(const LevelTextCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class PlayThisLevel : public GeneralFunctionsTest, public ::testing::WithParamInterface<LevelTextCase> {};

TEST_P(PlayThisLevel, ANumberSetsTheLevelAndOpensTheGameAnythingElseChangesNothing) {
    const LevelTextCase c = GetParam();
    // No accepted case has level 5, so finding 5 afterwards shows that a refused text left the
    // level untouched.
    GameManager::levelNo = 5;
    // Has to come before open(), which copies it into the button's label.
    levelLabel = c.text;
    open("LevelSelectScene");

    press("Level");
    game.runSeconds(0.6);
    EXPECT_EQ(GameManager::levelNo, c.accepted ? c.level : 5);
    EXPECT_EQ(clicks(), c.accepted ? 1u : 0u);
    EXPECT_EQ(opened["GameScene"], c.accepted ? 1 : 0);
    EXPECT_EQ(game.engine.activeSceneName(), c.accepted ? "GameScene" : "LevelSelectScene");
}

// Surrounding white space and a single sign are accepted, and the number is not held to the range
// of levels: 0, 51 and -3 pass. The bound is that of int32_t: 2147483647 passes and 2147483648 is
// refused. The two longest texts exceed 32 and 64 bits, so a conversion that wrapped would be
// caught. The lowest value is written as a subtraction because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlayThisLevel,
    ::testing::Values(LevelTextCase{"12", true, 12}, LevelTextCase{" 12 ", true, 12}, LevelTextCase{"+12", true, 12},
                      LevelTextCase{"\t7\n", true, 7}, LevelTextCase{"0", true, 0}, LevelTextCase{"51", true, 51},
                      LevelTextCase{"-3", true, -3}, LevelTextCase{"2147483647", true, 2147483647},
                      LevelTextCase{"-2147483648", true, -2147483647 - 1}, LevelTextCase{"abc", false, 0},
                      LevelTextCase{"", false, 0}, LevelTextCase{"   ", false, 0}, LevelTextCase{"12a", false, 0},
                      LevelTextCase{"1 2", false, 0}, LevelTextCase{"+", false, 0}, LevelTextCase{"+-1", false, 0},
                      LevelTextCase{"- 1", false, 0}, LevelTextCase{"1.5", false, 0},
                      LevelTextCase{"2147483648", false, 0}, LevelTextCase{"99999999999", false, 0},
                      LevelTextCase{"99999999999999999999999", false, 0}));

TEST_F(GeneralFunctionsTest, TwoQuickPressesClickTwiceAndChangeTheSceneOnce) {
    open("HomeScene");
    press("Play");
    // Well inside the half-second wait: the first change falls due at 0.5 s, while the second
    // press at 0.2 s starts one due at about 0.7 s.
    game.runSeconds(0.2);
    press("Play");  // the old screen is still live
    EXPECT_EQ(clicks(), 2u);

    game.runSeconds(1.0);  // the second change dies with the scene that started it
    EXPECT_EQ(opened["GameScene"], 1);
    EXPECT_EQ(clicks(), 2u);
}

TEST_F(GeneralFunctionsTest, StartGameAfterAPauseClearsTheRunAndKeepsTheLevel) {
    GameManager::levelNo = 9;
    open("GameScene");
    press("Pause");
    GameManager::isGameOver = true;
    GameManager::score = 40;

    press("Play");
    EXPECT_FALSE(GameManager::isGamePaused);  // before the new scene's own creation clears it
    EXPECT_FALSE(GameManager::isGameOver);
    EXPECT_EQ(GameManager::score, 0);
    game.runSeconds(0.6);
    EXPECT_EQ(opened["GameScene"], 2);
    EXPECT_EQ(GameManager::levelNo, 9);
}

// ---- pause, resume and the clock ----

TEST_F(GeneralFunctionsTest, PauseStopsAndResumeStartsTheClockEvenIfItNeverRan) {
    open("GameScene");
    ASSERT_FALSE(Timer::isTimerStarted);

    press("Resume");  // no cable was tapped yet
    EXPECT_FALSE(GameManager::isGamePaused);
    EXPECT_TRUE(Timer::isTimerStarted);

    press("Pause");
    EXPECT_TRUE(GameManager::isGamePaused);
    EXPECT_FALSE(Timer::isTimerStarted);

    press("Resume");
    EXPECT_FALSE(GameManager::isGamePaused);
    EXPECT_TRUE(Timer::isTimerStarted);

    EXPECT_EQ(clicks(), 3u);
    game.runSeconds(1.0);
    EXPECT_EQ(opened["GameScene"], 1);  // pausing is no scene change
}

// ---- the button sound ----

struct ClickCase {
    // The last member, clicks, is the number of sounds expected from one press on Play.
    bool soundOn, withClip;
    size_t clicks;
};
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << "sound " << (c.soundOn ? "on" : "off") << (c.withClip ? ", clip" : ", no clip");
}

class ButtonSound : public GeneralFunctionsTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonSound, ClicksOnlyWithSoundOnAndAClipAndTheHandlersWorkEitherWay) {
    const ClickCase c = GetParam();
    withClip = c.withClip;
    // The stored value is inverted: 0 means sound on and 1 means sound off.
    store["isSoundOn"] = c.soundOn ? 0 : 1;
    open("HomeScene");

    press("Play");
    game.runSeconds(0.6);
    // Takes in all recorded sounds, not just those named "click", so a wrong clip would fail here
    // too.
    EXPECT_EQ(game.backend.sounds.size(), c.clicks);
    EXPECT_EQ(opened["GameScene"], 1);
}

INSTANTIATE_TEST_SUITE_P(Settings, ButtonSound,
                         ::testing::Values(ClickCase{true, true, 1}, ClickCase{false, true, 0},
                                           ClickCase{true, false, 0}));

// ---- the sound switch ----

TEST_F(GeneralFunctionsTest, SoundSwitchOnTheHomeScreenClicksOnlyWhenSwitchingOff) {
    open("HomeScene");
    // An empty store counts as sound on, and opening the screen has already replaced the
    // "authored" sprite. The image and the button's normalSprite are checked as a pair, since both
    // must follow the setting.
    EXPECT_EQ(soundImage().sprite, "Btn Sound On");
    EXPECT_EQ(soundButton().normalSprite, "Btn Sound On");

    press("soundBtn");
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(store.at("isSoundOn"), 1);
    EXPECT_EQ(soundImage().sprite, "Btn Sound");
    EXPECT_EQ(soundButton().normalSprite, "Btn Sound");

    press("soundBtn");
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(store.at("isSoundOn"), 0);
    EXPECT_EQ(soundImage().sprite, "Btn Sound On");
    EXPECT_EQ(soundButton().normalSprite, "Btn Sound On");
}

TEST_F(GeneralFunctionsTest, SoundSwitchElsewhereChangesTheSettingAndNoSprite) {
    open("GameScene");
    press("Sound");
    EXPECT_EQ(store.at("isSoundOn"), 1);
    press("Sound");
    EXPECT_EQ(store.at("isSoundOn"), 0);
    // These read the decoy, so a handler that looked for "soundBtn" by name on every screen would
    // be caught changing it.
    EXPECT_EQ(soundImage().sprite, "authored");
    EXPECT_EQ(soundButton().normalSprite, "authored");
}

struct SwitchShowsCase {
    std::optional<int> stored;
    const char* sprite;
};
void PrintTo(const SwitchShowsCase& c, std::ostream* os) {
    *os << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing");
}

class SwitchOnOpening : public GeneralFunctionsTest, public ::testing::WithParamInterface<SwitchShowsCase> {};

TEST_P(SwitchOnOpening, TheHomeScreenShowsTheStoredSetting) {
    // Without a stored value the key is left out altogether, which differs from storing 0 but must
    // show the same sprite.
    if (GetParam().stored) store["isSoundOn"] = *GetParam().stored;
    open("HomeScene");
    EXPECT_EQ(soundImage().sprite, GetParam().sprite);
    EXPECT_EQ(soundButton().normalSprite, GetParam().sprite);
}

// A number other than 0 and 1 is tried as well: 5 shows the same sprite as 1, sound off.
INSTANTIATE_TEST_SUITE_P(Stored, SwitchOnOpening,
                         ::testing::Values(SwitchShowsCase{std::nullopt, "Btn Sound On"},
                                           SwitchShowsCase{0, "Btn Sound On"}, SwitchShowsCase{1, "Btn Sound"},
                                           SwitchShowsCase{5, "Btn Sound"}));

// ---- creation and the link ----

TEST_F(GeneralFunctionsTest, CreationEndsAPauseAndMarksTheFirstRunOnce) {
    GameManager::isGamePaused = true;
    open("GameScene");
    EXPECT_FALSE(GameManager::isGamePaused);
    // Comparing the whole map also proves that creation wrote nothing else, such as a default for
    // isSoundOn.
    EXPECT_EQ(store, (std::map<std::string, int>{{"isFirstRun", 1}, {"maxUnlockedLevelNo", 1}}));

    // Raised by hand so that a second first-run setup, which would put 1 back, shows up below.
    store["maxUnlockedLevelNo"] = 17;
    open("HomeScene");
    EXPECT_EQ(store.at("isFirstRun"), 1);
    EXPECT_EQ(store.at("maxUnlockedLevelNo"), 17);
}

TEST_F(GeneralFunctionsTest, SocialLinkOpensTheSettingsAddressWithoutAClick) {
    open("HomeScene");
    press("FB");
    // The list holds a single entry, so one press opens the address exactly once.
    EXPECT_EQ(game.backend.openedUrls, (std::vector<std::string>{kUrl}));
    EXPECT_TRUE(game.backend.sounds.empty());
}

TEST_F(GeneralFunctionsTest, SocialLinkWithNoAddressOpensNothing) {
    // Cleared before open(), because the build copies the address into the handlers' object.
    socialUrl.clear();
    open("HomeScene");
    press("FB");
    EXPECT_TRUE(game.backend.openedUrls.empty());
}

}  // namespace
