#include "state/GameManager.h"

#include "platform/Services.h"

namespace {
// The stored keys; "isSoundOn" is kept inverted: 0 means sound on.
constexpr const char* kFirstRun = "isFirstRun";
constexpr const char* kMaxUnlocked = "maxUnlockedLevelNo";
constexpr const char* kTopScore = "TopScore";
constexpr const char* kSoundOff = "isSoundOn";
}  // namespace

int32_t GameManager::levelNo = 1;
int32_t GameManager::score = 0;
bool GameManager::isGameOver = false;
bool GameManager::isGameStart = false;
bool GameManager::isGamePaused = false;
bool GameManager::isMusicObjectCreated = false;
bool GameManager::isTimeTrialMode = true;

void GameManager::reset() {
    levelNo = 1;
    score = 0;
    isGameOver = false;
    isGameStart = false;
    isGamePaused = false;
    isMusicObjectCreated = false;
    isTimeTrialMode = true;
}

void GameManager::initFirstRun() {
    if (eng::Prefs::getInt(kFirstRun) != 0) return;
    eng::Prefs::setInt(kFirstRun, 1);
    // A mark lost from a damaged store is no new device: progress read beside it stays.
    if (eng::Prefs::getInt(kMaxUnlocked) == 0) setMaxUnlockedLevelNo(1);
}

int32_t GameManager::getMaxUnlockedLevelNo() {
    // Below 1 every level would be locked: a hand-edited or damaged value reads as a fresh device's.
    if (eng::Prefs::getInt(kMaxUnlocked) < 1) setMaxUnlockedLevelNo(1);
    return eng::Prefs::getInt(kMaxUnlocked);
}

void GameManager::setMaxUnlockedLevelNo(int32_t no) { eng::Prefs::setInt(kMaxUnlocked, no); }

int32_t GameManager::getHighScore() { return eng::Prefs::getInt(kTopScore); }

bool GameManager::isHighScore() {
    if (score <= eng::Prefs::getInt(kTopScore)) return false;
    eng::Prefs::setInt(kTopScore, score);
    return true;
}

bool GameManager::isSoundOn() { return eng::Prefs::getInt(kSoundOff) == 0; }

void GameManager::setSoundOn(bool value) { eng::Prefs::setInt(kSoundOff, value ? 0 : 1); }

bool GameManager::isVibrationOn() { return eng::Prefs::getInt(kVibrationOffKey) == 0; }

void GameManager::setVibrationOn(bool value) { eng::Prefs::setInt(kVibrationOffKey, value ? 0 : 1); }
