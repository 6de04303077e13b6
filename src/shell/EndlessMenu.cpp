/*
 * Runs the panel that starts generated puzzles. Its buttons arrive as one value in press(), which
 * changes the size, toggles the panel or, once the backend has its later parts ready, goes on to
 * playChoice(). The paths that yield a puzzle code meet in play(), which sets the puzzle and then
 * asks for the scene change. The chosen size is kept by EndlessPlay, and showSize() redraws counts
 * and colours from it.
 */
#include "shell/EndlessMenu.h"

#include "shell/GeneralFunctions.h"
#include "endless/EndlessPlay.h"
#include "endless/PlayedBoard.h"
#include "platform/Engine.h"
#include "state/CountText.h"
#include "state/GameManager.h"

void EndlessMenu::showSize() {
    const levels::BoardSize size = EndlessPlay::chosenSize();
    // The index doubles as the difficulty, so solvedLabels must follow the enum's order.
    for (int d = 0; d < generator::kDifficultyCount; ++d)
        if (solvedLabels[d]) {
            solvedLabels[d]->text.clear();
            appendCount(solvedLabels[d]->text, EndlessPlay::solved(static_cast<generator::Difficulty>(d), size),
                        " solved", " solved");
        }
    // Faces and labels pair with EndlessPlay::kSizes by index, so all three need the same order.
    for (size_t i = 0; i < sizeFaces.size(); ++i) {
        const bool chosen = EndlessPlay::kSizes[i] == size;
        if (sizeFaces[i]) sizeFaces[i]->color = chosen ? chosenFace : otherFace;
        if (sizeLabels[i]) sizeLabels[i]->color = chosen ? chosenText : otherText;
    }
}

void EndlessMenu::onCreate() {
    showSize();
    // A streak starts with its first day: a player without one is told nothing.
    if (streakLabel) {
        const int streak = EndlessPlay::streak();
        streakLabel->text.clear();
        if (streak > 0) appendCount(streakLabel->text, streak, "-day streak", "-day streak");
    }
    if (message) message->text.clear();
    if (openOnArrival) {
        // The flag is static and outlives the scene; left set, it would open the panel on later
        // visits too.
        openOnArrival = false;
        if (auto* slide = panel ? panel->getComponent<eng::PopupSlide>() : nullptr; slide && !slide->isShown())
            slide->toggle();
    }
}

void EndlessMenu::press(Press what) {
    switch (what) {
        case Press::Small:
        case Press::Standard:
        case Press::Large:
            if (functions) functions->playBtnPressSound();
            // Counted from Small: Large is 8 and Small 6, which gives kSizes[2]. The three values
            // must stay adjacent and in this order.
            EndlessPlay::chooseSize(EndlessPlay::kSizes[static_cast<int>(what) - static_cast<int>(Press::Small)]);
            showSize();
            break;
        case Press::Close: toggle(); break;
        default:
            // A new board: a browser fetches the generator the first time, which takes a connection.
            if (eng::Engine::current().backend().laterPartsReady()) playChoice(what);
            else if (message) message->text = kNeedsConnection;
    }
}

// A function of its own, never folded into the press: the web build's later part begins here.
[[gnu::noinline]] void EndlessMenu::playChoice(Press what) {
    // Whatever is neither Today nor Open is cast to a difficulty, so press() has to handle Close
    // and the sizes itself.
    if (what == Press::Today) playToday();
    else if (what == Press::Open) playCode(codeField ? codeField->text : std::string());
    else playDifficulty(static_cast<generator::Difficulty>(what));
}

void EndlessMenu::toggle() {
    if (functions) functions->playBtnPressSound();
    if (auto* slide = panel ? panel->getComponent<eng::PopupSlide>() : nullptr) slide->toggle();
}

void EndlessMenu::playDifficulty(generator::Difficulty difficulty) {
    play(EndlessPlay::nextPuzzle(difficulty, EndlessPlay::chosenSize()));
}

void EndlessMenu::playToday() { play(generator::PuzzleCode::daily(EndlessPlay::today())); }

void EndlessMenu::playCode(const std::string& text) {
    const std::optional<generator::PuzzleCode> code = generator::PuzzleCode::parse(text);
    if (!code) {
        if (message) message->text = kCodeHint;
        return;
    }
    play(*code);
}

void EndlessMenu::play(const generator::PuzzleCode& code) {
    // Set first, because startPuzzle() begins the change to the scene that plays it.
    PlayedBoard::playPuzzle(code);
    if (functions) functions->startPuzzle();
}

void EndlessMenu::visitRefs(eng::RefVisitor& v) {
    v(functions);
    v(panel);
    v(codeField);
    v(message);
    for (auto*& l : solvedLabels) v(l);
    v(streakLabel);
    for (auto*& f : sizeFaces) v(f);
    for (auto*& l : sizeLabels) v(l);
}
