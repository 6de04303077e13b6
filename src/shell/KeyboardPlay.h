#pragma once
// Playing by keys. The arrows move a cursor from cable to cable, to the nearest one that way on
// the screen as the player sees it; Space or Enter taps the cable under it as a finger would.
// Z or Ctrl+Z undoes, Y, Ctrl+Y or Ctrl+Shift+Z redoes, H asks for a hint, P or Escape pauses.
// On a popup or a menu the arrows and Tab move between its buttons, Enter or Space presses one,
// Escape presses its way back. Shortcuts press the buttons of the same names, so a key does
// exactly what the button does, or nothing where the scene has no such button.
// The cursor shows once a key is used and hides at the next touch or click.

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Keys.h"
#include "platform/Math.h"

class KeyboardPlay : public eng::Behaviour<KeyboardPlay> {
public:
    eng::GameObject* cableRing = nullptr;   // a world object: a ring laid round the cable in focus
    eng::GameObject* buttonRing = nullptr;  // a UI object: a ring round the button in focus

    void onCreate() override;
    bool onKey(const eng::KeyPress& key) override;
    void update() override;
    void visitRefs(eng::RefVisitor& v) override;

    // The popup that takes the screen now (topmost first), the popup an object stands on, and
    // whether a tap would press a button.
    static eng::GameObject* popupInFront();
    static eng::GameObject* popupOf(eng::GameObject* o);
    static bool pressable(const eng::GameObject* o);

    // Presses the named button as a tap would; false when there is no such button to press.
    static bool pressNamed(const char* name);

    // The cable or button the keys are on, or none.
    eng::GameObject* focus() const;
    // Puts the keys on a cable or button, as the page's own focus moved there.
    void focusOn(eng::GameObject* target) { setFocus(target); }
    // A button pressed, or a cable tapped where a finger would tap it, through the same routing.
    static void activate(eng::GameObject* target);

    // Of `points` (screen positions), the index of the nearest one in direction `dir` from `from`:
    // ahead of it, within a cone twice as wide as deep if any lies there, with straying sideways counted four times;
    // -1 for none ahead.
    static int nearestInDirection(eng::Vec2 from, eng::Vec2 dir, const std::vector<eng::Vec2>& points);
    // Where a target stands on the screen, in canvas units: where a finger would tap a cable, a
    // button's centre. Through the camera, so a board turned on the screen is walked as it is seen.
    static eng::Vec2 screenPoint(eng::GameObject* target);

private:
    bool onPopup(const eng::KeyPress& key, eng::GameObject* popup);
    bool onBoard(const eng::KeyPress& key, const std::vector<eng::GameObject*>& cables);
    bool onMenu(const eng::KeyPress& key);
    // Moves or presses among `targets`; false for a key that means nothing here.
    bool navigate(const eng::KeyPress& key, const std::vector<eng::GameObject*>& targets, eng::GameObject* start);
    void setFocus(eng::GameObject* target);

    eng::GameObject* focus_ = nullptr;
    eng::GameObject* boardFocus_ = nullptr;  // the cable the cursor was last on
    bool shown_ = false;                     // the keys are in use: the focus is on the screen
    bool revealing_ = false;                 // this key is the first since a touch
};
