#include "generator/Generator.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "generator/Deduction.h"
#include "generator/Random.h"
#include "solver/Reasoner.h"
#include "solver/Solver.h"

namespace generator {

namespace {

constexpr int kRows = levels::kRows;
constexpr int kCols = levels::kCols;
constexpr int kLeastBulbs = 8;
constexpr int kMostStrands = 7;  // a bulb's number is one digit the board can show
// Crossing pairs a deduction must use, by tier: the game's own rule belongs to every grade above easy.
constexpr std::array<int, kDifficultyCount> kLeastCrossings{0, 1, 2};

// How a difficulty's candidates are grown.
struct Shape {
    int leastBulbs, mostBulbs;  // the number of bulbs aimed at, chosen between these
    int doublePercent;          // a new cable gets two strands
    int loopPercent;            // a free cable between two nodes is laid as well
};

constexpr std::array<Shape, kDifficultyCount> kShapes{{
    {8, 13, 40, 10},
    {12, 21, 40, 10},
    {22, 32, 25, 5},
}};

// The boards kept for the fallback, one per difficulty; the tests prove each unique and of its
// difficulty.
// Each board's seven rows of nine cells in one string, row after row.
constexpr const char* kFallbackCells[kDifficultyCount] = {
    ".22.3...3" "2..2....6" "35..1...." "1........" "........." "........." "34......B",
    "1312....3" ".3..3..4B" ".....12.." ".1......1" "....2.3.2" "......1.4" "1......33",
    "24...4211" "..232.3.4" "....1.31." "3...2.2.4" "3..23..2." "3.2..234." "33......B",
};

// ---- Growing a solution --------------------------------------------------------------------

constexpr std::array<int, 4> kStepRow{0, 0, -1, 1};
constexpr std::array<int, 4> kStepCol{-1, 1, 0, 0};

// A solved board grown from the battery: each new bulb hangs on a node by a new cable that
// crosses nothing laid, so the laid cables always form one lit, legal board.
class Grower {
public:
    explicit Grower(Random& random) : random_(random) {
        for (auto& row : node_) row.fill(-1);
    }

    void grow(const Shape& shape) {
        const int target = shape.leastBulbs + random_.below(shape.mostBulbs - shape.leastBulbs + 1);
        const int row = random_.below(kRows);  // one statement each: argument order is the compiler's
        const int col = random_.below(kCols);
        place(row, col, 0);
        for (int tries = 0; bulbs() < target && tries < 40 * target; ++tries) {
            const int from = random_.below(count_);
            const int side = random_.below(4);
            extend(from, side, random_.chance(shape.doublePercent) ? 2 : 1);
        }
        addLoops(shape.loopPercent);
    }

    int bulbs() const { return count_ - 1; }

    // The layout in the catalogue's form: its cells written off the grid, then read as the
    // catalogue's are, so the bulbs come in reading order.
    levels::Layout layout() const {
        std::array<char, kRows * kCols> cells;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                const int n = node_[r][c];
                cells[r * kCols + c] = n < 0 ? '.' : n == 0 ? 'B' : static_cast<char>('0' + strands_[n]);
            }
        levels::Layout out;
        levels::parseCells(cells.data(), out);
        return out;
    }

private:
    bool inside(int r, int c) const { return r >= 0 && r < kRows && c >= 0 && c < kCols; }
    bool free(int r, int c) const { return node_[r][c] < 0 && !across_[r][c] && !down_[r][c]; }
    bool canAdd(int n, int strands) const { return n == 0 || strands_[n] + strands <= kMostStrands; }

    void place(int r, int c, int strands) {
        node_[r][c] = count_;
        row_[count_] = r;
        col_[count_] = c;
        strands_[count_++] = strands;
    }

    void markPath(int r, int c, int side, int length) {
        for (int k = 1; k < length; ++k) {
            const int pr = r + kStepRow[side] * k, pc = c + kStepCol[side] * k;
            (side >= 2 ? down_ : across_)[pr][pc] = true;
        }
    }

    // A new bulb some free cells away from node `from` on `side`, joined to it by `strands`.
    void extend(int from, int side, int strands) {
        if (!canAdd(from, strands)) return;
        const int r = row_[from], c = col_[from];
        int run = 0;
        while (inside(r + kStepRow[side] * (run + 1), c + kStepCol[side] * (run + 1)) &&
               free(r + kStepRow[side] * (run + 1), c + kStepCol[side] * (run + 1)))
            ++run;
        if (run == 0) return;
        const int length = 1 + random_.below(run);
        place(r + kStepRow[side] * length, c + kStepCol[side] * length, strands);
        strands_[from] += strands;
        markPath(r, c, side, length);
    }

    // Cables between nodes that already face each other: some laid once, some laid again.
    void addLoops(int percent) {
        for (int n = 0; n < count_; ++n)
            for (int side = 1; side <= 3; side += 2) {  // right and down: each pair once
                int length = 1;
                int r = row_[n] + kStepRow[side], c = col_[n] + kStepCol[side];
                while (inside(r, c) && free(r, c)) {
                    r += kStepRow[side];
                    c += kStepCol[side];
                    ++length;
                }
                if (!inside(r, c) || node_[r][c] < 0 || !random_.chance(percent)) continue;
                const int m = node_[r][c];
                const int strands = 1 + random_.below(2);
                if (!canAdd(n, strands) || !canAdd(m, strands)) continue;
                strands_[n] += strands;
                strands_[m] += strands;
                markPath(row_[n], col_[n], side, length);
            }
    }

    Random& random_;
    std::array<std::array<int, kCols>, kRows> node_{};
    std::array<std::array<bool, kCols>, kRows> across_{};  // inside a laid horizontal cable
    std::array<std::array<bool, kCols>, kRows> down_{};    // inside a laid vertical cable
    std::array<int, kRows * kCols> row_{}, col_{}, strands_{};  // per node, the battery first
    int count_ = 0;                                              // nodes placed
};

levels::Layout fallback(Difficulty difficulty) {
    levels::Layout out;
    levels::parseCells(kFallbackCells[static_cast<int>(difficulty)], out);
    return out;
}

}  // namespace

// ---- Measure -------------------------------------------------------------------------------

Rating rate(const levels::Layout& layout, int limit) { return rate(solver::fromLayout(layout), limit); }

Rating rate(const solver::Puzzle& puzzle, int limit) {
    Rating r;
    for (const solver::Node& n : puzzle.nodes) r.bulbs += n.battery ? 0 : 1;
    r.solutions = solver::countSolutions(puzzle, limit);
    const Deduction::Work work = Deduction(puzzle).measure();
    r.depth = work.depth;
    r.rounds = work.rounds;
    const solver::Reasoning tiers = solver::Reasoner(puzzle).run(3);
    r.tier1 = tiers.tier1;
    r.tier2 = tiers.tier2;
    r.lookahead = tiers.lookahead;
    r.crossings = tiers.crossings;
    r.settled = tiers.settled;
    r.difficulty = gradeOf(tiers);
    return r;
}

bool usesTheSpace(const levels::Layout& layout) {
    std::array<bool, kRows> rows{};
    std::array<bool, kCols> cols{};
    rows[layout.batteryRow - 1] = cols[layout.batteryCol - 1] = true;
    for (const levels::BulbPlacement& b : layout.bulbs) rows[b.row - 1] = cols[b.col - 1] = true;
    const auto count = [](const auto& used) { return static_cast<int>(std::count(used.begin(), used.end(), true)); };
    return count(rows) >= kRows - kSpareRows && count(cols) >= kCols - kSpareCols;
}

// ---- Generation ----------------------------------------------------------------------------

levels::Layout generate(Difficulty difficulty, std::uint64_t seed, int maxAttempts, bool* fellBack) {
    const Shape& shape = kShapes[static_cast<int>(difficulty)];
    const int tier = tierOf(difficulty);
    Random random(mix(seed * kDifficultyCount + static_cast<std::uint64_t>(difficulty)));
    if (fellBack) *fellBack = false;
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        Grower grower(random);
        grower.grow(shape);
        if (grower.bulbs() < kLeastBulbs) continue;
        levels::Layout layout = grower.layout();
        if (!usesTheSpace(layout)) continue;
        solver::Puzzle puzzle = solver::fromLayout(layout);
        solver::Reasoner reasoner(puzzle);
        // The count is the proof of one solution, apart from the tiers (counting alone cannot see
        // a board whose pieces no cables join). The look-ahead is the dear part, so a hard board's
        // count comes first and the look-ahead only meets a board the lower tiers cannot settle.
        const auto unique = [&puzzle] { return solver::Solver(puzzle).countSolutions(2) == 1; };
        if (tier == 3) {
            if (reasoner.run(2).settled || !unique()) continue;
            reasoner.reset();
        }
        // The tiers of the grade asked and no higher: a board they settle that needed the last of
        // them is of that grade.
        const solver::Reasoning tiers = reasoner.run(tier);
        if (!tiers.settled || tiers.tier() != tier || tiers.crossings < kLeastCrossings[tier - 1]) continue;
        if (tier == 3 || unique()) return layout;
    }
    if (fellBack) *fellBack = true;
    return fallback(difficulty);
}

}  // namespace generator
