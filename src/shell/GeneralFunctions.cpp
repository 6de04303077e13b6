#include "shell/GeneralFunctions.h"

#include <cstdint>
#include <optional>

#include "generator/PuzzleCode.h"
#include "levels/LevelCatalogue.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Expected.h"
#include "numbers/IntegerText.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "endless/EndlessPlay.h"
#include "endless/PlayedBoard.h"
#include "state/GameManager.h"
#include "state/PlayerSettings.h"
#include "state/Timer.h"

namespace {

constexpr const char* kSoundOnSprite = "Btn Sound On";
constexpr const char* kSoundOffSprite = "Btn Sound";

// A level button's label: a decimal 32-bit integer, blanks around it and one sign of either kind allowed.
constexpr numbers::IntegerForm kLevelLabel{.blanksAround = true, .plusSign = true};

// The home screen's switch shows the setting on both its image and its button's resting state.
void showSoundSprite(const char* spriteName) {
    eng::GameObject* soundBtn = eng::findExpected("soundBtn");
    if (!soundBtn) return;
    if (auto* image = soundBtn->getComponent<eng::UIImage>()) image->sprite = spriteName;
    if (auto* button = soundBtn->getComponent<eng::UIButton>()) button->normalSprite = spriteName;
}

// The click, then the scene: one place makes the scene's name for every handler. The screen left
// is remembered, so a way back can lead there.
void openAfterClick(GeneralFunctions* gf, const char* scene) {
    GeneralFunctions::cameFrom = eng::activeSceneName();
    gf->startRoutine(gf->playBtnClick(scene));
}

}  // namespace

void GeneralFunctions::onCreate() {
    GameManager::isGamePaused = false;  // any scene load ends a pause
    GameManager::initFirstRun();
    if (eng::activeSceneName() == "HomeScene")
        showSoundSprite(GameManager::isSoundOn() ? kSoundOnSprite : kSoundOffSprite);
}

void GeneralFunctions::startGame() {
    PlayedBoard::playLevel();  // Play always opens a level
    startPuzzle();
}

void GeneralFunctions::startPuzzle() {
    GameManager::isGameOver = false;
    GameManager::isGamePaused = false;
    GameManager::score = 0;
    openAfterClick(this, "GameScene");
}

void GeneralFunctions::loadMainMenu() { openAfterClick(this, "LevelSelectScene"); }

void GeneralFunctions::loadHomeScene() { openAfterClick(this, "HomeScene"); }

void GeneralFunctions::goBack() {
    // Back from a board is to the menu that opened it; a board opened from a board goes home.
    openAfterClick(this, cameFrom == "LevelSelectScene" ? "LevelSelectScene" : "HomeScene");
}

void GeneralFunctions::restartLevel() { openAfterClick(this, "GameScene"); }

void GeneralFunctions::nextLevel() {
    // After a generated puzzle comes the next one of its difficulty; the levels' progress stays.
    if (const std::optional<generator::PuzzleCode>& code = PlayedBoard::puzzle()) {
        PlayedBoard::playPuzzle(EndlessPlay::nextPuzzle(code->difficulty, code->size));
    } else {
        if (GameManager::levelNo < levels::kLevelCount) ++GameManager::levelNo;
        // Progress only ever rises here, and only as far as the level being opened.
        if (GameManager::getMaxUnlockedLevelNo() < GameManager::levelNo)
            GameManager::setMaxUnlockedLevelNo(GameManager::levelNo);
    }
    openAfterClick(this, "GameScene");
}

void GeneralFunctions::playThisLevel(const std::string& levelNoText) {
    std::optional<int32_t> no = numbers::readInteger(levelNoText, kLevelLabel);
    if (!no) return;  // a label that is no number leaves everything as it was
    GameManager::levelNo = *no;
    PlayedBoard::playLevel();
    openAfterClick(this, "GameScene");
}

void GeneralFunctions::pauseGame() {
    GameManager::isGamePaused = true;
    playBtnPressSound();
    Timer::stopTimer();
}

void GeneralFunctions::resumeGame() {
    GameManager::isGamePaused = false;
    playBtnPressSound();
    // Also when no cable had started it before the pause; relaxed play has no clock to start.
    if (GameManager::isTimeTrialMode) Timer::startTimer();
}

void GeneralFunctions::gameOver() {}

void GeneralFunctions::soundOnOff() {
    playBtnPressSound();  // before the switch, so only switching off is heard
    const bool on = !GameManager::isSoundOn();
    GameManager::setSoundOn(on);
    if (eng::activeSceneName() == "HomeScene") showSoundSprite(on ? kSoundOnSprite : kSoundOffSprite);
}

void GeneralFunctions::OnFBClick() {
    if (!socialUrl.empty()) eng::openUrl(socialUrl);
}

void GeneralFunctions::playBtnPressSound() {
    if (PlayerSettings::areEffectsHeard() && btnSound) eng::playClipAtPoint(btnSound, eng::Camera::mainPosition());
}

eng::Routine GeneralFunctions::playBtnClick(std::string sceneName) {
    playBtnPressSound();
    co_await eng::WaitForSeconds{0.5};
    eng::loadScene(sceneName);
}
