#pragma once
// The hint button's behaviour: one press taps the one cable that leads toward the nearest
// solution of the board as it stands, and that cable flashes. A hint is a tap like any other.

#include <cstdint>
#include <memory>

#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "solver/Puzzle.h"

class LevelGenerator;
namespace solver {
class Solver;
}

class HintGiver : public eng::Behaviour<HintGiver> {
public:
    eng::UIText* countLbl = nullptr;  // shows the hints used on this level
    LevelGenerator* board = nullptr;  // the board it hints on, handed over at set-up

    HintGiver();
    HintGiver(const HintGiver& o);
    ~HintGiver() override;

    void onCreate() override;
    // Bound to the hint button.
    void giveHint();
    int32_t hintsUsed() const { return hintsUsed_; }
    // A board put back as it was left brings its hints with it.
    void restoreHintsUsed(int32_t n) {
        hintsUsed_ = n;
        showCount();
    }
    void visitRefs(eng::RefVisitor& v) override;

    // The solver's view of a board as the set-up laid it: nodes in board order, cable i + 1 as link i.
    static solver::Puzzle puzzleOf(const LevelGenerator& board);

private:
    void showCount();
    int32_t hintsUsed_ = 0;
    std::unique_ptr<solver::Solver> solver_;  // made at the first press, kept for the level
};
