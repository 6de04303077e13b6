#include "content/ProgressPieces.h"

#include <algorithm>
#include <string>

#include "content/Assets.h"
#include "progress/BoardKeeper.h"
#include "state/GameManager.h"
#include "shell/GeneralFunctions.h"
#include "circuit/HintGiver.h"
#include "board/LevelGenerator.h"
#include "progress/MoveHistory.h"
#include "content/Palette.h"
#include "progress/Records.h"
#include "progress/ShareLine.h"
#include "platform/Services.h"
#include "state/Timer.h"
#include "content/Widgets.h"
#include "endless/PlayedBoard.h"
#include "levels/LevelCatalogue.h"

namespace content {

int furthestOpenLevel() { return std::clamp(eng::Prefs::getInt("maxUnlockedLevelNo"), 1, levels::kLevelCount); }

namespace {

using eng::GameObject;

template <typename T>
T* componentOf(eng::Engine& e, const char* name) {
    GameObject* o = e.find(name);
    return o ? o->getComponent<T>() : nullptr;
}

void undoRedoButtons(eng::Engine& e, MoveHistory* history) {
    GameObject* panel = e.find("SidePanel");
    GameObject* row = uiObject(e, "UndoRedo", panel, {0, -3.05f}, {2.4f, 1.1f});
    GameObject* undo = button(e, "UndoBtn", row, {-0.62f, 0}, {1.0f, 1.0f}, ButtonStyle::Round, "icon_undo",
                              Act::Undo, history->gameObject());
    GameObject* redo = button(e, "RedoBtn", row, {0.62f, 0}, {1.0f, 1.0f}, ButtonStyle::Round, "icon_undo",
                              Act::Redo, history->gameObject());
    // Redo is undo's arrow turned half round: forward, with no second picture to fetch.
    if (GameObject* icon = redo->findChild("RedoBtn icon")) icon->transform.localRotation = 180;
    history->undoButton = undo->getComponent<eng::UIButton>();
    history->redoButton = redo->getComponent<eng::UIButton>();
}

void resumePopup(eng::Engine& e, BoardKeeper* keeper) {
    GameObject* p = popup(e, "ResumePopUp", {7.0f, 5.0f}, "Welcome back");
    label(e, "ResumeQuestion", p, {0, 0.95f}, "Carry on with this board?", 0.38f, palette::kText);
    keeper->resumeLine = label(e, "ResumeLbl", p, {0, 0.35f}, "", 0.36f, palette::kTextDim);
    button(e, "ContinueBtn", p, {0, -0.7f}, {4.4f, 0.95f}, ButtonStyle::Primary, "Continue",
           Act::ContinueBoard, keeper->gameObject());
    button(e, "StartOverBtn", p, {0, -1.9f}, {4.4f, 0.85f}, ButtonStyle::Secondary, "Start over",
           Act::StartOver, keeper->gameObject());
    // Neither: back where the player came from, the board still kept for later.
    button(e, "ResumeCloseBtn", p, {2.95f, 1.95f}, {0.8f, 0.8f}, ButtonStyle::Round, "icon_close",
           Act::LeaveKeptBoard);
    keeper->resumePopup = p->getComponent<eng::PopupSlide>();
}

// The level-complete popup says the time used and how it stands against the best.
void solveLines(eng::Engine& e, BoardKeeper* keeper) {
    GameObject* done = e.find("LevelCompletePopUp");
    if (!done) return;
    if (GameObject* star = done->findChild("CompleteStar")) {
        star->transform.localPosition.y = 1.3f;
        if (auto* r = star->getComponent<eng::UIRect>()) r->size = {0.9f, 0.9f};
    }
    keeper->timeLine = label(e, "SolveTimeLbl", done, {0, 0.55f}, "", 0.4f, palette::kText, true);
    keeper->bestLine = label(e, "SolveBestLbl", done, {0, 0.05f}, "", 0.36f, palette::kAccent);
    static constexpr const char* kMoved[] = {"NextBtn", "CompleteRestartBtn", "CompleteLevelsBtn"};
    for (const char* name : kMoved)
        if (GameObject* b = done->findChild(name)) b->transform.localPosition.y -= 0.25f;
}

// A restart starts the level fresh: the board left behind is not offered again. The pause panel's
// Restart restarts, then forgets.
void restartForgets(eng::Engine& e, BoardKeeper* keeper) {
    if (auto* restart = componentOf<eng::UIButton>(e, "RestartBtn"))
        setOnClick(restart, Press{Act::RestartFresh, 0, keeper->gameObject()});
}

}  // namespace

void progressPieces(eng::Engine& e, LevelGenerator* board) {
    GameObject* keeperObject = e.createObject(BoardKeeper::kObjectName);
    auto* keeper = keeperObject->addComponent<BoardKeeper>();
    auto* history = keeperObject->addComponent<MoveHistory>();
    keeper->board = board;
    keeper->hints = componentOf<HintGiver>(e, "Hints");
    keeper->completePopup = componentOf<eng::PopupSlide>(e, "LevelCompletePopUp");
    keeper->failPopup = componentOf<eng::PopupSlide>(e, "LevelFailPopUp");
    keeper->helpPopup = componentOf<eng::PopupSlide>(e, "HelpPopUp");
    keeper->timeLabel = componentOf<eng::UIText>(e, "TimeLbl");
    history->board = board;
    history->keeper = keeper;
    history->undoSound = assets::undoClick();
    history->redoSound = assets::cableClick();

    undoRedoButtons(e, history);
    resumePopup(e, keeper);
    solveLines(e, keeper);
    restartForgets(e, keeper);
}

void shareOnComplete(eng::Engine& e) {
    GameObject* done = e.find("LevelCompletePopUp");
    GameObject* keeperObject = e.find(BoardKeeper::kObjectName);
    auto* keeper = keeperObject ? keeperObject->getComponent<BoardKeeper>() : nullptr;
    if (!PlayedBoard::isPuzzle() || !done || !keeper) return;
    // The card grows by a row at its foot for Share and its answer, under Next; the rest moves up
    // with the card's top, so the top keeps its margin.
    constexpr float kRow = 1.0f;
    for (GameObject* c : done->children()) c->transform.localPosition.y += kRow / 2;
    for (const char* name : {"CompleteRestartBtn", "CompleteLevelsBtn"})
        if (GameObject* b = done->findChild(name)) b->transform.localPosition.y -= kRow;
    done->getComponent<eng::UIRect>()->size.y += kRow;
    if (auto* up = done->getComponent<eng::UprightPlacement>()) up->size.y += kRow;
    if (GameObject* title = done->findChild("LevelCompletePopUp title"))
        if (auto* up = title->getComponent<eng::UprightPlacement>()) up->position.y += kRow / 2;
    GameObject* next = done->findChild("NextBtn");
    const float y = (next ? next->transform.localPosition.y : -0.25f) - 1.1f;
    keeper->share = keeperObject->addComponent<ShareLine>();
    button(e, "ShareBtn", done, {-0.9f, y}, {2.6f, 0.85f}, ButtonStyle::Secondary, "Share", Act::Share, keeperObject);
    // Its box is the word's, which it shows only once a line went to the clipboard.
    keeper->share->copiedLabel = label(e, "CopiedLbl", done, {1.6f, y}, "Copied", 0.34f, palette::kAccent, true);
    keeper->share->copiedLabel->text.clear();
}

void levelRecordMarks(eng::Engine& e) {
    // The solved furthest level is the way on: its complete popup's Next, or the home screen's, opens the next.
    const WayOn way = wayOn();
    const int onFrom = way.kind == WayOn::Kind::Next ? way.level - 1 : 0;
    for (int i = 1; i <= levels::kLevelCount; ++i) {
        const std::string name = std::to_string(i);
        GameObject* b = e.find(name);
        if (!b) continue;
        // The records are read as the screen is built: nothing on it writes them before it shows.
        const std::string id = BoardIdentity::ofLevel(i).recordId;
        const bool solved = Records::isSolved(id);
        image(e, childName(name.c_str(), " star").c_str(), b, {0.35f, 0.35f}, {0.28f, 0.28f}, "icon_star", palette::kAccent)
            ->color.a = solved ? 1.0f : 0.0f;
        std::optional<Records::Best> best = Records::best(id, !GameManager::isTimeTrialMode);
        eng::UIText* time = label(e, childName(name.c_str(), " best").c_str(), b, {0, -0.27f}, "", 0.34f, palette::kTextDim, true);
        if (best) time->text = Timer::format(best->seconds);
        if (i == onFrom)
            image(e, childName(name.c_str(), " next").c_str(), b, {-0.35f, 0.35f}, {0.26f, 0.26f}, "icon_next", palette::kAccent);
        if (GameObject* number = b->child(0); number && solved && number->getComponent<eng::UIText>())
            number->transform.localPosition.y = 0.16f;
    }
}

WayOn wayOn() {
    auto solved = [](int level) { return Records::isSolved(BoardIdentity::ofLevel(level).recordId); };
    const int furthest = furthestOpenLevel();
    if (furthest < levels::kLevelCount && solved(furthest)) return {WayOn::Kind::Next, furthest + 1};
    const int kept = eng::Prefs::getInt(BoardKeeper::kLastKeptLevelKey);
    const char* problem = nullptr;
    if (kept >= 1 && kept <= furthest && SavedBoard::read(BoardIdentity::ofLevel(kept).boardId, problem))
        return {WayOn::Kind::Continue, kept};
    // A fresh start has nothing to go back to: Play opens the first level.
    if (furthest == 1 && !solved(1)) return {};
    for (int level = furthest; level >= 1; --level)
        if (!solved(level)) return {WayOn::Kind::Continue, level};
    return {};
}

void takeWayOn(GeneralFunctions& gf) {
    const WayOn way = wayOn();
    PlayedBoard::playLevel();
    if (way.kind == WayOn::Kind::Next) {
        // Exactly the complete popup's Next on the furthest level.
        GameManager::levelNo = way.level - 1;
        gf.nextLevel();
    } else if (way.kind == WayOn::Kind::Continue) {
        GameManager::levelNo = way.level;
        gf.startGame();
    }
}

void continueLevelButton(eng::Engine& e, const WayOn& way) {
    GameObject* play = e.find("PlayBtn");
    GameObject* b = button(e, "ContinueLevelBtn", nullptr, {2.25f, -1.0f}, {6.0f, 1.15f}, ButtonStyle::Primary,
                           "Continue", Act::ContinueLevel);
    // The store is read as the screen is built, which nothing on it changes for this before it shows.
    if (way.kind == WayOn::Kind::None) {
        b->setActive(false);
        return;
    }
    if (auto* caption = b->child(0) ? b->child(0)->getComponent<eng::UIText>() : nullptr) {
        caption->text.assign(way.kind == WayOn::Kind::Next ? "Next: level " : "Continue at level ")
            .append(std::to_string(way.level));
        caption->size = 0.42f;  // the longest caption within the button on every screen
    }
    // The two share the row: Play on the left, keeping its own rule.
    if (play) play->transform.localPosition.x = -3.15f;
    if (auto* r = play ? play->getComponent<eng::UIRect>() : nullptr) r->size.x = 4.2f;
}

}  // namespace content
