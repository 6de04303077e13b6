#include "shell/GeneralFunctions.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "levels/LevelCatalogue.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Expected.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "state/GameManager.h"
#include "state/Timer.h"

namespace {

constexpr const char* kSoundOnSprite = "Btn Sound On";
constexpr const char* kSoundOffSprite = "Btn Sound";

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A decimal 32-bit integer with optional blanks around it and one optional sign; nothing else.
std::optional<int32_t> parseLevelNo(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars takes a '-' of its own, so the digits are checked here and the sign put back after.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return std::nullopt;
    int64_t magnitude = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// The home screen's switch shows the setting on both its image and its button's resting state.
void showSoundSprite(const std::string& spriteName) {
    eng::GameObject* soundBtn = eng::findExpected("soundBtn");
    if (!soundBtn) return;
    if (auto* image = soundBtn->getComponent<eng::UIImage>()) image->sprite = spriteName;
    if (auto* button = soundBtn->getComponent<eng::UIButton>()) button->normalSprite = spriteName;
}

}  // namespace

void GeneralFunctions::onCreate() {
    GameManager::isGamePaused = false;  // any scene load ends a pause
    GameManager::initFirstRun();
    if (eng::activeSceneName() == "HomeScene")
        showSoundSprite(GameManager::isSoundOn() ? kSoundOnSprite : kSoundOffSprite);
}

void GeneralFunctions::startGame() {
    GameManager::isGameOver = false;
    GameManager::isGamePaused = false;
    GameManager::score = 0;
    startRoutine(playBtnClick("GameScene"));
}

void GeneralFunctions::loadMainMenu() { startRoutine(playBtnClick("LevelSelectScene")); }

void GeneralFunctions::loadHomeScene() { startRoutine(playBtnClick("HomeScene")); }

void GeneralFunctions::restartLevel() { startRoutine(playBtnClick("GameScene")); }

void GeneralFunctions::nextLevel() {
    if (GameManager::levelNo < levels::kLevelCount) ++GameManager::levelNo;
    // Progress only ever rises here, and only as far as the level being opened.
    if (GameManager::getMaxUnlockedLevelNo() < GameManager::levelNo)
        GameManager::setMaxUnlockedLevelNo(GameManager::levelNo);
    startRoutine(playBtnClick("GameScene"));
}

void GeneralFunctions::playThisLevel(const std::string& levelNoText) {
    std::optional<int32_t> no = parseLevelNo(levelNoText);
    if (!no) return;  // a label that is no number leaves everything as it was
    GameManager::levelNo = *no;
    startRoutine(playBtnClick("GameScene"));
}

void GeneralFunctions::pauseGame() {
    GameManager::isGamePaused = true;
    playBtnPressSound();
    Timer::stopTimer();
}

void GeneralFunctions::resumeGame() {
    GameManager::isGamePaused = false;
    playBtnPressSound();
    Timer::startTimer();  // also when no cable had started it before the pause
}

void GeneralFunctions::gameOver() {}

void GeneralFunctions::soundOnOff() {
    playBtnPressSound();  // before the switch, so only switching off is heard
    std::string spriteName;
    if (GameManager::isSoundOn()) {
        GameManager::setSoundOn(false);
        spriteName = kSoundOffSprite;
    } else {
        GameManager::setSoundOn(true);
        spriteName = kSoundOnSprite;
    }
    if (eng::activeSceneName() == "HomeScene") showSoundSprite(spriteName);
}

void GeneralFunctions::OnFBClick() {
    if (!socialUrl.empty()) eng::openUrl(socialUrl);
}

void GeneralFunctions::playBtnPressSound() {
    if (GameManager::isSoundOn() && btnSound) eng::playClipAtPoint(btnSound, eng::Camera::mainPosition());
}

eng::Routine GeneralFunctions::playBtnClick(std::string sceneName) {
    playBtnPressSound();
    co_await eng::WaitForSeconds{0.5};
    eng::loadScene(sceneName);
}
