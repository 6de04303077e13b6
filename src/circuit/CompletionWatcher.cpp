// The board's completion watcher: every fixed step, until the level is over, are all bulbs lit?

#include <string>

#include "Bulb.h"
#include "Engine.h"
#include "GameManager.h"
#include "LevelGenerator.h"
#include "Services.h"
#include "Timer.h"
#include "Ui.h"

void LevelGenerator::fixedUpdate() {
    if (isLevelOver) return;
    // Latched once true, so the popup is toggled one time and later changes to the cables are not
    // looked at.
    isLevelOver = isGameOver();
    if (!isLevelOver) return;
    if (GameManager::isTimeTrialMode) Timer::stopTimer();
    if (eng::GameObject* popup = eng::find("LevelCompletePopUp"))
        if (auto* slide = popup->getComponent<eng::PopupSlide>()) slide->toggle();
}

// Looking at the lights is enough, since a cable carries power only when its bulb ends are
// satisfied. With no tagged bulb the answer is true.
bool LevelGenerator::isGameOver() {
    eng::log(std::to_string(eng::findWithTag("bulb").size()));
    for (eng::GameObject* b : eng::findWithTag("bulb")) {
        auto* rec = b->getComponent<::Bulb>();
        if (rec && !rec->isLightOn) return false;
    }
    eng::log("Sending True");
    return true;
}
