#include "shell/EndlessMenu.h"

#include "shell/GeneralFunctions.h"
#include "endless/EndlessPlay.h"
#include "state/GameManager.h"

void EndlessMenu::onCreate() {
    for (int d = 0; d < generator::kDifficultyCount; ++d)
        if (solvedLabels[d])
            solvedLabels[d]->text = std::to_string(EndlessPlay::solved(static_cast<generator::Difficulty>(d))) + " solved";
    // A streak starts with its first day: a player without one is told nothing.
    if (streakLabel) {
        const int streak = EndlessPlay::streak();
        streakLabel->text = streak > 0 ? std::to_string(streak) + "-day streak" : std::string();
    }
    if (message) message->text.clear();
    if (openOnArrival) {
        openOnArrival = false;
        if (auto* slide = panel ? panel->getComponent<eng::PopupSlide>() : nullptr; slide && !slide->isShown())
            slide->toggle();
    }
}

void EndlessMenu::press(Press what) {
    switch (what) {
        case Press::Easy:
        case Press::Medium:
        case Press::Hard: playDifficulty(static_cast<generator::Difficulty>(what)); break;
        case Press::Today: playToday(); break;
        case Press::Open: playCode(codeField ? codeField->text : std::string()); break;
        case Press::Close: toggle(); break;
    }
}

void EndlessMenu::toggle() {
    if (functions) functions->playBtnPressSound();
    if (auto* slide = panel ? panel->getComponent<eng::PopupSlide>() : nullptr) slide->toggle();
}

void EndlessMenu::playDifficulty(generator::Difficulty difficulty) { play(EndlessPlay::nextCode(difficulty)); }

void EndlessMenu::playToday() { play(EndlessPlay::todaysCode()); }

void EndlessMenu::playCode(const std::string& text) {
    if (!EndlessPlay::choose(text)) {
        if (message) message->text = kCodeHint;
        return;
    }
    play(GameManager::puzzleCode);
}

void EndlessMenu::play(const std::string& code) {
    if (!EndlessPlay::choose(code) || !functions) return;
    functions->startPuzzle();
}

void EndlessMenu::visitRefs(eng::RefVisitor& v) {
    v(functions);
    v(panel);
    v(codeField);
    v(message);
    for (auto*& l : solvedLabels) v(l);
    v(streakLabel);
}
