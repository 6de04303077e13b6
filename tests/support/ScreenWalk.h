#pragma once
// Opens a screen of the table in ScreenShapes.h the way a player reaches it, on any engine the
// driver runs: the scene, the presses, the level played through, the popup in front.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/driver/Driver.h"
#include "endless/PlayedBoard.h"
#include "generator/PuzzleCode.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "progress/BoardIdentity.h"
#include "progress/Records.h"
#include "state/GameManager.h"
#include "tests/support/ScreenShapes.h"

namespace shapes {

// Every level open and some solved: the longest offer on the home screen, marks and times on the
// level select; thousands of endless puzzles solved, slowly, and daily ones this month: the
// statistics' widest figures.
inline void storeSomeProgress() {
    eng::Prefs::setInt("maxUnlockedLevelNo", 50);
    for (int level : {1, 2, 9, 10, 11, 20, 44, 50})
        eng::Prefs::setInt(Records::key(BoardIdentity::ofLevel(level).recordId, false), 125 * 1000);
    std::vector<int> times;
    for (int i = 0; i < 30; ++i) times.push_back(59'000 + i * 10'000);
    const int month = eng::localDate() / 100 * 100;
    eng::Prefs::setAll({{"solvedEasy", 12345},
                        {"solvedMedium", 12345},
                        {"solvedHard", 12345},
                        {"dailyLongest", 365},
                        {"best.easy", 59'000},
                        {"best.medium", 59'000},
                        {"best.hard", 59'000}},
                       {{"recent.easy", times},
                        {"recent.medium", times},
                        {"recent.hard", times},
                        {"dailyDays", {month + 1, month + 2, month + 28}}});
}

// Each stored key of a comma-separated list set to `value`.
inline void setEach(const char* keys, int value) {
    std::stringstream list(keys);
    for (std::string key; std::getline(list, key, ',');) eng::Prefs::setInt(key, value);
}

// Level 1 solved: every bulb's count met, all joined to the battery.
inline constexpr int kLevelOneSolution[] = {3, 4, 5, 6, 6, 2, 7, 7, 1};

// Fails the test (fatally) where the way there is not open to a finger.
inline void openScreen(driver::Driver& drive, const Screen& s) {
    for (const Screen& any : kScreens)
        if (any.settings) setEach(any.settings, 0);
    if (s.settings) setEach(s.settings, 1);
    GameManager::levelNo = s.level;
    if (s.code) PlayedBoard::playPuzzle(*generator::PuzzleCode::parse(s.code));
    else PlayedBoard::playLevel();
    drive.open(s.scene);
    drive.runSeconds(0.6);
    // A board a screen before left kept (a hint laid a strand) is started over, as a player would.
    if (drive.popupShown("ResumePopUp") && !(s.front && std::string(s.front) == "ResumePopUp")) {
        ASSERT_TRUE(drive.press("StartOverBtn")) << s.name;
        drive.runSeconds(0.6);
    }
    std::stringstream presses(s.presses);
    for (std::string name; std::getline(presses, name, ',');) {
        ASSERT_TRUE(drive.press(name)) << name << " on " << s.name;
        drive.runSeconds(0.6);
    }
    if (s.solve) {
        for (int no : kLevelOneSolution) {
            ASSERT_TRUE(drive.tapCable(no)) << "cable " << no;
            drive.runFrames(2);
        }
        drive.runSeconds(1);
        ASSERT_TRUE(drive.popupShown("LevelCompletePopUp")) << "level 1 solved";
    }
    if (s.front && !drive.popupShown(s.front)) {
        eng::PopupSlide* slide = drive.popup(s.front);
        ASSERT_NE(slide, nullptr) << s.front;
        slide->toggle();
    }
    drive.runSeconds(1.2);
    if (s.front) {
        ASSERT_TRUE(drive.popupShown(s.front)) << s.front;
    }
}

}  // namespace shapes
