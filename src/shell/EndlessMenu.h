#pragma once
// The home screen's way into endless play: a panel with the three difficulties (each opens its
// next unsolved puzzle), today's puzzle and a field for a shared code, with the counts kept.

#include <array>

#include "generator/Difficulty.h"
#include "generator/PuzzleCode.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

class GeneralFunctions;

class EndlessMenu : public eng::Behaviour<EndlessMenu> {
public:
    GeneralFunctions* functions = nullptr;  // the scene's handlers: the click and the scene change
    eng::GameObject* panel = nullptr;       // the popup holding the rest
    eng::UITextField* codeField = nullptr;
    eng::UIText* message = nullptr;         // what a refused code is told
    std::array<eng::UIText*, generator::kDifficultyCount> solvedLabels{};
    eng::UIText* streakLabel = nullptr;
    // Small, Standard and Large: the chosen one drawn as the panel's bright buttons are.
    std::array<eng::UIImage*, 3> sizeFaces{};
    std::array<eng::UIText*, 3> sizeLabels{};
    eng::Color chosenFace, chosenText, otherFace, otherText;

    // What the code field says of a code it cannot open.
    static constexpr const char* kCodeHint = "A code is like easy-12 or daily-2026-02-03";
    // A browser that has never fetched the puzzles' part of the game, and has no connection now.
    static constexpr const char* kNeedsConnection = "New puzzles need a connection the first time";

    // What the panel's buttons do; one handler for all keeps the program small.
    enum class Press { Easy, Medium, Hard, Today, Open, Close, Small, Standard, Large };  // the first three as generator::Difficulty

    // Set by a way back from a generated board: the home screen opens with the panel shown.
    static inline bool openOnArrival = false;

    void onCreate() override;
    void press(Press what);
    void toggle();
    void playDifficulty(generator::Difficulty difficulty);
    void playToday();
    // Opens the puzzle the code names, or says what a code looks like and opens nothing.
    void playCode(const std::string& text);
    void visitRefs(eng::RefVisitor& v) override;

private:
    // The counts of the size chosen, and which size it is.
    void showSize();
    void playChoice(Press what);  // Easy, Medium, Hard, Today or Open, its part of the game there
    void play(const generator::PuzzleCode& code);
};
