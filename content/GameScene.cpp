// "GameScene": the board, its templates, the side panel with the clock, and the popups.

#include "board/Bulb.h"
#include "board/Cable.h"
#include "board/LevelGenerator.h"
#include "circuit/HintGiver.h"
#include "content/Assets.h"
#include "content/Content.h"
#include "content/Looks.h"
#include "content/Palette.h"
#include "content/ProgressPieces.h"
#include "content/ReasonLook.h"
#include "content/Scenes.h"
#include "content/Widgets.h"
#include "endless/PlayedBoard.h"
#include "levels/LevelCatalogue.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Expected.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "shell/GeneralFunctions.h"
#include "state/GameManager.h"
#include "state/Timer.h"

namespace content {

namespace {

using eng::GameObject;

constexpr float kCell = 1.3f;
constexpr float kCableLength = 11.818f;  // local length; scale 0.11 per cell makes it 1.3 per cell
constexpr float kPieceRadius = 0.5f;     // a bulb's glass and the battery, in board units

eng::WorldText* worldText(eng::Engine& e, const char* name, GameObject* parent, eng::Vec2 pos, float size, bool bold) {
    auto* t = worldObject(e, name, parent, {pos.x, pos.y, 0})->addComponent<eng::WorldText>();
    t->size = size;
    t->bold = bold;
    t->color = palette::kText;
    t->keepUpright = true;
    return t;
}

GameObject* cellTemplate(eng::Engine& e, const char* name, const eng::Color& color) {
    GameObject* cell = worldObject(e, name, nullptr, {0, 0, 2});
    sprite(cell, "#rect", {kCell, kCell}, 0, color);
    cell->setActive(false);
    return cell;
}

GameObject* bulbTemplate(eng::Engine& e) {
    GameObject* b = worldObject(e, "Bulb", nullptr, {0, 0, 0});
    b->tag = "bulb";
    auto* rec = b->addComponent<Bulb>();
    rec->lightSound = assets::bulbChime();
    sprite(b, "bulb_dark", {1.02f, 1.02f}, 6);
    auto* tween = b->addComponent<eng::ColorTween>();
    tween->from = eng::Color::white();
    tween->to = palette::kLitPulse;
    tween->duration = 1.1f;
    tween->enabled = false;
    b->addComponent<eng::Animator>();
    auto* look = b->addComponent<BulbLook>();
    // The halo stays within about a cell, so a board of lit bulbs keeps its cells and cables apart.
    GameObject* halo = worldObject(e, "Halo", b, {0, 0, 0});
    look->halo = sprite(halo, "bulb_halo", {1.75f, 1.75f}, 5, palette::kUnseen);
    look->glass = b->getComponent<eng::SpriteRenderer>();
    look->glass->keepUpright = true;  // lit from above on any screen
    look->ring =
        sprite(worldObject(e, "ContrastRing", b, {0, 0, 0}), "#ring", {1.12f, 1.12f}, 7, palette::kUnseen);
    look->ring->stroke = 0.09f;
    look->fullRing =
        sprite(worldObject(e, "FullRing", b, {0, 0, 0}), "#ring", {1.16f, 1.16f}, 7, palette::kUnseen);
    look->fullRing->stroke = 0.08f;
    // An over-full count sits on a warning diamond; the count beside the glass is as large as a
    // phone's smallest readable number.
    const eng::Vec2 countAt{0.43f, -0.42f};
    GameObject* badge = worldObject(e, "CountBadge", b, {countAt.x, countAt.y, 0});
    badge->transform.localRotation = 45;
    look->badge = sprite(badge, "#round", {0.38f, 0.38f}, 8, palette::kUnseen);
    look->badge->cornerRadius = 0.18f;
    rec->maxConnLbl = worldText(e, "MaxConnLbl", b, {0, 0.03f}, 0.46f, true);
    rec->curConnLbl = worldText(e, "CurConnLbl", b, countAt, 0.4f, true);
    look->number = rec->maxConnLbl;
    look->count = rec->curConnLbl;
    b->setActive(false);
    return b;
}

GameObject* batteryTemplate(eng::Engine& e) {
    GameObject* b = worldObject(e, "BatteryTemplate", nullptr, {0, 0, 0});
    b->tag = "bulb";  // it leaves the watcher's set in its first frame
    b->addComponent<Bulb>();
    b->addComponent<eng::Animator>();
    sprite(b, "battery", {1.12f, 1.12f}, 6)->keepUpright = true;
    GameObject* aura = worldObject(e, "Aura", b, {0, 0, 0});
    sprite(aura, "#glow", {2.0f, 2.0f}, 5, palette::kBatteryAura);
    b->setActive(false);
    return b;
}

GameObject* cableTemplate(eng::Engine& e) {
    // Origin on side1's centre, length along its own x; the board stretches it by x scale.
    GameObject* c = worldObject(e, "Cable", nullptr, {0, 0, 1});
    auto* rec = c->addComponent<Cable>();
    rec->cableSound = assets::cableClick();
    rec->blockedSound = assets::blockedThud();
    auto* hit = c->addComponent<eng::BoxHitArea>();
    hit->offset = {kCableLength / 2, 0};
    hit->size = {kCableLength, 1.0f};  // centre to centre, half a unit to either side
    hit->tapDeadRadius = kPieceRadius;  // a tap on a piece's face lays nothing
    c->addComponent<eng::Animator>();
    auto* look = c->addComponent<CableLook>();
    const eng::Vec3 mid{kCableLength / 2, 0, 0};
    look->guide = sprite(worldObject(e, "Guide", c, mid), "#dots", {kCableLength, 0.075f}, 2, palette::kGuide);
    look->glow = sprite(worldObject(e, "Glow", c, mid), "#line", {kCableLength, 0.36f}, 2, palette::kPowerGlow);
    look->strandA = sprite(worldObject(e, "StrandA", c, mid), "#line", {kCableLength, 0.085f}, 3, palette::kCopper);
    look->strandB = sprite(worldObject(e, "StrandB", c, {mid.x, -0.1f, 0}), "#line", {kCableLength, 0.085f}, 3,
                           palette::kCopper);
    look->mark = worldText(e, "Mark", c, {mid.x, 0.02f}, 0.46f, true);
    look->mark->text = "x";
    look->mark->color = palette::kText;  // bright over the dim dots, in any colour or none
    look->mark->color.a = 0;
    c->setActive(false);
    return c;
}

GameObject* sidePanel(eng::Engine& e, LevelGenerator* board, eng::SpriteRenderer* frame) {
    // The camera's fit keeps it by the board: see CameraFit.
    GameObject* panel = uiObject(e, "SidePanel", nullptr, {6.0f, 0}, {2.6f, 9.0f});
    // A generated puzzle is titled as a person says it, smaller to fit the panel, its code below.
    const bool generated = PlayedBoard::isPuzzle();
    label(e, "levelNoLbl", panel, {0, 3.75f}, "Level : 1", generated ? (PlayedBoard::puzzle()->size.isStandard() ? 0.34f : 0.27f) : 0.42f, palette::kTextDim, true);
    if (generated) {
        // Sideways only: upright and near square the panel's row has no room for a second line.
        GameObject* code =
            label(e, "PuzzleCodeLbl", panel, {0, 3.33f}, PlayedBoard::codeText().c_str(), 0.26f, palette::kTextDim)
                ->gameObject();
        onlySideways(code);
        code->getComponent<eng::UprightPlacement>()->setSquare({{0, 3.33f}, 1, {}, eng::UprightPlacement::Show::Hidden});
    }
    GameObject* clock = uiObject(e, "Clock", panel, {0, 2.55f}, {2.4f, 1.2f});
    auto* timer = clock->addComponent<Timer>();
    timer->timeLabel = label(e, "TimeLbl", clock, {0, 0}, "6:00", 1.0f, palette::kText, true);
    auto* caption = label(e, "TimeCaption", panel, {0, 1.7f}, "time left", 0.37f, palette::kTextDim);
    auto* clockLook = clock->addComponent<ClockLook>();
    clockLook->timeLabel = timer->timeLabel;
    clockLook->caption = caption;
    clockLook->board = board;
    GameObject* pause =
        button(e, "PauseBtn", panel, {0, 0.45f}, {1.15f, 1.15f}, ButtonStyle::Round, "icon_pause", Act::Pause);
    GameObject* hints = uiObject(e, "Hints", panel, {0, -1.1f}, {2.4f, 2.0f});
    auto* giver = hints->addComponent<HintGiver>();
    giver->board = board;
    button(e, "HintBtn", hints, {0, 0.25f}, {1.15f, 1.15f}, ButtonStyle::Round, "icon_hint",
           Act::Hint, hints);
    giver->countLbl = label(e, "HintCountLbl", hints, {0, -0.7f}, "Hints used: 0", 0.3f, palette::kTextDim);
    // The hint's reason, one line along the foot of the board.
    giver->reasonLbl = label(e, "HintReasonLbl", nullptr, {-1.4f, -4.78f}, "", 0.3f, palette::kHint);
    auto* reason = giver->reasonLbl->gameObject()->addComponent<ReasonLook>();
    reason->label = giver->reasonLbl;
    reason->frame = frame;
    reason->row = pause;
    return panel;
}

GameObject* pausePanel(eng::Engine& e) {
    GameObject* p = popup(e, "PausePanel", {6.4f, 7.2f}, "Paused");
    static constexpr ButtonSpec kButtons[] = {
        {"ResumeBtn", {0, 1.35f}, {4.2f, 0.95f}, ButtonStyle::Primary, "Resume", Act::Resume},
        {"RestartBtn", {0, 0.15f}, {4.2f, 0.85f}, ButtonStyle::Secondary, "Restart", Act::RestartLevel},
        {"LevelsBtn", {-1.1f, -1.15f}, {2.0f, 0.85f}, ButtonStyle::Secondary, "Levels", Act::LoadMainMenu},
        {"HomeBtn", {1.1f, -1.15f}, {2.0f, 0.85f}, ButtonStyle::Secondary, "Home", Act::LoadHomeScene},
    };
    buttons(e, p, kButtons);
    settingsButton(e, p, {0, -2.45f}, {4.2f, 0.85f}, ButtonStyle::Secondary);
    // The help, once pressed away, comes back from here; the level stays paused behind it.
    button(e, "HelpBtn", p, {2.45f, 2.85f}, {0.9f, 0.9f}, ButtonStyle::Secondary, "?", Act::ShowHelp);
    return p;
}

// A small drawn example for the help: a bulb "2" fed by a cable of two strands, its count "2"
// beside it, and the dotted guide of a cable not laid down to another piece.
void helpExample(eng::Engine& e, GameObject* card) {
    GameObject* ex = uiObject(e, "HelpExample", card, {-2.85f, 0.15f}, {2.4f, 3.0f});
    image(e, "HelpExample strandA", ex, {-0.35f, 0.76f}, {1.1f, 0.07f}, "#line", palette::kCopper);
    image(e, "HelpExample strandB", ex, {-0.35f, 0.64f}, {1.1f, 0.07f}, "#line", palette::kCopper);
    image(e, "HelpExample guide", ex, {0.3f, -0.45f}, {0.07f, 1.3f}, "#dots", palette::kGuide);
    image(e, "HelpExample piece", ex, {-0.95f, 0.7f}, {0.6f, 0.6f}, "bulb_dark", palette::kWhite);
    image(e, "HelpExample end", ex, {0.3f, -1.3f}, {0.6f, 0.6f}, "bulb_dark", palette::kWhite);
    image(e, "HelpExample bulb", ex, {0.3f, 0.7f}, {0.95f, 0.95f}, "bulb_dark", palette::kWhite);
    label(e, "HelpExample number", ex, {0.3f, 0.72f}, "2", 0.42f, palette::kText, true);
    label(e, "HelpExample count", ex, {0.8f, 0.28f}, "2", 0.34f, palette::kTextDim, true);
}

void helpPopup(eng::Engine& e) {
    GameObject* p = popup(e, "HelpPopUp", {9.4f, 6.6f}, "How to play");
    helpExample(e, p);
    // Sideways the words stand to the right of the drawing, in short lines.
    static constexpr const char* lines[] = {
        "Tap between two pieces:",       "one strand, two, then none.",  "A bulb needs exactly its",
        "number of strands; the small",  "number beside it counts them.", "Dotted: a cable not laid yet.",
        "A cable cannot cross a laid one.", "Power flows from the battery", "through full bulbs.",
        "Light every bulb!",
    };
    float y = 1.85f;
    for (const char* line : lines) {
        eng::UIText* text = label(e, "HelpLine", p, {0, y}, line, 0.3f, palette::kText);
        text->align = eng::UIText::Align::Left;
        GameObject* holder = text->gameObject();
        holder->transform.localPosition.x = -1.25f + holder->getComponent<eng::UIRect>()->size.x / 2;
        onlySideways(holder);
        y -= 0.38f;
    }
    // Upright, the same words in shorter lines under the drawing, on a taller card.
    static constexpr const char* narrow[] = {
        "Tap between two pieces", "to lay a cable: one",    "strand, two, then none.", "",
        "A bulb needs exactly",   "its number of strands;", "the small number beside", "it counts them. Dotted:",
        "a cable not laid yet.",  "",                       "A cable cannot cross",    "a laid one. Power flows",
        "from the battery through", "full bulbs.",
    };
    y = 1.15f;
    for (const char* line : narrow) {
        if (*line) onlyUpright(label(e, "HelpLine", p, {0, y}, line, 0.32f, palette::kText)->gameObject());
        y -= *line ? 0.39f : 0.2f;
    }
    button(e, "HelpOkBtn", p, {0, -2.45f}, {3.4f, 0.9f}, ButtonStyle::Primary, "Got it",
           Act::Close, p);
    static constexpr UprightSpot kUpright[] = {{"HelpPopUp", {0, 0}, 0.84f, {5.0f, 9.8f}},
                                               {"HelpPopUp title", {0, 4.15f}},
                                               {"HelpExample", {0, 2.45f}, 0.66f},
                                               {"HelpOkBtn", {0, -4.25f}}};
    upright(e, kUpright);
}

void resultPopups(eng::Engine& e) {
        // A generated puzzle is no level: its popup says so, and Next opens the next puzzle.
    const bool level = !PlayedBoard::isPuzzle();
    GameObject* done = popup(e, "LevelCompletePopUp", {7.0f, 5.6f}, level ? "Level complete!" : "Puzzle solved!");
    image(e, "CompleteStar", done, {0, 1.05f}, {1.2f, 1.2f}, "icon_star", palette::kAccent);
    button(e, "NextBtn", done, {0, -0.5f}, {4.4f, 0.95f}, ButtonStyle::Primary, level ? "Next level" : "Next puzzle",
           Act::NextLevel);
    // Levels of a generated puzzle goes back to the endless puzzles it came from.
    const Act levels = level ? Act::LoadMainMenu : Act::EndlessHome;
    button(e, "CompleteRestartBtn", done, {-1.15f, -1.8f}, {2.1f, 0.85f}, ButtonStyle::Secondary, "Restart",
           Act::RestartLevel);
    button(e, "CompleteLevelsBtn", done, {1.15f, -1.8f}, {2.1f, 0.85f}, ButtonStyle::Secondary, "Levels", levels);

    GameObject* fail = popup(e, "LevelFailPopUp", {7.0f, 5.0f}, "Out of time");
    label(e, "FailLine", fail, {0, 0.75f}, "The lights went out. Try again?", 0.36f, palette::kTextDim);
    button(e, "FailRestartBtn", fail, {0, -0.45f}, {4.4f, 0.95f}, ButtonStyle::Primary, "Try again",
           Act::RestartLevel);
    button(e, "FailLevelsBtn", fail, {0, -1.65f}, {4.4f, 0.85f}, ButtonStyle::Secondary, "Levels", levels);
}

// The upright screen: the board turned a quarter round between a band above it (level, clock) and
// a row of buttons below it, within a thumb's reach; the popups re-arranged for a narrow card.
void uprightLayout(eng::Engine& e, GameObject* camera) {
    auto* fit = camera->getComponent<CameraFit>();
    fit->uprightRoll = 90;
    fit->uprightCentre = {-1.4f, -0.01f};
    fit->uprightHalfWidth = 5.1f;     // the frame's 7 rows across, with a margin
    fit->uprightHalfHeight = 10.5f;   // its 9 columns along, and the bands above and below

    static constexpr UprightSpot kUpright[] = {
        {"SidePanel", {0, 0}},
        // A row of buttons of one size: pause and hint are drawn larger sideways.
        {"PauseBtn", {-1.68f, -3.75f}, 0.78f},
        {"Hints", {-0.56f, -3.945f}, 0.78f},
        {"UndoRedo", {1.12f, -3.75f}, 0.9f},
        {"levelNoLbl", {0, 4.45f}, 0.9f},
        {"Clock", {0, 3.68f}, 0.85f},
        {"TimeCaption", {0, 3.08f}, 0.9f},
        {"HintReasonLbl", {0, -3.0f}, 0.7f},  // in two lines: see ReasonLook
        // Narrower cards: the pause panel closes up round its buttons.
        {"PausePanel", {0, 0}, 0.84f, {5.0f, 6.6f}},
        {"PausePanel title", {0, 2.5f}},
        {"HelpBtn", {1.85f, 2.7f}},
        {"ResumeBtn", {0, 1.3f}},
        {"RestartBtn", {0, 0.1f}},
        {"LevelsBtn", {-1.1f, -1.15f}},
        {"HomeBtn", {1.1f, -1.15f}},
        {"SettingsBtn", {0, -2.4f}},
        {"LevelCompletePopUp", {0, 0}, 0.84f, {5.0f, 5.6f}},
        {"LevelCompletePopUp title", {0, 2.05f}, 0.78f},
        {"LevelFailPopUp", {0, 0}, 0.84f, {5.0f, 5.0f}},
        {"FailLine", {0, 0.75f}, 0.8f},
    };
    upright(e, kUpright);

    // Near square: the board unturned across the top, the panel's pieces in one row under it.
    fit->squareView = true;
    fit->squareCentre = {-1.4f, -1.29f};
    fit->squareHalfWidth = 6.4f;
    fit->squareHalfHeight = 6.4f;
    static constexpr UprightSpot kSquare[] = {
        {"SidePanel", {0, 0}},
        {"levelNoLbl", {-3.55f, -3.45f}, 0.9f},
        {"Clock", {-3.75f, -4.35f}, 0.62f},
        {"TimeCaption", {-1.95f, -4.38f}, 0.85f},
        {"PauseBtn", {0.2f, -3.95f}, 0.8f},
        {"Hints", {1.45f, -4.15f}, 0.8f},
        {"UndoRedo", {3.5f, -3.95f}, 0.8f},
        {"HintReasonLbl", {0, -2.98f}, 0.8f},
    };
    square(e, kSquare);
}

}  // namespace

void buildGameScene(eng::Engine& e, const Settings& settings) {
    generalFunctions(e, settings);
    GameObject* camera = mainCamera(e);

    GameObject* frame = worldObject(e, "BoardFrame", nullptr, {-1.4f, -0.01f, 3});
    // A 7 by 9 board's frame: a board of another size stands centred in it, and the screen's layout
    // is the same for every size.
    auto* fs = sprite(frame, "#round", {levels::kCols * kCell + 0.5f, levels::kRows * kCell + 0.5f}, -1,
                      palette::kBoardFrame);
    fs->cornerRadius = 0.06f;

    GameObject* board = e.createObject("Board");
    auto* gen = board->addComponent<LevelGenerator>();
    gen->DarkBox = cellTemplate(e, "DarkBox", palette::kCellDark);
    gen->LightBox = cellTemplate(e, "LightBox", palette::kCellLight);
    gen->Bulb = bulbTemplate(e);
    gen->batteryTemplate = batteryTemplate(e);
    gen->cableTemplate = cableTemplate(e);

    // The UI is built after the board so it draws above it; the popups last, on top of all.
    camera->getComponent<CameraFit>()->panel = sidePanel(e, gen, fs);
    pausePanel(e);
    settingsPanel(e);
    helpPopup(e);
    resultPopups(e);
    progressPieces(e, gen);
    musicPlayer(e);
    uprightLayout(e, camera);
    shareOnComplete(e);
    keyboardPlay(e);
}

}  // namespace content
