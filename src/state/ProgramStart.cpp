#include "state/ProgramStart.h"

#include "state/GameManager.h"
#include "state/Timer.h"

namespace state {

void resetAtProgramStart() {
    GameManager::reset();
    Timer::reset();
}

}  // namespace state
