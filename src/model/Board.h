#pragma once
// A board as a value: its size, its pieces, the cables between facing pieces in the order they are
// laid, which cables cross, and which cable lies on each side of a piece. Worked out once from a
// layout; nothing of it changes in play.

#include <vector>

#include "levels/LevelCatalogue.h"

namespace model {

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

// The sides of a node, in the order a bulb looks for power.
enum Side { kTop = 0, kDown = 1, kLeft = 2, kRight = 3 };
constexpr int kNoLink = -1;
constexpr int kSides = 4;

// Link i is cable number i + 1 on the board. Nodes: the battery first, then the bulbs in reading order.
struct Board {
    int rows = levels::kRows;
    int cols = levels::kCols;
    std::vector<Node> nodes;
    std::vector<Link> links;
    // Per node, the link on each side or kNoLink, four to a node; empty on a board put together by
    // hand from nodes and links.
    std::vector<int> sides;

    // Lays out the pieces of a layout and links each node, in list order, left, right, up and down
    // to its nearest node, leaving out pairs already joined. An empty layout gives an empty board.
    static Board of(const levels::Layout& layout);
    // The same from pieces already placed (the battery first), taken over from the caller: the board
    // grows to hold every piece.
    static Board linked(int rows, int cols, std::vector<Node>&& nodes);

    // The distance in cells between a link's two nodes.
    int span(int link) const;
    // The node on cell r, c (from 0), or -1.
    int nodeAt(int r, int c) const;
    int linkOn(int node, Side side) const { return sides[node * kSides + side]; }
};

}  // namespace model
