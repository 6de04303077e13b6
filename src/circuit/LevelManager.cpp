/*
 * Checks each frame whether the tagged bulbs that carry a BulbScript are lit; the first success
 * latches isLevelOver, stops a time-trial clock and logs the result.
 */
#include "LevelManager.h"

#include "BulbScript.h"
#include "Engine.h"
#include "GameManager.h"
#include "Services.h"
#include "Timer.h"

void LevelManager::update() {
    if (isLevelOver) return;
    isLevelOver = isGameOver();
    if (!isLevelOver) return;
    if (GameManager::isTimeTrialMode) Timer::stopTimer();
    eng::log("level Complete");
}

bool LevelManager::isGameOver() {
    for (eng::GameObject* b : eng::findWithTag("bulb"))
        if (auto* rec = b->getComponent<BulbScript>(); rec && !rec->isLightOn) return false;
    return true;
}
