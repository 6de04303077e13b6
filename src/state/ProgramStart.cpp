/*
 * Puts the game's values, the clock and the settings back to their start.
 */
#include "state/ProgramStart.h"

#include "state/GameManager.h"
#include "state/PlayerSettings.h"
#include "state/Timer.h"

namespace state {

void resetAtProgramStart() {
    GameManager::reset();
    Timer::reset();
    PlayerSettings::reset();
}

}  // namespace state
