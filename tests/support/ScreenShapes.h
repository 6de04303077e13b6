#pragma once
// The window shapes every screen must fit, and the screens a player meets, for any test that
// walks the game across shapes: from the smallest phone to the largest desktop, every aspect
// from 1:2.4 to 2.4:1, and the seams between the layouts' forms.

namespace shapes {

struct ScreenShape {
    int width, height;  // pixels (CSS pixels for the phones)
    const char* what;
    constexpr float aspect() const { return static_cast<float>(width) / static_cast<float>(height); }
};

// The phones of the browser test, in CSS pixels (three device pixels each), and the desktop's
// own window: the shapes whose targets must suit a finger or a mouse.
inline constexpr ScreenShape kPhoneSideways{844, 390, "phone held sideways"};
inline constexpr ScreenShape kPhoneUpright{390, 844, "phone held upright"};
inline constexpr ScreenShape kDesktop{1500, 1000, "the desktop's window"};

inline constexpr ScreenShape kScreenShapes[] = {
    kDesktop,
    {1000, 1000, "square window"},
    {1000, 900, "near square, wider"},
    {1100, 1000, "near square, wider still"},
    {960, 985, "near square, a little taller"},
    {1390, 1000, "just short of sideways"},
    {1410, 1000, "just sideways"},
    {1000, 1010, "just upright"},
    {768, 1024, "tablet upright"},
    {820, 1180, "tablet upright, narrower"},
    {1024, 768, "tablet sideways"},
    {1280, 800, "laptop"},
    {2400, 1080, "wide phone sideways"},
    {2560, 1080, "ultra-wide monitor"},
    {1080, 2400, "wide phone upright"},
    {480, 320, "small window"},
    {320, 480, "small window upright"},
    kPhoneSideways,
    kPhoneUpright,
    {320, 768, "narrowest, smallest"},
    {900, 2160, "narrowest, largest"},
    {768, 320, "widest, smallest"},
    {3840, 1600, "widest, largest"},
    {3840, 2160, "largest"},
};

// Every aspect between the two extremes, a step apart, at this height: the layouts follow the
// shape alone, so a sweep finds a seam the table above steps over.
inline constexpr float kNarrowest = 1 / 2.4f, kWidest = 2.4f, kAspectStep = 0.04f;
inline constexpr int kSweepHeight = 1000;

// A screen as a player reaches it: a scene on a level, the buttons pressed in order (by name,
// comma-separated), and the popup or panel then in front, if any. `solve` plays the level to its
// end first (level 1 only: its solution is known).
struct Screen {
    const char* name;
    const char* scene;
    int level;
    const char* presses;
    const char* front;  // shown when the presses leave it hidden; nullptr: the scene itself
    bool solve = false;
    const char* code = nullptr;  // a generated board played instead of the level
    const char* settings = nullptr;  // switched on for it (store keys, comma-separated); off for the rest
};

inline constexpr Screen kScreens[] = {
    {"home", "HomeScene", 44, "", nullptr},
    {"endless", "HomeScene", 44, "EndlessBtn", "EndlessPanel"},
    {"settings", "HomeScene", 44, "SettingsBtn", "SettingsPanel"},
    {"stats", "HomeScene", 44, "StatsBtn", "StatsPanel"},
    {"levels", "LevelSelectScene", 44, "", nullptr},
    {"game", "GameScene", 44, "", nullptr},
    {"help", "GameScene", 1, "", "HelpPopUp"},
    {"pause", "GameScene", 44, "PauseBtn", "PausePanel"},
    {"pause-settings", "GameScene", 44, "PauseBtn,SettingsBtn", "SettingsPanel"},
    {"complete", "GameScene", 1, "HelpOkBtn", "LevelCompletePopUp", true},
    {"fail", "GameScene", 44, "", "LevelFailPopUp"},
    {"resume", "GameScene", 44, "", "ResumePopUp"},
    // A hint's reason among the longest: "This 4 needs more than its other cables give: lay one here".
    {"hint", "GameScene", 0, "HintBtn", nullptr, false, "hard-6"},
    // Boards of every size at the edges, and the panel's Small and Large.
    {"game-5x5", "GameScene", 0, "", nullptr, false, "easy-5x5-1"},
    {"game-11x13", "GameScene", 0, "", nullptr, false, "hard-11x13-3"},
    {"game-6x12", "GameScene", 0, "", nullptr, false, "medium-6x12-7"},
    {"game-11x5", "GameScene", 0, "", nullptr, false, "easy-11x5-2"},
    {"game-5x7", "GameScene", 0, "", nullptr, false, "easy-5x7-0"},
    {"game-9x11", "GameScene", 0, "", nullptr, false, "hard-9x11-42"},
    // Relaxed play's own figures, in high contrast.
    {"stats-relaxed", "HomeScene", 44, "StatsBtn", "StatsPanel", false, nullptr, "relaxedMode,highContrast"},
};

}  // namespace shapes
