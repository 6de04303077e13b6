#include "generator/Generator.h"

#include <array>
#include <string>
#include <vector>

#include "generator/Deduction.h"
#include "generator/Random.h"
#include "solver/Solver.h"

namespace generator {

namespace {

constexpr int kRows = levels::kRows;
constexpr int kCols = levels::kCols;
constexpr int kLeastBulbs = 8;
constexpr int kMostStrands = 7;  // a bulb's number is one digit the board can show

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
    "..12..2.." "2...52..." "2..3B.5.." "........." "........." "........." "1.....2..",
    "..1.5..3." "3...B.242" ".24..1.2." "...1....." "........." "5.52....." "12..4....",
    "4.3...121" "5......42" ".2..11..1" ".3...3.54" ".33....23" "4.......B" "2.2.32..1",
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
    r.difficulty = classify(work, r.bulbs);
    return r;
}

// ---- Generation ----------------------------------------------------------------------------

levels::Layout generate(Difficulty difficulty, std::uint64_t seed, int maxAttempts) {
    const Shape& shape = kShapes[static_cast<int>(difficulty)];
    Random random(mix(seed * kDifficultyCount + static_cast<std::uint64_t>(difficulty)));
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        Grower grower(random);
        grower.grow(shape);
        if (grower.bulbs() < kLeastBulbs) continue;
        levels::Layout layout = grower.layout();
        const int bulbs = static_cast<int>(layout.bulbs.size());
        solver::Puzzle puzzle = solver::fromLayout(layout);
        Deduction deduction(puzzle);
        // The cheap half of the measure first: whether forced moves alone lay the board. With it
        // the rule often needs no trials at all.
        const bool forced = deduction.solvedByForcedMoves();
        Difficulty measured;
        if (forced) measured = classify({Deduction::kForcedOnly, 0}, bulbs);
        else if (bulbs >= kHardLeastBulbs) measured = Difficulty::Hard;
        else if (difficulty == Difficulty::Easy) continue;
        else measured = classify(deduction.measure(), bulbs);
        if (measured != difficulty) continue;
        // Forced moves that lay the whole board leave no second solution, but the count is the proof.
        // The deduction keeps its own copy of the board, so the count takes this one.
        if (solver::Solver(std::move(puzzle)).countSolutions(2) == 1) return layout;
    }
    return fallback(difficulty);
}

}  // namespace generator
