// "HomeScene": the title, Play, Levels, the sound switch and the maker's page.

#include "access/AccessibleScreen.h"
#include "content/Looks.h"
#include "content/Palette.h"
#include "content/ProgressPieces.h"
#include "content/Scenes.h"
#include "content/Widgets.h"
#include "platform/Sprite.h"
#include "shell/EndlessMenu.h"
#include "shell/GeneralFunctions.h"
#include "shell/ScaleRepositionSeript.h"

namespace content {

namespace {

// A quiet lit circuit behind the title: the game's promise at a glance.
void titleCircuit(eng::Engine& e) {
    const float y = 0.75f;
    static constexpr float xs[] = {-3.9f, -1.3f, 1.3f, 3.9f};
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* wire = worldObject(e, "TitleWire", nullptr, {(xs[i] + xs[i + 1]) / 2, y, 1});
        sprite(wire, "#line", {2.6f, 0.36f}, 2, palette::kPowerGlow);
        sprite(e.createObject("TitleWireCore", wire), "#line", {2.6f, 0.08f}, 3, palette::kPowerCore);
    }
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* b = worldObject(e, "TitleBulb", nullptr, {xs[i], y, 0});
        sprite(b, "bulb_halo", {2.2f, 2.2f}, 5);
        sprite(e.createObject("TitleGlass", b), i == 0 ? "battery" : "bulb_lit", {1.0f, 1.0f}, 6);
    }
}

// Endless play, in a panel of its own: the difficulties, today's puzzle, a code to type or paste.
// Laid out from tables, one loop each, which keeps the web program small.
void endlessPanel(eng::Engine& e, GeneralFunctions* gf) {
    using Choice = EndlessMenu::Press;
    constexpr auto pick = [](Choice c) { return static_cast<unsigned char>(c); };
    static constexpr ButtonSpec kButtons[] = {
        {"SmallBtn", {-3.3f, 3.05f}, {3.0f, 0.75f}, ButtonStyle::Secondary, "Small", Act::EndlessPress, pick(Choice::Small)},
        {"StandardBtn", {0, 3.05f}, {3.0f, 0.75f}, ButtonStyle::Secondary, "Standard", Act::EndlessPress,
         pick(Choice::Standard)},
        {"LargeBtn", {3.3f, 3.05f}, {3.0f, 0.75f}, ButtonStyle::Secondary, "Large", Act::EndlessPress, pick(Choice::Large)},
        {"EasyBtn", {-3.3f, 1.8f}, {3.0f, 0.95f}, ButtonStyle::Secondary, "Easy", Act::EndlessPress, pick(Choice::Easy)},
        {"MediumBtn", {0, 1.8f}, {3.0f, 0.95f}, ButtonStyle::Secondary, "Medium", Act::EndlessPress,
         pick(Choice::Medium)},
        {"HardBtn", {3.3f, 1.8f}, {3.0f, 0.95f}, ButtonStyle::Secondary, "Hard", Act::EndlessPress, pick(Choice::Hard)},
        {"TodayBtn", {0, 0.05f}, {5.2f, 0.95f}, ButtonStyle::Primary, "Today's puzzle", Act::EndlessPress,
         pick(Choice::Today)},
        {"CodeGoBtn", {3.35f, -1.75f}, {2.0f, 0.85f}, ButtonStyle::Primary, "Open", Act::EndlessPress,
         pick(Choice::Open)},
        {"EndlessCloseBtn", {0, -3.6f}, {3.0f, 0.85f}, ButtonStyle::Secondary, "Close", Act::EndlessPress,
         pick(Choice::Close)},
    };
    // The counts under the difficulties, in their order, the streak, and what a refused code is told.
    static constexpr struct {
        const char* name;
        eng::Vec2 pos;
        float size;
    } kLabels[] = {
        {"EasySolvedLbl", {-3.3f, 1.05f}, 0.3f}, {"MediumSolvedLbl", {0, 1.05f}, 0.3f},
        {"HardSolvedLbl", {3.3f, 1.05f}, 0.3f},  {"DailyStreakLbl", {0, -0.7f}, 0.3f},
        {"CodeMsgLbl", {0, -2.55f}, 0.28f},
    };

    eng::GameObject* p = popup(e, "EndlessPanel", {10.6f, 9.6f}, "Endless puzzles");
    auto* menu = p->addComponent<EndlessMenu>();
    menu->functions = gf;
    menu->panel = p;
    eng::GameObject* open = nullptr;
    for (const ButtonSpec& b : kButtons) {
        eng::GameObject* o = button(e, b.name, p, b.pos, b.size, b.style, b.captionOrIcon, b.act, p, b.arg);
        if (b.arg == pick(Choice::Open)) open = o;
        // The sizes: the chosen one drawn bright, as a primary button is.
        if (b.arg >= pick(Choice::Small)) {
            const size_t i = b.arg - pick(Choice::Small);
            menu->sizeFaces[i] = o->getComponent<eng::UIImage>();
            if (eng::GameObject* caption = o->findChild(childName(b.name, " label")))
                menu->sizeLabels[i] = caption->getComponent<eng::UIText>();
        }
    }
    menu->chosenFace = palette::kAccent;
    menu->chosenText = palette::kInk;
    menu->otherFace = palette::kSecondaryFace;
    menu->otherText = palette::kAccent;
    eng::UIText* labels[std::size(kLabels)];
    for (size_t i = 0; i < std::size(kLabels); ++i)
        labels[i] = label(e, kLabels[i].name, p, kLabels[i].pos, "", kLabels[i].size,
                          i + 1 < std::size(kLabels) ? palette::kTextDim : palette::kAccent);
    for (int d = 0; d < generator::kDifficultyCount; ++d) menu->solvedLabels[d] = labels[d];
    menu->streakLabel = labels[3];
    menu->message = labels[4];

    auto* box = image(e, "CodeField", p, {-1.05f, -1.75f}, {6.0f, 0.85f}, "#round", palette::kBackground);
    eng::GameObject* field = box->gameObject();
    field->getComponent<eng::UIRect>()->raycastTarget = true;  // a tap gives it the keyboard
    box->cornerRadius = 0.5f;
    box->outline = palette::kCardEdge;
    auto* input = field->addComponent<eng::UITextField>();
    input->placeholder = "type or paste a code";
    input->caption = "Puzzle code";
    input->maxLength = 24;
    input->label = label(e, "CodeFieldText", field, {0, -0.02f}, "", 0.36f, palette::kText);
    input->submitButton = open;  // Enter opens the code
    menu->codeField = input;
}

}  // namespace

void buildHomeScene(eng::Engine& e, const Settings& settings) {
    GeneralFunctions* gf = generalFunctions(e, settings);
    auto* fit = mainCamera(e)->getComponent<CameraFit>();
    // Upright, the circuit spans the screen's width between the title and the buttons; on a wider
    // upright or a near-square screen it keeps its place between them, as large as there.
    fit->uprightCentre = {0, -2.7f};
    fit->uprightHalfWidth = 5.0f;
    fit->uprightHalfHeight = 10.8f;
    fit->squareView = true;
    fit->squareCentre = fit->uprightCentre;
    fit->squareHalfWidth = fit->uprightHalfWidth;
    fit->squareHalfHeight = fit->uprightHalfHeight;
    titleCircuit(e);

    label(e, "Title", nullptr, {0, 3.15f}, "Glowgrid", 1.55f, palette::kAccent, true);
    label(e, "Tagline", nullptr, {0, 1.95f}, "light every bulb", 0.4f, palette::kTextDim);

    // The way on is the main, bright button whenever there is one; Play is outlined beside it.
    const WayOn way = wayOn();
    button(e, "PlayBtn", nullptr, {0, -1.0f}, {4.6f, 1.15f},
           way.kind == WayOn::Kind::None ? ButtonStyle::Primary : ButtonStyle::Secondary, "Play", Act::StartGame);
    continueLevelButton(e, way);
    static constexpr ButtonSpec kButtons[] = {
        {"LevelsBtn", {0, -2.4f}, {4.6f, 0.95f}, ButtonStyle::Secondary, "Levels", Act::LoadMainMenu},
        {"EndlessBtn", {0, -3.65f}, {4.6f, 0.95f}, ButtonStyle::Secondary, "Endless", Act::Endless},
    };
    buttons(e, nullptr, kButtons);

    // The corner buttons follow the screen's right edge.
    eng::GameObject* corner = uiObject(e, "CornerButtons", nullptr, {5.95f, -4.0f}, {2.6f, 1.2f});
    corner->addComponent<ScaleRepositionSeript>()->isRepositionable = true;
    auto* face = image(e, "SoundDisc", corner, {-0.65f, 0}, {1.05f, 1.05f}, "#disc", palette::kButtonDisc);
    face->outline = palette::kCardEdge;
    eng::GameObject* sound =
        image(e, "soundBtn", face->gameObject(), {0, 0}, {0.62f, 0.62f}, "Btn Sound On", palette::kText)->gameObject();
    auto* sb = sound->addComponent<eng::UIButton>();
    sb->normalSprite = "Btn Sound On";
    setOnClick(sb, Press{Act::SoundOnOff});
    eng::GameObject* social = button(e, "SocialBtn", corner, {0.65f, 0}, {1.05f, 1.05f}, ButtonStyle::Round,
                                     "icon_social", Act::OpenSocial);
    // It leaves the game for a page outside: a small arrow out of its corner says so.
    image(e, "SocialBtn out", social, {0.3f, 0.3f}, {0.38f, 0.38f}, "icon_next", palette::kAccent)
        ->gameObject()
        ->transform.localRotation = 45;
    settingsButton(e, corner, {-1.95f, 0}, {1.05f, 1.05f}, ButtonStyle::Round);
    // The statistics in the other corner, following the screen's left edge.
    eng::GameObject* leftCorner = uiObject(e, "StatsCorner", nullptr, {-5.95f, -4.0f}, {1.3f, 1.2f});
    leftCorner->addComponent<ScaleRepositionSeript>()->isRepositionable = true;
    statsButton(e, leftCorner, {0.65f, 0});

    // Storage the device refuses (blocked, full): one line says so; play goes on in memory.
    if (!e.backend().storage().canSave())
        upright(label(e, "StorageLbl", nullptr, {0, 4.5f}, AccessibleScreen::kCannotSave, 0.32f,
                      palette::kAccent)->gameObject(), {0, 4.55f}, 0.55f);

    endlessPanel(e, gf);
    settingsPanel(e);
    musicPlayer(e);

    // A column down the middle: the way back to the furthest level, when there is one, above Play,
    // which keeps its whole width whether the offer shows or not.
    static constexpr UprightSpot kUpright[] = {
        {"Title", {0, 3.75f}, 0.52f},
        {"Tagline", {0, 3.0f}, 0.85f},
        {"ContinueLevelBtn", {0, 0.23f}, 0.75f, {6.0f, 1.15f}},
        {"PlayBtn", {0, -0.89f}, 0.85f, {4.6f, 1.15f}},
        {"LevelsBtn", {0, -2.01f}, 0.85f},
        {"EndlessBtn", {0, -3.13f}, 0.85f},
        // Endless play's panel, narrower and taller: difficulties in a row, the rest below.
        {"EndlessPanel", {0, 0}, 0.72f, {5.8f, 9.8f}},
        {"EndlessPanel title", {0, 4.2f}, 0.85f},
        {"SmallBtn", {-1.85f, 3.35f}, 0.82f, {2.1f, 0.8f}},
        {"StandardBtn", {0, 3.35f}, 0.82f, {2.1f, 0.8f}},
        {"LargeBtn", {1.85f, 3.35f}, 0.82f, {2.1f, 0.8f}},
        {"EasyBtn", {-1.85f, 2.55f}, 0.82f, {2.1f, 0.95f}},
        {"MediumBtn", {0, 2.55f}, 0.82f, {2.1f, 0.95f}},
        {"HardBtn", {1.85f, 2.55f}, 0.82f, {2.1f, 0.95f}},
        // Smaller than sideways: five figures of solves side by side stay apart.
        {"EasySolvedLbl", {-1.85f, 1.85f}, 0.85f},
        {"MediumSolvedLbl", {0, 1.85f}, 0.85f},
        {"HardSolvedLbl", {1.85f, 1.85f}, 0.85f},
        {"TodayBtn", {0, 0.85f}, 1, {4.8f, 0.95f}},
        {"DailyStreakLbl", {0, 0.1f}},
        {"CodeField", {0, -0.9f}, 1, {5.0f, 0.85f}},
        {"CodeGoBtn", {0, -1.95f}, 1, {2.6f, 0.85f}},
        {"CodeMsgLbl", {0, -2.7f}},
        {"EndlessCloseBtn", {0, -3.55f}},
    };
    upright(e, kUpright);
    // The corners' four round buttons in a row under the column, statistics first.
    upright(corner, {1.17f, -4.3f}, 0.9f);
    upright(leftCorner, {-2.34f, -4.3f}, 0.9f);
    // Near square, the same column, with the endless panel at its full size.
    square(e, kUpright);
    square(corner, {1.17f, -4.3f}, 0.9f);
    square(leftCorner, {-2.34f, -4.3f}, 0.9f);
    if (eng::GameObject* panel = e.find("EndlessPanel")) square(panel, {0, 0}, 1, {5.8f, 9.8f});
    keyboardPlay(e);
}

}  // namespace content
