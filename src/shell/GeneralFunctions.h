#pragma once
// The handlers the buttons of every screen call: moving between scenes, choosing and advancing
// levels, pause and resume, the sound switch, the button click and the social-media link.

#include <string>

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"

class GeneralFunctions : public eng::Behaviour<GeneralFunctions> {
public:
    const eng::AudioClip* btnSound = nullptr;  // no clip: every handler works without the click
    std::string socialUrl;                      // the maker's social-media page; empty opens nothing
    // The screen the last scene change left, as a new process finds it: none.
    static inline std::string cameFrom;

    void onCreate() override;

    void startGame();
    // Opens "GameScene" on the generated puzzle GameManager names, or on the level when it names
    // none; startGame is this on the level.
    void startPuzzle();
    void loadMainMenu();
    void loadHomeScene();
    // Back to the menu the player came from: the level select, else the home screen.
    void goBack();
    void restartLevel();
    void nextLevel();
    void playThisLevel(const std::string& levelNoText);
    void pauseGame();
    void resumeGame();
    void gameOver();
    void soundOnOff();
    void OnFBClick();
    void playBtnPressSound();

    // The click at once, then the scene half a second of game time later.
    eng::Routine playBtnClick(std::string sceneName);
};
