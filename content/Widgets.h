#pragma once
// Building blocks for authoring the screens: labels, buttons, cards and popups. Names and texts
// come as C strings: a call passes a literal's address, not a string made and dropped around it.

#include <functional>
#include <initializer_list>
#include <span>
#include <string>

#include "content/Palette.h"
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Sprite.h"
#include "platform/Ui.h"

namespace content {

enum class ButtonStyle { Primary, Secondary, Round };

// What a scene's button does: one small type for all of them, so the program holds one kind of
// handler rather than one per button. `on` is the object the action reaches (a popup, a piece
// holding a component); the scene's handlers are found as the button is pressed, which keeps a
// press small enough for a callback to hold in place on every build.
enum class Act : unsigned char {
    StartGame, LoadMainMenu, LoadHomeScene, RestartLevel, NextLevel, SoundOnOff, OpenSocial,
    Pause,          // and the pause panel slides in
    Resume,         // and `on`, the pause panel, slides out
    Close,          // `on`, a popup, slides out
    Done,           // the click, and `on`, a popup, slides out
    ShowSettings,   // the click, and the settings panel slides in unless it is shown
    Toggle,         // the click, then `arg`, a PlayerSettings::Switch, changes
    Hint,           // the HintGiver on `on`
    RestartFresh,   // a restart, and the BoardKeeper on `on` forgets the board left behind
    Endless,        // the endless panel slides in or out
    EndlessPress,   // `arg` is the EndlessMenu::Press of the menu on `on`
    ContinueLevel,  // the home screen's way on (see WayOn)
    EndlessHome,    // from a generated board back to the home screen, its endless panel shown
    PlayLevel,      // the level the text on `on` names
    Undo, Redo,     // the MoveHistory on `on`
    ContinueBoard, StartOver, ForgetBoard,  // the BoardKeeper on `on`
    LeaveKeptBoard,  // back where the player came from, the kept board still kept
    ShowHelp,        // the click, and the help popup slides in unless it is shown
    Share,          // the click, and the ShareLine on `on` hands its line on
};
struct Press {
    Act act;
    unsigned char arg = 0;
    eng::GameObject* on = nullptr;
    void operator()() const;
};

// A piece's name from its holder's and a word: "PlayBtn" and " label" make "PlayBtn label".
std::string childName(const char* holder, const char* word);
// A UI piece: a box on the canvas, relative to its parent.
eng::GameObject* uiObject(eng::Engine& e, const char* name, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size);
eng::UIText* label(eng::Engine& e, const char* name, eng::GameObject* parent, eng::Vec2 pos, const char* text,
                   float size, const eng::Color& color, bool bold = false);
eng::UIImage* image(eng::Engine& e, const char* name, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size,
                    const char* sprite, const eng::Color& color);
// Makes `onPress` the button's one handler, in place of any it had: a list of one made whole, so
// the program keeps no growth path for lists of handlers.
void setOnClick(eng::UIButton* button, eng::Callback<void()> onPress);
// A button with a caption (Primary, Secondary) or an icon (Round); `onPress` runs on a tap release.
eng::GameObject* button(eng::Engine& e, const char* name, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size,
                        ButtonStyle style, const char* captionOrIcon, eng::Callback<void()> onPress);
eng::GameObject* button(eng::Engine& e, const char* name, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size,
                        ButtonStyle style, const char* captionOrIcon, Act act, eng::GameObject* on = nullptr,
                        unsigned char arg = 0);
// Buttons from a constant table, made in its order, each pressing its act (with its arg) on `parent`.
struct ButtonSpec {
    const char* name;
    eng::Vec2 pos, size;
    ButtonStyle style;
    const char* captionOrIcon;
    Act act;
    unsigned char arg = 0;
};
void buttons(eng::Engine& e, eng::GameObject* parent, std::span<const ButtonSpec> specs);
// A popup: a card that slides in from above, hidden when the scene opens. On an upright screen it
// stands scaled to the screen's width unless given a place of its own.
eng::GameObject* popup(eng::Engine& e, const char* name, eng::Vec2 size, const char* title);

// A piece of the world (the board, the title's circuit) and a picture on it.
eng::GameObject* worldObject(eng::Engine& e, const char* name, eng::GameObject* parent, eng::Vec3 pos);
eng::SpriteRenderer* sprite(eng::GameObject* o, const char* art, eng::Vec2 size, int layer,
                            const eng::Color& color = palette::kWhite);

// A piece's place on an upright screen (its sideways place is the one it was authored at).
eng::UprightPlacement* upright(eng::GameObject* piece, eng::Vec2 pos, float scale = 1);
// The same for a piece found by name; a scene without it is left as it is.
eng::UprightPlacement* upright(eng::Engine& e, const char* name, eng::Vec2 pos, float scale = 1);
// Named pieces' places on an upright screen, a table for a whole screen; missing ones are skipped.
// The table is a constant array the call reads where it stands, not a list copied for the call.
struct UprightSpot {
    const char* name;
    eng::Vec2 pos;
    float scale = 1;
    eng::Vec2 size{};  // the box upright; zero keeps the sideways one
};
void upright(eng::Engine& e, std::span<const UprightSpot> spots);
// The same for a near-square screen: laid out for a square one, and the same on any up to sideways.
void square(eng::GameObject* piece, eng::Vec2 pos, float scale = 1, eng::Vec2 size = {});
void square(eng::Engine& e, std::span<const UprightSpot> spots);
// A piece shown only on one kind of screen: authored hidden when it is for upright screens only.
void onlyUpright(eng::GameObject* piece);
void onlySideways(eng::GameObject* piece);

}  // namespace content
