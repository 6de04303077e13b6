#pragma once
// The screen as a screen reader and a keyboard meet it: every button a tap could press, the
// settings' switches, a text field, the board's cables and bulbs and the words beside them, and
// the popup in front as a dialog with its title. It is read from the scene each time it is asked,
// never kept as a second copy of the game, and says in words what each tap did once the board has
// settled ("Cable 12: 1 strand. Bulb 4 full. 9 of 31 lit"), "Level complete" and "Time is up".

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Math.h"

class AccessibleScreen {
public:
    enum class Role : uint8_t { Button, Switch, Cable, Field, Text };
    struct Item {
        uint64_t id = 0;  // the object's serial
        Role role = Role::Text;
        std::string name;
        bool checked = false;   // a switch that is on
        bool disabled = false;  // a button no tap would press now (a locked level)
        eng::Vec2 centre{}, size{};  // where it shows, in canvas units
    };

    std::string dialog;       // the title of the popup in front; empty for none
    std::vector<Item> items;  // in the order the keys meet them
    uint64_t keyFocus = 0;    // what the keys' ring is on, while the keys are in use; 0 for none

    // Reads the screen as it stands; returns what happened since the last look, in words, or "".
    std::string look(eng::Engine& e);
    // Something is still to be said once the board settles, or a popup is still on its way (out of
    // sight before it is gone): the screen wants a look even while its picture stands still.
    bool waiting() const { return unsaid_ || popupMoving_; }
    // What a tap on the item does (a button pressed, a cable tapped, the field given the keyboard);
    // false for no such item or one no tap would press.
    bool press(eng::Engine& e, uint64_t id);
    // The page's focus moved to the item: the keys' ring follows it.
    void focus(eng::Engine& e, uint64_t id);

    // Whether a refused tap is said, with the cable in its way: only with "Show refused taps" on,
    // since the board's rules give a refused tap no answer of its own.
    static bool refusedTapsAnnounced();

    static constexpr const char* kCannotSave = "Progress can't be saved in this browser";

private:
    struct Board {
        std::vector<int> strands;  // by cable number, from 1
        std::vector<int> blocked;  // each cable's count of refused taps it stood in the way of
        std::vector<int> counts;   // each bulb's strands, in the board's order
        std::vector<uint8_t> lit;
        friend bool operator==(const Board&, const Board&) = default;
    };
    Board read(eng::Engine& e) const;
    std::string changes(eng::Engine& e, const Board& from, const Board& to) const;

    std::string scene_;
    Board settled_;  // as the board stood when last told
    Board last_;
    double changedAt_ = 0;
    bool unsaid_ = false;  // the board changed since it was last told
    std::string shownPopup_;
    bool popupMoving_ = false;
    uint64_t lastKeyFocus_ = 0;
    bool toldCannotSave_ = false;
};
