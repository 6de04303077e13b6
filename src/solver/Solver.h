#pragma once
// Exact answers about a board: its solutions, whether one is unique, and the next tap to hint.

#include <cstdint>
#include <optional>
#include <vector>

#include "solver/Puzzle.h"
#include "solver/Search.h"

namespace solver {

// What the hint button knows about a board.
struct Hint {
    bool solvable = false;    // the puzzle has a solution at all
    bool solved = false;      // the board already is one
    int distance = 0;         // taps to the nearest solution
    int tap = 0;              // cable (1-based) to tap next; 0 if solved, unsolvable or the
                              // board already breaks the crossing rule
    bool inTheWay = false;    // that cable is laid and the nearest solution changes it
    bool completable = false; // some solution keeps or adds to every laid cable
    int blocker = 0;          // not completable: a laid cable every nearest solution changes, or 0
    Counts nearest;           // the nearest solution; empty when there is none
};

// Holds the search for one puzzle so repeated queries (hints while playing) reuse it.
class Solver {
public:
    // Throws std::invalid_argument for a link with an end out of range or both ends equal.
    explicit Solver(const Puzzle& puzzle);

    const Puzzle& puzzle() const { return puzzle_; }

    std::optional<Counts> solve();
    // Solutions up to `limit`; the first found goes to `first` when given.
    int countSolutions(int limit, Counts* first = nullptr);
    // The next tap toward the solution fewest taps away. Following the last hint's tap is
    // answered from that hint. Throws std::invalid_argument unless `current` holds one count
    // 0..2 per link.
    Hint hint(const Counts& current);
    // A solution that keeps or adds to every cable of `current`, or none.
    std::optional<Counts> completion(const Counts& current);

    // Every bulb satisfied, no two laid cables crossing, every bulb joined to a battery.
    bool isSolved(const Counts& counts) const;
    // Whether the board accepts a tap on `link` now: no cable across it holds strands.
    bool accepts(const Counts& counts, int link) const;

    // Search states entered by the last query, restarts included.
    std::uint64_t visited() const { return visited_; }

private:
    bool complete(const Counts& current, Counts* first);
    int findBlocker(const Counts& current, const Counts& nearest, int distance);
    bool followedLast(const Counts& current) const;
    void remember(const Counts& board, const Hint& hint);
    template <class Visitor>
    void runToEnd(Visitor& visitor, bool restarts);

    Puzzle puzzle_;
    Search search_;
    std::uint64_t visited_ = 0;
    // The last hint and the board it was for: following it needs no new search.
    struct {
        Counts board;
        Hint hint;
    } last_;
};

// One-shot forms of the queries above.
std::optional<Counts> solve(const Puzzle& puzzle);
int countSolutions(const Puzzle& puzzle, int limit);
Hint hint(const Puzzle& puzzle, const Counts& current);

// Cable numbers to tap from an empty board to lay `counts`: cable k once per strand.
std::vector<int> tapList(const Counts& counts);

}  // namespace solver
