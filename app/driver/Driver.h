#pragma once
// The game driven the way a player drives it, for every tool, test, benchmark and fuzz target and
// the desktop's scripted screenshot: open a screen or a level, tap cables and press buttons where
// a finger would, step frames, and read the board, the popups and the labels. It works on any
// engine; HeadlessDriver brings its own headless one.

#include <string>

#include "platform/Engine.h"

class Bulb;
class Cable;
class LevelGenerator;

namespace eng {
class PopupSlide;
}
namespace generator {
struct PuzzleCode;
}

namespace driver {

class Driver {
public:
    static constexpr double kFrame = 1.0 / 60.0;  // game time per frame, as the headless backend runs

    explicit Driver(eng::Engine& engine) : engine_(engine) {}

    // ---- opening ----
    void open(const std::string& scene);  // loaded at once, its objects created
    // "GameScene" on a built-in level; its board is built by then.
    void openLevel(int level);
    // "GameScene" on the generated puzzle a canonical code names, through the same set-up.
    void openPuzzle(const std::string& code);
    // The same for a code already parsed where it was given.
    void openPuzzle(const generator::PuzzleCode& code);

    // ---- time ----
    void runFrames(int n);
    void runSeconds(double seconds);  // whole frames, rounded up

    // ---- a finger ----
    // A tap where a player would tap: true if it reached the object (a shown popup takes it instead).
    bool tap(eng::GameObject* obj) { return obj && engine_.tap(obj); }
    bool tapCable(int no);                 // false for no such cable too
    // A finger held on the object for `seconds` of game time, then lifted where a tap would be:
    // true if the press reached the object.
    bool hold(eng::GameObject* obj, double seconds = eng::Engine::kHoldSeconds);
    bool press(const std::string& name);  // the button of that name on the screen, if any
    // Lets the help popup finish sliding in, presses its button and lets it slide away; false if it
    // was not shown or its button did not take the tap.
    bool dismissHelp();

    // One step of a walk as a player takes it: a button's name, "cable:N" or "key:NAME", then the
    // time a player takes over it (a frame after a cable, `stepSeconds` after the rest). Sets
    // `taken` to whether the game took it; returns why it could not be taken at all, or nothing.
    std::string step(const std::string& step, double stepSeconds, bool& taken);

    // ---- keys ----
    // A key press by name ("Right", "Space", "Ctrl+Z", "Escape"), through the same handling as the
    // desktop's and the browser's keys; true if the game took it.
    bool key(const std::string& name) { return engine_.keyPress(name); }

    // ---- reading ----
    eng::Engine& engine() const { return engine_; }
    LevelGenerator* board() const;             // the open game scene's board, or none
    Cable* cable(int no) const;                // by its number on the board, or none
    Bulb* node(const std::string& name) const;  // a battery or bulb of the board by name, or none
    eng::PopupSlide* popup(const std::string& name) const;
    bool popupShown(const std::string& name) const;
    std::string labelText(const std::string& objectName) const;  // empty for no such label

private:
    eng::Engine& engine_;
};

}  // namespace driver
