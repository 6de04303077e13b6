// The settings panel, shown from the home screen and from the pause panel: a row for each of the
// player's switches, each in force as soon as it is pressed.

#include <string>

#include "content/Palette.h"
#include "content/Scenes.h"
#include "content/Widgets.h"
#include "platform/Sprite.h"
#include "state/PlayerSettings.h"

namespace content {

namespace {

using Switch = PlayerSettings::Switch;

struct Row {
    const char* button;
    const char* caption;
    Switch setting;
};

constexpr Row kRows[] = {
    {"MusicBtn", "Music", Switch::Music},
    {"EffectsBtn", "Sound effects", Switch::Effects},
    {"RelaxedBtn", "Relaxed: no clock", Switch::Relaxed},
    {"MotionBtn", "Reduced motion", Switch::ReducedMotion},
    {"ContrastBtn", "High contrast", Switch::HighContrast},
    // A phone's buzz on each tap the board takes; where nothing can buzz the switch changes nothing.
    {"VibrationBtn", "Vibration", Switch::Vibration},
    // A tap the crossing rule refuses is silent unless the player asks to see it.
    {"RefusedCueBtn", "Show refused taps", Switch::RefusedCue},
};
constexpr float kFirstRowY = 2.6f;
constexpr float kRowStep = 0.8f;
constexpr float kCaptionLeft = -3.5f;
constexpr float kSwitchX = 2.55f;
constexpr float kKnobTravel = 0.47f;

// A switch: a pill with a knob at the right and "On" when on, at the left and "Off" when off.
class SwitchLook : public eng::Behaviour<SwitchLook> {
public:
    Switch setting = Switch::Music;
    eng::UIImage* face = nullptr;
    eng::GameObject* knob = nullptr;
    eng::UIText* state = nullptr;

    void update() override {
        const bool on = PlayerSettings::isOn(setting);
        if (face) {
            face->color = on ? palette::kAccent : palette::kButtonDisc;
            face->outline = on ? palette::kAccent : palette::kTextDim;
        }
        if (knob) knob->transform.localPosition.x = on ? kKnobTravel : -kKnobTravel;
        if (state) {
            state->text = on ? "On" : "Off";
            state->color = on ? palette::kInk : palette::kText;
            state->gameObject()->transform.localPosition.x = on ? -0.25f : 0.25f;
        }
    }
    void visitRefs(eng::RefVisitor& v) override {
        v(face);
        v(knob);
        v(state);
    }
};

void switchRow(eng::Engine& e, eng::GameObject* panel, float y, const Row& row) {
    eng::UIText* text = label(e, childName(row.button, " caption").c_str(), panel, {0, y}, row.caption, 0.4f, palette::kText);
    text->align = eng::UIText::Align::Left;
    eng::GameObject* holder = text->gameObject();
    holder->transform.localPosition.x = kCaptionLeft + holder->getComponent<eng::UIRect>()->size.x / 2;

    eng::GameObject* b = uiObject(e, row.button, panel, {kSwitchX, y}, {1.75f, 0.72f});
    auto* look = b->addComponent<SwitchLook>();
    look->setting = row.setting;
    look->face = b->addComponent<eng::UIImage>();
    look->face->sprite = "#round";
    look->face->cornerRadius = 0.5f;
    auto* btn = b->addComponent<eng::UIButton>();
    btn->normalSprite = "#round";
    setOnClick(btn, Press{Act::Toggle, static_cast<unsigned char>(row.setting)});
    look->knob =
        image(e, childName(row.button, " knob").c_str(), b, {-kKnobTravel, 0}, {0.56f, 0.56f}, "#disc", palette::kText)
            ->gameObject();
    look->state = label(e, childName(row.button, " state").c_str(), b, {0.25f, -0.02f}, "Off", 0.34f, palette::kText, true);
}

}  // namespace

eng::GameObject* settingsPanel(eng::Engine& e) {
    eng::GameObject* p = popup(e, "SettingsPanel", {8.4f, 8.6f}, "Settings");
    float y = kFirstRowY;
    for (const Row& row : kRows) {
        switchRow(e, p, y, row);
        y -= kRowStep;
    }
    button(e, "SettingsCloseBtn", p, {0, -3.2f}, {3.6f, 0.9f}, ButtonStyle::Primary, "Done", Act::Done, p);
    return p;
}

eng::GameObject* settingsButton(eng::Engine& e, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size,
                                ButtonStyle style) {
    return button(e, "SettingsBtn", parent, pos, size, style,
                  style == ButtonStyle::Round ? "icon_settings" : "Settings", Act::ShowSettings);
}

KeyboardPlay* keyboardPlay(eng::Engine& e) {
    eng::GameObject* o = e.createObject("KeyboardPlay");
    auto* keys = o->addComponent<KeyboardPlay>();
    // The board's cursor: a bright ring round the gap a cable crosses, over the pieces.
    keys->cableRing = worldObject(e, "KeyCursor", nullptr, {0, 0, -1});
    auto* ring = sprite(keys->cableRing, "#outline", {0.72f, 0.72f}, 9, palette::kFocus);
    ring->cornerRadius = 0.5f;
    ring->stroke = 0.09f;
    ring->enabled = false;
    // The buttons' focus: made last, so it draws over every popup.
    auto* img = image(e, "FocusRing", nullptr, {0, 0}, {1, 1}, "#outline", palette::kFocus);
    img->cornerRadius = 0.5f;
    img->stroke = 0.09f;
    img->enabled = false;
    keys->buttonRing = img->gameObject();
    return keys;
}

}  // namespace content
