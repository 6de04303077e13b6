#pragma once
// The solver's view of a board: nodes, the cables between them and which cables cross.

#include <cstdint>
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

// The tables every search of a puzzle starts from, its ends checked: each node's need and
// whether it is a battery, each link's two ends, the links at each node in link order, and the
// links across each link, both ways, ascending and once each.
struct Tables {
    std::vector<int> required;
    std::vector<std::uint8_t> battery;
    std::vector<int> a, b;
    std::vector<std::vector<int>> byNode, crossing;

    // The per-node and per-link lists made at their sizes from the start.
    Tables(int nodes, int links) : byNode(nodes), crossing(links) {}
};
Tables tablesOf(const Puzzle& puzzle);

}  // namespace solver
