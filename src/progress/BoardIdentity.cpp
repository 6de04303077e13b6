#include "progress/BoardIdentity.h"

#include "generator/PuzzleCode.h"
#include "state/GameManager.h"

BoardIdentity BoardIdentity::ofLevel(int32_t levelNo) {
    std::string id = "level-";
    id += std::to_string(levelNo);
    return {id, id};
}

BoardIdentity BoardIdentity::current() {
    const auto code = generator::PuzzleCode::parse(GameManager::puzzleCode);
    if (!code) return ofLevel(GameManager::levelNo);
    const std::string difficulty = generator::nameOf(code->difficulty);
    return {code->date ? "daily" : difficulty, difficulty};
}
