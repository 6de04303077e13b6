#pragma once
// The solver's view of a board: nodes, the cables between them and which cables cross.

#include <vector>

#include "levels/LevelCatalogue.h"
#include "model/Board.h"

namespace solver {

// The solver reasons on the board value itself: link i is cable number i + 1 on the board.
using Node = model::Node;
using Link = model::Link;
using Puzzle = model::Board;

// Strands per link, each 0..2, indexed like Puzzle::links.
using Counts = std::vector<int>;

// The board of a layout (model::Board::of): an empty layout (no battery) gives an empty puzzle.
inline Puzzle fromLayout(const levels::Layout& layout) { return model::Board::of(layout); }

// Sorts a cable's few crossing numbers ascending, by insertion: a general sort's code weighs more
// than these lists of a handful ever need.
void sortAscending(std::vector<int>& v);

}  // namespace solver
