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

constexpr int kMaxRows = levels::kMaxRows;
constexpr int kMaxCols = levels::kMaxCols;
constexpr int kLeastBulbs = 8;
constexpr int kStandardCells = levels::kRows * levels::kCols;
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
    Grower(Random& random, levels::BoardSize size) : random_(random), rows_(size.rows), cols_(size.cols) {
        for (auto& row : node_) row.fill(-1);
    }

    void grow(const Shape& shape) {
        const int target = shape.leastBulbs + random_.below(shape.mostBulbs - shape.leastBulbs + 1);
        const int row = random_.below(rows_);  // one statement each: argument order is the compiler's
        const int col = random_.below(cols_);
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
        std::array<char, kMaxRows * kMaxCols> cells;
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c) {
                const int n = node_[r][c];
                cells[r * cols_ + c] = n < 0 ? '.' : n == 0 ? 'B' : static_cast<char>('0' + strands_[n]);
            }
        levels::Layout out;
        levels::parseCells(cells.data(), out, rows_, cols_);
        return out;
    }

private:
    bool inside(int r, int c) const { return r >= 0 && r < rows_ && c >= 0 && c < cols_; }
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
    int rows_, cols_;
    std::array<std::array<int, kMaxCols>, kMaxRows> node_{};
    std::array<std::array<bool, kMaxCols>, kMaxRows> across_{};  // inside a laid horizontal cable
    std::array<std::array<bool, kMaxCols>, kMaxRows> down_{};    // inside a laid vertical cable
    std::array<int, kMaxRows * kMaxCols> row_{}, col_{}, strands_{};  // per node, the battery first
    int count_ = 0;                                              // nodes placed
};

// A number of bulbs on a 7 by 9 board, as many for the cells of another size; never below `least`.
int scaled(int bulbs, int cells, int least) { return std::max(least, (bulbs * cells + kStandardCells / 2) / kStandardCells); }

levels::Layout fallback(Difficulty difficulty, levels::BoardSize size) {
    levels::Layout out;
    if (size.isStandard()) {
        levels::parseCells(kFallbackCells[static_cast<int>(difficulty)], out);
        return out;
    }
    // Another size keeps the same board in its top-left corner where it fits, and a board of one
    // bulb beside the battery, sound and easy, where it does not.
    std::array<char, kMaxRows * kMaxCols> cells;
    cells.fill('.');
    if (size.rows >= levels::kRows && size.cols >= levels::kCols) {
        const char* kept = kFallbackCells[static_cast<int>(difficulty)];
        for (int r = 0; r < levels::kRows; ++r)
            for (int c = 0; c < levels::kCols; ++c)
                cells[static_cast<size_t>(r * size.cols + c)] = kept[r * levels::kCols + c];
    } else {
        cells[0] = 'B';
        cells[1] = '2';
    }
    levels::parseCells(cells.data(), out, size.rows, size.cols);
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
    std::array<bool, kMaxRows> rows{};
    std::array<bool, kMaxCols> cols{};
    const auto mark = [&rows, &cols](int r, int c) {
        if (r >= 1 && r <= kMaxRows && c >= 1 && c <= kMaxCols) rows[r - 1] = cols[c - 1] = true;
    };
    mark(layout.batteryRow, layout.batteryCol);
    for (const levels::BulbPlacement& b : layout.bulbs) mark(b.row, b.col);
    const auto count = [](const auto& used) { return static_cast<int>(std::count(used.begin(), used.end(), true)); };
    // Another size spares as large a share of its rows and columns, and one more of each: a tall or
    // wide board of few bulbs cannot stand in nearly every row.
    const levels::BoardSize size{layout.rowCount, layout.colCount};
    const int spareRows = size.isStandard() ? kSpareRows : (kSpareRows * size.rows + levels::kRows / 2) / levels::kRows + 1;
    const int spareCols = size.isStandard() ? kSpareCols : (kSpareCols * size.cols + levels::kCols / 2) / levels::kCols + 1;
    return count(rows) >= size.rows - spareRows && count(cols) >= size.cols - spareCols;
}

// ---- Generation ----------------------------------------------------------------------------

levels::Layout generate(Difficulty difficulty, std::uint64_t seed, int maxAttempts, bool* fellBack) {
    return generate(difficulty, seed, levels::BoardSize{}, maxAttempts, fellBack);
}

levels::Layout generate(Difficulty difficulty, std::uint64_t seed, levels::BoardSize size, int maxAttempts,
                        bool* fellBack) {
    if (!levels::isBoardSize(size.rows, size.cols)) size = {};
    Shape shape = kShapes[static_cast<int>(difficulty)];
    int leastBulbs = kLeastBulbs;
    std::uint64_t stream = seed * kDifficultyCount + static_cast<std::uint64_t>(difficulty);
    if (!size.isStandard()) {
        const int cells = size.rows * size.cols;
        shape.leastBulbs = scaled(shape.leastBulbs, cells, 2);
        shape.mostBulbs = std::max(shape.leastBulbs, scaled(shape.mostBulbs, cells, 2));
        leastBulbs = scaled(kLeastBulbs, cells, 2);
        // Each size draws from its own stream: a seed names different boards on different sizes.
        stream = stream * 256 + static_cast<std::uint64_t>(size.rows * 16 + size.cols);
    }
    const int tier = tierOf(difficulty);
    Random random(mix(stream));
    if (fellBack) *fellBack = false;
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        Grower grower(random, size);
        grower.grow(shape);
        if (grower.bulbs() < leastBulbs) continue;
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
    return fallback(difficulty, size);
}

}  // namespace generator
