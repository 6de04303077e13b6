/*
 * Holds the current choice in three statics that must change together: playPuzzle fills them,
 * playLevel empties them, and layout() looks up a level afresh on each call.
 */
#include "endless/PlayedBoard.h"

#include "state/GameManager.h"

std::optional<generator::PuzzleCode> PlayedBoard::puzzle_;
std::string PlayedBoard::text_;
levels::Layout PlayedBoard::generated_;

void PlayedBoard::playLevel() {
    puzzle_.reset();
    text_.clear();
    generated_ = {};
}

void PlayedBoard::playPuzzle(const generator::PuzzleCode& code) {
    puzzle_ = code;
    text_ = code.text();
    generated_ = code.layout();
}

const levels::Layout& PlayedBoard::layout() {
    return puzzle_ ? generated_ : levels::layout(GameManager::levelNo);
}
