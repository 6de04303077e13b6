#include "progress/BoardKeeper.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/LevelGenerator.h"
#include "circuit/HintGiver.h"
#include "endless/EndlessPlay.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "endless/PlayedBoard.h"
#include "progress/PlayerStats.h"
#include "progress/ShareLine.h"
#include "progress/Records.h"
#include "state/CountText.h"
#include "state/GameManager.h"
#include "state/Timer.h"

namespace {
bool shown(const eng::PopupSlide* p) { return p && p->isShown(); }
// A popup out of the way, if it was shown.
void hide(eng::PopupSlide* p) {
    if (shown(p)) p->toggle();
}
// ", 1 hint" or ", 3 hints" after a line, nothing for none.
void appendHints(std::string& line, int32_t hints) {
    if (hints > 0) appendCount(line.append(", "), hints, " hint", " hints");
}
}  // namespace

BoardKeeper::BoardKeeper(const BoardKeeper& o)
    : Behaviour(o),
      board(o.board),
      hints(o.hints),
      resumePopup(o.resumePopup),
      resumeLine(o.resumeLine),
      timeLine(o.timeLine),
      bestLine(o.bestLine),
      share(o.share),
      completePopup(o.completePopup),
      failPopup(o.failPopup),
      helpPopup(o.helpPopup),
      timeLabel(o.timeLabel) {}

void BoardKeeper::visitRefs(eng::RefVisitor& v) {
    v(board);
    v(hints);
    v(resumePopup);
    v(resumeLine);
    v(timeLine);
    v(bestLine);
    v(share);
    v(completePopup);
    v(failPopup);
    v(helpPopup);
    v(timeLabel);
}

void BoardKeeper::onCreate() {
    identity_ = BoardIdentity::current();
    if (board) board->listen(this);
    for (auto& o : eng::Engine::current().objects())
        if (auto* p = o->getComponent<eng::PopupSlide>()) popups_.push_back(p);
    // A board with nothing to play (a number that names no level) has nothing to keep or record.
    if (!board || board->cableList.empty()) {
        over_ = true;
        return;
    }
    const char* problem = nullptr;
    offered_ = SavedBoard::read(identity_.boardId, problem);
    if (!problem && offered_ && !offered_->fits(*board)) problem = "made for another board";
    if (problem) {
        std::string line = "the kept board of ";
        line.append(identity_.boardId).append(" does not match the level (").append(problem);
        eng::warn(line.append("); it is dropped and the level opens fresh"));
        dropOffer();
        return;
    }
    if (!offered_ || !resumePopup) return;
    if (resumeLine) resumeLine->text = describe(*offered_);
    // The clock behind the offer shows the time the kept board has left.
    showClock(offered_->secondsLeft);
    resumePopup->toggle();
}

std::string BoardKeeper::describe(const SavedBoard& b) const {
    int laid = static_cast<int>(std::count_if(b.strands.begin(), b.strands.end(), [](int32_t s) { return s > 0; }));
    std::string line;
    if (GameManager::isTimeTrialMode) line.append(Timer::format(b.secondsLeft)).append(" left, ");
    appendCount(line, laid, " cable laid", " cables laid");
    appendHints(line, b.hintsUsed);
    return line;
}

void BoardKeeper::continueBoard() {
    if (!offered_ || !board) return;
    const SavedBoard b = std::move(*offered_);  // the offer ends here: its lists move, not copied
    offered_.reset();
    for (size_t i = 0; i < b.strands.size(); ++i) {
        const int cable = static_cast<int>(i) + 1;
        const int mark = i < b.marks.size() ? b.marks[i] : 0;
        if (board->state().hasCable(cable))
            board->play({cable, board->state().strands[i], b.strands[i], mark, board->state().marks[i]},
                        MoveOrigin::Restore);
    }
    // The clock stands at the time left until the next tap starts it, as on any fresh board.
    Timer::totalSeconds = b.secondsLeft;
    Timer::stopTimer();
    showClock(b.secondsLeft);
    if (hints) hints->restoreHintsUsed(b.hintsUsed);
    playSeconds_ = b.secondsPlayed;
    playing_ = false;
    relaxedSeen_ = b.relaxed;
    touched_ = true;
    dirty_ = true;
    // The player has been here before: the first level's help need not stand in the way.
    hide(helpPopup);
    hide(resumePopup);
}

void BoardKeeper::showClock(int32_t seconds) const {
    if (timeLabel) timeLabel->text = Timer::format(seconds);
}

void BoardKeeper::dropOffer() {
    offered_.reset();
    SavedBoard::forget(identity_.boardId);
}

void BoardKeeper::startOver() {
    dropOffer();
    showClock(Timer::totalSeconds);  // the fresh board's whole clock
    hide(resumePopup);
}

void BoardKeeper::forgetBoard() {
    dropOffer();
    over_ = true;
}

void BoardKeeper::moved(const model::Move&, MoveOrigin) {
    touched_ = true;
    dirty_ = true;
}

bool BoardKeeper::anyPopupShown() const {
    return std::any_of(popups_.begin(), popups_.end(), [](const eng::PopupSlide* p) {
        return p->gameObject() && !p->gameObject()->isBeingRemoved() && p->gameObject()->activeInHierarchy() &&
               p->blocksInput();
    });
}

int32_t BoardKeeper::secondsInPlay() const {
    return static_cast<int32_t>(std::min(std::floor(playSeconds_), double{Records::kMaxSeconds}));
}

bool BoardKeeper::relaxed() const { return relaxedSeen_ || !GameManager::isTimeTrialMode; }

void BoardKeeper::update() {
    if (over_) return;
    if (!GameManager::isTimeTrialMode) relaxedSeen_ = true;
    checkOver();
    if (over_) return;
    if (playing_ && !GameManager::isGamePaused && !anyPopupShown()) playSeconds_ += eng::Engine::current().deltaTime();
    if (dirty_) keep();
}

void BoardKeeper::checkOver() {
    if (over_) return;
    if (shown(completePopup)) {
        finish();
    } else if (shown(failPopup)) {
        over_ = true;
        SavedBoard::forget(identity_.boardId);
    }
}

void BoardKeeper::keep() {
    checkOver();
    if (over_ || !touched_ || !board) return;
    // A clock run down or beyond (resumed after running out) is a failed board, never kept.
    if (Timer::totalSeconds < 1 || Timer::totalSeconds > SavedBoard::kFullClock) return;
    SavedBoard b = SavedBoard::of(*board);
    b.secondsLeft = Timer::totalSeconds;
    b.clockStarted = Timer::isTimerStarted || Timer::totalSeconds < SavedBoard::kFullClock;
    b.secondsPlayed = secondsInPlay();
    b.hintsUsed = hints ? hints->hintsUsed() : 0;
    b.relaxed = relaxed();
    // The home screen goes back to the level whose board was kept last.
    const SavedBoard::Alongside last{kLastKeptLevelKey, GameManager::levelNo};
    b.write(identity_.boardId, !PlayedBoard::isPuzzle() ? &last : nullptr);
    dirty_ = false;
}

std::vector<eng::Storage::Change> BoardKeeper::solveChanges(bool noClock, int32_t seconds, int32_t hintsUsed,
                                                           bool& newBest,
                                                           std::vector<eng::Storage::ListChange>& lists) const {
    std::vector<eng::Storage::Change> changes;
    SavedBoard::addForget(identity_.boardId, changes);
    newBest = Records::submit(identity_.recordId, noClock, seconds, hintsUsed, changes);
    if (const std::optional<generator::PuzzleCode>& code = PlayedBoard::puzzle()) {
        EndlessPlay::addSolve(*code, changes);
        // The clock's whole seconds, and the part of a second the time in play adds to them.
        const double part = playSeconds_ - std::floor(playSeconds_);
        const auto ms = static_cast<int32_t>(std::min<int64_t>(
            int64_t{seconds} * 1000 + static_cast<int64_t>(part * 1000), int64_t{Records::kMaxSeconds} * 1000));
        PlayerStats::addSolve(*code, noClock, ms, changes, lists);
    }
    return changes;
}

void BoardKeeper::finish() {
    over_ = true;
    const bool noClock = relaxed();
    const int32_t seconds = noClock ? secondsInPlay() : std::max(0, SavedBoard::kFullClock - Timer::totalSeconds);
    const int32_t hintsUsed = hints ? hints->hintsUsed() : 0;
    const std::optional<Records::Best> before = Records::best(identity_.recordId, noClock);
    bool newBest = false;
    // One write: a kill at any moment leaves the whole solve kept, or none of it.
    std::vector<eng::Storage::ListChange> lists;
    std::vector<eng::Storage::Change> changes = solveChanges(noClock, seconds, hintsUsed, newBest, lists);
    eng::Prefs::setAll(changes, lists);
    if (share && PlayedBoard::isPuzzle())
        share->line = ShareLine::of(*PlayedBoard::puzzle(), noClock, seconds, hintsUsed);
    if (timeLine) {
        std::string& line = timeLine->text;
        line.assign("Time ").append(Timer::format(seconds)).append(noClock ? ", relaxed" : "");
        appendHints(line, hintsUsed);
    }
    if (!bestLine) return;
    // A first solve is no new best: there was none to beat. Without a new best there is always a
    // record before, the one that still stands.
    std::string& line = bestLine->text;
    if (!before) line.assign("First solve");
    else line.assign(newBest ? "New best! It was " : "Best ").append(Timer::format(before->seconds));
}
