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
    // Per size too: a 7 by 9 board's names stay as they are, another size's end in ".RxC".
    std::string difficulty = generator::nameOf(code->difficulty);
    difficulty.append(generator::PuzzleCode::keySuffix(code->size));
    return {code->date ? "daily" : difficulty, difficulty};
}
