// The settings panel, shown from the home screen and from the pause panel: a row for each of the
// player's switches, each in force as soon as it is pressed.

#include <iterator>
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
// A row is one switch, its words included: a box across the card, the words at its left and the
// pill at its right. Sideways the rows stand in two columns, each a finger's height; near square
// and upright, in one.
constexpr eng::Vec2 kRowSize{6.3f, 0.9f};
constexpr float kCaptionLeft = -3.0f;
constexpr float kSwitchX = 2.2f;
constexpr float kKnobTravel = 0.47f;
constexpr int kRowCount = static_cast<int>(std::size(kRows));
constexpr int kColumnRows = (kRowCount + 1) / 2;  // sideways, the first column holds the odd one
struct Form {
    eng::Vec2 card;
    float scale, titleY, rowsY, rowStep, doneY;  // the rows centred on rowsY between the title and Done
};
constexpr Form kSideways{{13.4f, 8.6f}, 1, 3.55f, 0.45f, 1.2f, -3.0f};
constexpr Form kSquare{{7.4f, 9.4f}, 1, 3.95f, 0.05f, 0.95f, -3.85f};
constexpr Form kUpright{{6.6f, 10.4f}, 0.66f, 4.45f, 0.3f, 1.0f, -3.9f};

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

eng::GameObject* switchRow(eng::Engine& e, eng::GameObject* panel, eng::Vec2 at, const Row& row) {
    eng::GameObject* b = uiObject(e, row.button, panel, at, kRowSize);
    auto* btn = b->addComponent<eng::UIButton>();
    setOnClick(btn, Press{Act::Toggle, static_cast<unsigned char>(row.setting)});
    eng::UIText* text = label(e, childName(row.button, " caption").c_str(), b, {0, 0}, row.caption, 0.4f, palette::kText);
    text->align = eng::UIText::Align::Left;
    eng::GameObject* words = text->gameObject();
    words->transform.localPosition.x = kCaptionLeft + words->getComponent<eng::UIRect>()->size.x / 2;

    auto* look = b->addComponent<SwitchLook>();
    look->setting = row.setting;
    look->face = image(e, childName(row.button, " switch").c_str(), b, {kSwitchX, 0}, {1.75f, 0.72f}, "#round",
                       palette::kButtonDisc);
    look->face->cornerRadius = 0.5f;
    eng::GameObject* pill = look->face->gameObject();
    look->knob = image(e, childName(row.button, " knob").c_str(), pill, {-kKnobTravel, 0}, {0.56f, 0.56f}, "#disc",
                       palette::kText)
                     ->gameObject();
    look->state =
        label(e, childName(row.button, " state").c_str(), pill, {0.25f, -0.02f}, "Off", 0.34f, palette::kText, true);
    return b;
}

// Where the row of that number stands in a form: sideways in two columns, else in one.
eng::Vec2 rowAt(const Form& f, int i, bool columns) {
    const int column = columns ? i / kColumnRows : 0, line = columns ? i % kColumnRows : i;
    const float x = columns ? (column == 0 ? -1.0f : 1.0f) * (kRowSize.x / 2 + 0.2f) : 0.0f;
    const int lines = columns ? kColumnRows : kRowCount;
    return {x, f.rowsY + ((lines - 1) / 2.0f - line) * f.rowStep};
}

}  // namespace

eng::GameObject* settingsPanel(eng::Engine& e) {
    eng::GameObject* p = popup(e, "SettingsPanel", kSideways.card, "Settings");
    eng::UprightPlacement* place = upright(p, {0, 0}, kUpright.scale);
    place->size = kUpright.card;
    square(p, {0, 0}, kSquare.scale, kSquare.card);
    eng::GameObject* title = p->findChild("SettingsPanel title");
    if (title) title->transform.localPosition.y = kSideways.titleY;
    for (int i = 0; i < kRowCount; ++i) {
        eng::GameObject* row = switchRow(e, p, rowAt(kSideways, i, true), kRows[i]);
        upright(row, rowAt(kUpright, i, false));
        square(row, rowAt(kSquare, i, false));
    }
    eng::GameObject* done =
        button(e, "SettingsCloseBtn", p, {0, kSideways.doneY}, {3.6f, 0.9f}, ButtonStyle::Primary, "Done", Act::Done, p);
    upright(done, {0, kUpright.doneY});
    square(done, {0, kSquare.doneY});
    if (title) {
        upright(title, {0, kUpright.titleY});
        square(title, {0, kSquare.titleY});
    }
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
