#pragma once
// The solver's view of a board: nodes, the cables between them and which cables cross.

#include <vector>

#include "levels/LevelCatalogue.h"

namespace solver {

// A battery or a bulb; row and col counted from 0.
struct Node {
    int row = 0;
    int col = 0;
    int required = 0;  // strands the bulb needs; ignored for a battery
    bool battery = false;
};

// A cable between nodes a and b; a is the left (or upper) end.
struct Link {
    int a = 0;
    int b = 0;
    bool vertical = false;
    std::vector<int> crosses;  // indices of the links this one crosses, ascending
};

// Link i is cable number i + 1 on the board.
struct Puzzle {
    std::vector<Node> nodes;
    std::vector<Link> links;
};

// Strands per link, each 0..2, indexed like Puzzle::links.
using Counts = std::vector<int>;

// Lays out the nodes and cables of a level exactly as the board does: battery first, then
// bulbs in reading order, each node linking left, right, up, down to the nearest node.
// An empty layout (no battery) gives an empty puzzle.
Puzzle fromLayout(const levels::Layout& layout);

// Sorts a cable's few crossing numbers ascending, by insertion: a general sort's code weighs more
// than these lists of a handful ever need.
void sortAscending(std::vector<int>& v);

}  // namespace solver
