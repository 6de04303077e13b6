#include "model/Board.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace model {

namespace {

// Searched in this order: left, right, up, down; each with the side it fills on both ends.
struct Search {
    int stepRow;
    int stepCol;
    Side own;
    Side opposite;
};
constexpr std::array<Search, 4> kSearches{{{0, -1, kLeft, kRight}, {0, 1, kRight, kLeft}, {-1, 0, kTop, kDown}, {1, 0, kDown, kTop}}};

// A horizontal and a vertical cable cross only strictly inside both spans.
bool cross(const Board& b, const Link& h, const Link& v) {
    const Node& left = b.nodes[h.a];
    const Node& right = b.nodes[h.b];
    const Node& top = b.nodes[v.a];
    const Node& bottom = b.nodes[v.b];
    return left.col < top.col && top.col < right.col && top.row < left.row && left.row < bottom.row;
}

// Each crossing pair is met once, a cable across against the cables down; both lists come out
// ascending as the cables are visited in order.
void markCrossings(Board& b) {
    const int links = static_cast<int>(b.links.size());
    for (int h = 0; h < links; ++h)
        if (!b.links[h].vertical)
            for (int v = 0; v < links; ++v)
                if (b.links[v].vertical && cross(b, b.links[h], b.links[v])) {
                    b.links[h].crosses.push_back(v);
                    b.links[v].crosses.push_back(h);
                }
}

}  // namespace

Board Board::of(const levels::Layout& layout) {
    std::vector<Node> nodes;
    if (layout.batteryRow >= 1 && layout.batteryCol >= 1) {
        nodes.push_back({layout.batteryRow - 1, layout.batteryCol - 1, 0, true});
        for (const auto& p : layout.bulbs) nodes.push_back({p.row - 1, p.col - 1, p.required, false});
    }
    return linked(layout.rowCount, layout.colCount, std::move(nodes));
}

Board Board::linked(int rows, int cols, std::vector<Node>&& nodes) {
    Board b;
    b.rows = rows;
    b.cols = cols;
    b.nodes = std::move(nodes);
    // A hand-built layout with pieces outside its size still gets every piece on the board.
    for (const Node& n : b.nodes) {
        b.rows = std::max(b.rows, n.row + 1);
        b.cols = std::max(b.cols, n.col + 1);
    }

    std::vector<int> at(static_cast<size_t>(b.rows * b.cols), -1);
    for (int i = 0; i < static_cast<int>(b.nodes.size()); ++i)
        if (b.nodes[i].row >= 0 && b.nodes[i].col >= 0) at[b.nodes[i].row * b.cols + b.nodes[i].col] = i;

    // Cables are numbered in the order they are laid: node by node, left, right, up, down.
    b.sides.assign(b.nodes.size() * kSides, kNoLink);
    for (int n = 0; n < static_cast<int>(b.nodes.size()); ++n) {
        for (const Search& s : kSearches) {
            if (b.linkOn(n, s.own) != kNoLink) continue;
            for (int r = b.nodes[n].row + s.stepRow, c = b.nodes[n].col + s.stepCol;
                 r >= 0 && r < b.rows && c >= 0 && c < b.cols; r += s.stepRow, c += s.stepCol) {
                const int m = at[r * b.cols + c];
                if (m < 0) continue;
                const bool towardStart = s.own == kLeft || s.own == kTop;
                b.sides[n * kSides + s.own] = b.sides[m * kSides + s.opposite] = static_cast<int>(b.links.size());
                b.links.push_back({towardStart ? m : n, towardStart ? n : m, s.own == kTop || s.own == kDown, {}});
                break;
            }
        }
    }
    markCrossings(b);
    return b;
}

int Board::span(int link) const {
    const Link& l = links[link];
    return l.vertical ? std::abs(nodes[l.b].row - nodes[l.a].row) : std::abs(nodes[l.b].col - nodes[l.a].col);
}

int Board::nodeAt(int r, int c) const {
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
        if (nodes[i].row == r && nodes[i].col == c) return i;
    return -1;
}

}  // namespace model
