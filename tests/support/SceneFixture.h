#pragma once
// The real scenes on the headless engine, as the tests drive them.

#include <gtest/gtest.h>

#include <string>

#include "board/Bulb.h"
#include "board/Cable.h"
#include "board/LevelGenerator.h"
#include "content/Content.h"
#include "platform/Headless.h"
#include "platform/Ui.h"
#include "state/GameManager.h"
#include "state/Timer.h"

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        GameManager::reset();
        Timer::reset();
        content::Settings settings;
        settings.synthesiseAudio = false;
        settings.socialUrl = "https://example.org/glowgrid";
        content::loadAssets(settings);
        content::registerScenes(game.engine, settings);
    }

    eng::HeadlessGame game;
    std::map<std::string, int>& store = game.backend.memory.values;

    void openLevel(int level) {
        GameManager::levelNo = level;
        game.engine.loadSceneNow("GameScene");
    }
    LevelGenerator& board() const { return *game.engine.find("Board")->getComponent<LevelGenerator>(); }
    Cable& cable(int no) const { return *board().cableList.at(no - 1)->getComponent<Cable>(); }
    // Nodes share their names with the cells under them, so look them up on the board.
    Bulb& node(const std::string& name) const {
        for (eng::GameObject* n : board().bulbList)
            if (n->name == name) return *n->getComponent<Bulb>();
        throw std::runtime_error("no node " + name);
    }
    eng::PopupSlide& popup(const std::string& name) const {
        return *game.engine.find(name)->getComponent<eng::PopupSlide>();
    }
    std::string text(const std::string& name) const { return game.engine.find(name)->getComponent<eng::UIText>()->text; }
    // A tap where a player would put a finger on the cable; true if the cable got it.
    bool tap(int no) { return game.tap(cable(no).gameObject()); }
    void taps(std::initializer_list<int> nos, int framesEach = 1) {
        for (int no : nos) {
            tap(no);
            game.runFrames(framesEach);
        }
    }
    void dismissHelp() {
        game.runSeconds(0.5);
        ASSERT_TRUE(game.pressButton("HelpOkBtn"));
        game.runSeconds(0.5);
    }
    size_t logCount(const std::string& line) const {
        return std::count(game.backend.logLines.begin(), game.backend.logLines.end(), line);
    }
};

// Level 1 solved: every bulb's count met, all joined to the battery.
inline constexpr std::initializer_list<int> kLevel1Solution = {3, 4, 5, 6, 6, 2, 7, 7, 1};
