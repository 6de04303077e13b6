#include "progress/BoardIdentity.h"

#include "state/GameManager.h"

BoardIdentity BoardIdentity::ofLevel(int32_t levelNo) {
    std::string id = "level-" + std::to_string(levelNo);
    return {id, id};
}

BoardIdentity BoardIdentity::current() { return ofLevel(GameManager::levelNo); }
