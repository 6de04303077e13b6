#pragma once
// The UI toolkit: screen-space pieces laid out in canvas units (see Engine: the screen's centre is
// the origin and the screen is 10 units high). A UI object's position is its place on the canvas.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

// The box of a UI piece, centred on its object; it takes taps when `raycastTarget` is set.
class UIRect : public Behaviour<UIRect> {
public:
    Vec2 size{1, 1};
    bool raycastTarget = false;
    bool fullScreen = false;  // covers the whole screen whatever its size (backdrops)

    bool contains(Vec2 canvasPoint) const;
    Vec2 canvasCentre() const;
    // The box as drawn, and the area that takes taps, each way, in canvas units: a button's or a
    // field's is at least a finger's size for the screen (Engine::fingerTarget), however small it is drawn.
    Vec2 canvasSize() const;
    Vec2 hitSize() const;
};

class UIText : public Behaviour<UIText> {
public:
    std::string text;
    Color color = Color::white();
    float size = 0.5f;  // glyph height in canvas units
    bool bold = false;
    enum class Align { Left, Centre, Right } align = Align::Centre;
};

class UIImage : public Behaviour<UIImage> {
public:
    // Art name or shape, as for SpriteRenderer; "#round" draws `outline` round its edge when that is
    // not transparent. An empty name draws nothing (a box that only takes taps).
    std::string sprite;
    Color color = Color::white();
    float cornerRadius = 0.2f;  // for "#round" and "#outline", as a fraction of the shorter side
    Color outline{0, 0, 0, 0};
    float stroke = 0;  // the line of "#ring" and "#outline" in canvas units; 0: a thin one
};

class UIButton : public Behaviour<UIButton> {
public:
    std::vector<Callback<void()>> onClick;
    std::string normalSprite;
    bool interactable = true;
    enum class Visual { Normal, Pressed, Disabled } visual = Visual::Normal;

    void setDisabledState() { visual = Visual::Disabled; }
    void press();  // what a tap release on the button does
};

// A line the player types: a tap on it gives it the keyboard (its box takes taps), Enter presses
// `submitButton`. It shows the text, or the placeholder half faded while empty, through `label`. Only
// printable ASCII is kept, which is all a puzzle code or a name needs and all the faces draw.
class UITextField : public Behaviour<UITextField> {
public:
    std::string text;
    std::string placeholder;
    std::string caption;  // what the field is for, as a screen reader names it
    size_t maxLength = 32;
    UIText* label = nullptr;
    GameObject* submitButton = nullptr;

    bool isFocused() const;
    // Typed or pasted text, appended; what the field cannot hold is dropped.
    void insert(const std::string& typed);
    void submit();
    void update() override;
    void onCreate() override { update(); }
    void visitRefs(RefVisitor& v) override;
};

enum class TextKey { Backspace, Enter, Escape };

// A popup panel that slides in from above the screen and back out. The authored position is the
// shown one; while shown or moving it dims the screen and takes every tap outside its own buttons.
class PopupSlide : public Behaviour<PopupSlide> {
public:
    float duration = 0.35f;
    bool startShown = false;

    void toggle();
    // The shown place's height, which the screen's layout may move while it slides.
    float shownY() const { return shownY_; }
    void setShownY(float y);
    bool isShown() const { return shown_; }
    bool isMoving() const { return progress_ != (shown_ ? 1.0f : 0.0f); }
    bool blocksInput() const { return shown_ || isMoving(); }
    float progress() const { return progress_; }  // 0 hidden, 1 shown, eased
    int toggleCount() const { return toggles_; }

    void onCreate() override;
    void update() override;

private:
    void place();
    bool shown_ = false;
    float progress_ = 0;  // linear time fraction
    float shownY_ = 0;
    int toggles_ = 0;
};

// Where a UI piece stands while the screen is taller than wide, and, if it has one, while it is
// near square. Its authored place, as the scene and any fitting left it, is the sideways one: kept
// when the screen changes form and put back when it turns sideways again. The engine applies it;
// nothing on the piece is rebuilt.
class UprightPlacement : public Behaviour<UprightPlacement> {
public:
    // Upright the piece shows as it does sideways, or is left out, or shows only there (authored hidden).
    enum class Show : uint8_t { AsSideways, Hidden, Only };
    struct Spot {
        Vec2 position{};  // local position, canvas units
        float scale = 1;  // the piece's local scale, both ways
        Vec2 size{0, 0};  // its box there; zero keeps the sideways box
        Show show = Show::AsSideways;
    };

    Vec2 position{};    // upright: local position, canvas units
    float scale = 1;    // the piece's local scale, both ways
    Vec2 size{0, 0};    // its box upright; zero keeps the sideways box
    Show show = Show::AsSideways;
    // Near square: a place of its own, or, when it has none, the sideways place.
    bool hasSquare = false;
    Spot square{};

    // Whether the piece leaves its sideways place on a screen of this form.
    bool standsApart(ScreenForm form) const {
        return form == ScreenForm::Upright || (form == ScreenForm::Square && hasSquare);
    }
    void setSquare(const Spot& spot) {
        square = spot;
        hasSquare = true;
    }
    Spot uprightSpot() const { return {position, scale, size, show}; }
    // Stands the piece for the screen: upright squeezed by `squeeze` (a screen narrower than the
    // layout's) when it has no parent, near square in its own place, or back to its sideways place.
    void follow(ScreenForm form, float squeeze);

private:
    struct Place {
        Vec3 position, scale;
        Vec2 size;
        bool active;
    };
    Place current() const;
    void put(const Place& p);

    enum class Stand : uint8_t { Unplaced, Sideways, Apart } stand_ = Stand::Unplaced;
    Place sideways_{};
};

// Animates the colour of the object's sprite or image between two colours while enabled.
class ColorTween : public Behaviour<ColorTween> {
public:
    Color from = Color::white();
    Color to = Color::white();
    float duration = 1.0f;
    bool pingPong = true;

    void update() override;

private:
    double elapsed_ = 0;
};

}  // namespace eng
