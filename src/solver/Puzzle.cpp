#include "solver/Puzzle.h"

#include <algorithm>
#include <array>

namespace solver {

namespace {

// ---- Sides ------------------------------------------------------------------------------

// Searched in this order; a side and its opposite differ in the lowest bit.
enum Side { kLeft = 0, kRight = 1, kUp = 2, kDown = 3 };
constexpr std::array<int, 4> kStepRow{0, 0, -1, 1};
constexpr std::array<int, 4> kStepCol{-1, 1, 0, 0};

int opposite(int side) { return side ^ 1; }

// ---- Crossings --------------------------------------------------------------------------

// A horizontal and a vertical cable cross only strictly inside both spans.
bool cross(const Puzzle& p, const Link& h, const Link& v) {
    const Node& left = p.nodes[h.a];
    const Node& right = p.nodes[h.b];
    const Node& top = p.nodes[v.a];
    const Node& bottom = p.nodes[v.b];
    return left.col < top.col && top.col < right.col && top.row < left.row && left.row < bottom.row;
}

// Each crossing pair is met once, a cable across against the cables down; both lists come out
// ascending as the cables are visited in order.
void markCrossings(Puzzle& p) {
    const int links = static_cast<int>(p.links.size());
    std::vector<int> down;
    for (int i = 0; i < links; ++i)
        if (p.links[i].vertical) down.push_back(i);
    for (int h = 0; h < links; ++h)
        if (!p.links[h].vertical)
            for (int v : down)
                if (cross(p, p.links[h], p.links[v])) {
                    p.links[h].crosses.push_back(v);
                    p.links[v].crosses.push_back(h);
                }
}

}  // namespace

// ---- Layout -----------------------------------------------------------------------------

Puzzle fromLayout(const levels::Layout& layout) {
    Puzzle p;
    if (layout.batteryRow < 1 || layout.batteryCol < 1) return p;
    p.nodes.push_back({layout.batteryRow - 1, layout.batteryCol - 1, 0, true});
    for (const auto& b : layout.bulbs) p.nodes.push_back({b.row - 1, b.col - 1, b.required, false});

    // Size the grid to the nodes so hand-built layouts never index outside it.
    int rows = levels::kRows;
    int cols = levels::kCols;
    for (const Node& n : p.nodes) {
        rows = std::max(rows, n.row + 1);
        cols = std::max(cols, n.col + 1);
    }
    std::vector<int> at(static_cast<size_t>(rows * cols), -1);
    for (int i = 0; i < static_cast<int>(p.nodes.size()); ++i)
        if (p.nodes[i].row >= 0 && p.nodes[i].col >= 0) at[p.nodes[i].row * cols + p.nodes[i].col] = i;

    // Cables are numbered in the order they are laid: node by node, left, right, up, down.
    std::vector<unsigned char> taken(4 * p.nodes.size(), 0);  // per node and side: a cable found
    for (int n = 0; n < static_cast<int>(p.nodes.size()); ++n) {
        for (int side = kLeft; side <= kDown; ++side) {
            if (taken[4 * n + side]) continue;
            int r = p.nodes[n].row + kStepRow[side];
            int c = p.nodes[n].col + kStepCol[side];
            while (r >= 0 && r < rows && c >= 0 && c < cols) {
                const int m = at[r * cols + c];
                if (m >= 0) {
                    const bool towardStart = side == kLeft || side == kUp;
                    p.links.push_back({towardStart ? m : n, towardStart ? n : m, side >= kUp, {}});
                    taken[4 * n + side] = 1;
                    taken[4 * m + opposite(side)] = 1;
                    break;
                }
                r += kStepRow[side];
                c += kStepCol[side];
            }
        }
    }
    markCrossings(p);
    return p;
}

void sortAscending(std::vector<int>& v) {
    for (size_t i = 1; i < v.size(); ++i)
        for (size_t j = i; j > 0 && v[j] < v[j - 1]; --j) std::swap(v[j], v[j - 1]);
}

}  // namespace solver
