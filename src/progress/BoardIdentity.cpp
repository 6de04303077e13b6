#include "progress/BoardIdentity.h"

#include "endless/PlayedBoard.h"
#include "generator/PuzzleCode.h"
#include "state/GameManager.h"

BoardIdentity BoardIdentity::ofLevel(int32_t levelNo) {
    std::string id = "level-";
    id += std::to_string(levelNo);
    return {id, id};
}

BoardIdentity BoardIdentity::current() {
    const std::optional<generator::PuzzleCode>& code = PlayedBoard::puzzle();
    if (!code) return ofLevel(GameManager::levelNo);
    const std::string difficulty = generator::nameOf(code->difficulty);
    return {code->date ? "daily" : difficulty, difficulty};
}
