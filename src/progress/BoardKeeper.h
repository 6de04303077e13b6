#pragma once
// Keeps the game scene's unfinished board between openings and keeps the records of solved ones.
//
// The board is kept in the store after every accepted tap (and every undo and redo), when the
// scene is left and when the program goes to the background; a solved or failed board is dropped.
// Opening a level whose board is kept offers it back: Continue puts the strands, the clock and the
// hints back as they were, with the clock stopped until the next tap; Start over opens it fresh.
// A solve is timed (the clock's time used, or the time in play when there is no clock) and kept as
// a record when it beats the best.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/MoveListener.h"
#include "progress/BoardIdentity.h"
#include "platform/GameObject.h"
#include "progress/SavedBoard.h"
#include "platform/Ui.h"

class HintGiver;
class LevelGenerator;
class ShareLine;

class BoardKeeper : public eng::Behaviour<BoardKeeper>, public MoveListener {
public:
    static constexpr const char* kObjectName = "Progress";
    static constexpr const char* kLastKeptLevelKey = "lastKeptLevel";  // the level whose board was kept last

    LevelGenerator* board = nullptr;
    HintGiver* hints = nullptr;
    eng::PopupSlide* resumePopup = nullptr;  // Continue or Start over
    eng::UIText* resumeLine = nullptr;       // what the kept board holds
    eng::UIText* timeLine = nullptr;         // on the level-complete popup: the time used
    eng::UIText* bestLine = nullptr;         // and whether it is a new best
    ShareLine* share = nullptr;              // a generated puzzle's solve, as a line to share
    eng::PopupSlide* completePopup = nullptr;  // the board solved
    eng::PopupSlide* failPopup = nullptr;      // the clock run out
    eng::PopupSlide* helpPopup = nullptr;      // the first level's help, out of the way of a kept board
    eng::UIText* timeLabel = nullptr;          // the clock, set back to a kept board's time

    BoardKeeper() = default;
    // A copy takes the scene's references only: what it keeps of a board, it finds in its own set-up.
    BoardKeeper(const BoardKeeper& o);

    // After the board is built: a kept board is offered, a damaged one dropped.
    void onCreate() override;
    void update() override;
    void onDestroy() override { keep(); }
    void onApplicationPause() override { keep(); }
    void visitRefs(eng::RefVisitor& v) override;

    // The answers of the resume popup.
    void continueBoard();
    void startOver();
    // A restart: this board is not kept, so the next opening starts fresh.
    void forgetBoard();

    // From the board: any tap that reaches a cable while not paused starts the time in play, and
    // every move (a tap, a hint, undo or redo) is kept.
    void tapReached() override { playing_ = true; }
    void moved(const model::Move& m, MoveOrigin origin) override;

    bool anyPopupShown() const;
    bool isOver() const { return over_; }
    const BoardIdentity& identity() const { return identity_; }

private:
    void keep();
    void checkOver();
    void finish();
    // Everything a solve changes in the store, built in this one place and written at once: the
    // kept board forgotten, the record, and a generated puzzle's progress, its time and its day
    // (the lists into `lists`). Sets `newBest`.
    std::vector<eng::Storage::Change> solveChanges(bool noClock, int32_t seconds, int32_t hintsUsed, bool& newBest,
                                                   std::vector<eng::Storage::ListChange>& lists) const;
    bool relaxed() const;
    int32_t secondsInPlay() const;  // whole seconds, no more than a record holds
    std::string describe(const SavedBoard& b) const;
    void showClock(int32_t seconds) const;  // the side panel's clock reads this
    void dropOffer();  // the kept board forgotten, in the store and as offered

    BoardIdentity identity_;
    std::vector<eng::PopupSlide*> popups_;  // every popup and panel of the scene
    std::optional<SavedBoard> offered_;
    bool touched_ = false;  // there is something worth keeping: a tap taken, or a board put back
    bool dirty_ = false;
    bool over_ = false;     // solved, failed or restarted: nothing is kept any more
    bool playing_ = false;  // the time in play counts from the first tap
    bool relaxedSeen_ = false;  // played without the clock at some point: no timed record
    double playSeconds_ = 0;
};
