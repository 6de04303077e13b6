#pragma once
// The real scenes on the headless engine, as the tests drive them: the headless driver, with
// references that fail loudly when what a test names is not there.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include "app/driver/HeadlessDriver.h"
#include "board/Bulb.h"
#include "board/Cable.h"
#include "board/LevelGenerator.h"
#include "platform/Ui.h"
#include "state/GameManager.h"
#include "state/Timer.h"

class SceneTest : public ::testing::Test {
protected:
    static content::Settings settings() {
        content::Settings s = driver::HeadlessDriver::quietSettings();
        s.socialUrl = "https://example.org/glowgrid";
        return s;
    }

    driver::HeadlessDriver drive{settings()};
    eng::HeadlessGame& game = drive.game;
    std::map<std::string, int>& store = game.backend.memory.values;

    void openLevel(int level) { drive.openLevel(level); }
    LevelGenerator& board() const { return must(drive.board(), "no board"); }
    Cable& cable(int no) const { return must(drive.cable(no), "no cable " + std::to_string(no)); }
    Bulb& node(const std::string& name) const { return must(drive.node(name), "no node " + name); }
    eng::PopupSlide& popup(const std::string& name) const { return must(drive.popup(name), "no popup " + name); }
    std::string text(const std::string& name) const { return drive.labelText(name); }
    // A tap where a player would put a finger on the cable; true if the cable got it.
    bool tap(int no) { return drive.tap(cable(no).gameObject()); }
    void taps(std::initializer_list<int> nos, int framesEach = 1) {
        for (int no : nos) {
            tap(no);
            game.runFrames(framesEach);
        }
    }
    void dismissHelp() { ASSERT_TRUE(drive.dismissHelp()); }
    size_t logCount(const std::string& line) const {
        return std::count(game.backend.logLines.begin(), game.backend.logLines.end(), line);
    }

private:
    template <class T>
    static T& must(T* found, const std::string& what) {
        if (!found) throw std::runtime_error(what);
        return *found;
    }
};

// Level 1 solved: every bulb's count met, all joined to the battery.
inline constexpr std::initializer_list<int> kLevel1Solution = {3, 4, 5, 6, 6, 2, 7, 7, 1};
