#pragma once
// What the game scene plays: a built-in level (GameManager's levelNo) or a generated puzzle. A code
// is parsed once, where it enters (the code field, a button, the command line), its board generated
// once, and the value carried to the game scene, whose pieces read it here.

#include <cstdint>
#include <optional>
#include <string>

#include "generator/PuzzleCode.h"
#include "levels/LevelCatalogue.h"

class PlayedBoard {
public:
    PlayedBoard() = delete;

    // The level GameManager::levelNo names: no puzzle. Also the state at program start.
    static void playLevel();
    static void playPuzzle(const generator::PuzzleCode& code);

    static const std::optional<generator::PuzzleCode>& puzzle() { return puzzle_; }
    static bool isPuzzle() { return puzzle_.has_value(); }
    // The puzzle's code as a player shares it; empty for a level.
    static const std::string& codeText() { return text_; }
    // The layout the board is built from: the puzzle's, or the level's.
    static const levels::Layout& layout();

private:
    static std::optional<generator::PuzzleCode> puzzle_;
    static std::string text_;
    static levels::Layout generated_;  // the puzzle's board, made when it was chosen
};
