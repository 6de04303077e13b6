#pragma once
// The game state every screen shares while the program runs, and the four values kept on the
// device between runs.

#include <cstdint>
#include <string>

class GameManager {
public:
    static int32_t levelNo;
    static int32_t score;
    static bool isGameOver;
    static bool isGameStart;
    static bool isGamePaused;
    static bool isMusicObjectCreated;
    static bool isTimeTrialMode;

    GameManager() = delete;

    // Program start: level 1, not paused, time-trial mode on, no music object yet.
    static void reset();

    static void initFirstRun();
    static int32_t getMaxUnlockedLevelNo();
    static void setMaxUnlockedLevelNo(int32_t no);
    static int32_t getHighScore();
    static bool isHighScore();
    static bool isSoundOn();
    static void setSoundOn(bool value);
    // A short buzz on each tap the board takes, where the device can; its own switch, on at first.
    static constexpr const char* kVibrationOffKey = "isVibrationOff";  // 0, or missing, means on
    static bool isVibrationOn();
    static void setVibrationOn(bool value);
};
