#pragma once
// The hint button's behaviour: one press taps the one cable the hint names, that cable flashes, the
// pieces its reason rests on flash, and one short line says why. On the built-in levels the cable
// is the one that leads toward the nearest solution of the board as it stands; on a generated
// board, the next deduction of the lowest tier that has one. A hint is a tap like any other.

#include <cstdint>
#include <memory>

#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "solver/Puzzle.h"

class LevelGenerator;
namespace solver {
class Tutor;
}

class HintGiver : public eng::Behaviour<HintGiver> {
public:
    eng::UIText* countLbl = nullptr;  // shows the hints used on this level
    LevelGenerator* board = nullptr;  // the board it hints on, handed over at set-up
    eng::UIText* reasonLbl = nullptr;  // the line near the board that says why, for a while

    HintGiver();
    HintGiver(const HintGiver& o);
    ~HintGiver() override;

    // How long the line stays, in game seconds.
    static constexpr double kReasonSeconds = 6;

    void onCreate() override;
    void update() override;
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
    void tapHint();  // the hint itself, its part of the game there
    int32_t hintsUsed_ = 0;
    double reasonLeft_ = 0;
    std::unique_ptr<solver::Tutor> tutor_;  // made at the first press, kept for the level
};
