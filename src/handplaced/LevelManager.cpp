/*
 * Polls the objects tagged as bulbs on each update and, once none is found unlit, stops the
 * time-trial timer and logs the completion. isLevelOver then stays set, so this happens only once.
 */
#include "handplaced/LevelManager.h"

#include "handplaced/BulbScript.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "state/GameManager.h"
#include "state/Timer.h"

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
