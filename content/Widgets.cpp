/*
 * Creates UI and world objects, ties buttons to game actions, and records where pieces stand on
 * upright and near-square screens. Labels, images, buttons and popups start from uiObject, which
 * gives a new object its position and box. A button made with an Act carries a small Press, which
 * looks up its handler when it runs and picks the action in one switch. The placement functions
 * share one UprightPlacement per piece, added on first use and reused after, so where two calls
 * set the same value the later one wins.
 */
#include "content/Widgets.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "content/Palette.h"
#include "content/ProgressPieces.h"
#include "circuit/HintGiver.h"
#include "platform/Expected.h"
#include "platform/Services.h"
#include "progress/BoardKeeper.h"
#include "progress/MoveHistory.h"
#include "progress/ShareLine.h"
#include "content/Scenes.h"
#include "shell/EndlessMenu.h"
#include "shell/GeneralFunctions.h"
#include "state/GameManager.h"
#include "state/PlayerSettings.h"

namespace content {

namespace {
constexpr float kUprightCardWidth = 4.2f;  // a card across an upright screen of the reference shape
}

std::string childName(const char* holder, const char* word) {
    std::string name = holder;
    name.append(word);
    return name;  // the string itself, not a copy of what append hands back
}

eng::GameObject* uiObject(eng::Engine& e, const char* name, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size) {
    eng::GameObject* o = e.createObject(name, parent);
    o->transform.localPosition = {pos.x, pos.y, 0};
    o->addComponent<eng::UIRect>()->size = size;
    return o;
}

eng::UIText* label(eng::Engine& e, const char* name, eng::GameObject* parent, eng::Vec2 pos, const char* text,
                   float size, const eng::Color& color, bool bold) {
    // The box width is an estimate of 0.6 of the text size for each byte: five ASCII letters at
    // size 0.5 get a box 1.5 wide. The text must not be null, since strlen reads it.
    eng::GameObject* o = uiObject(e, name, parent, pos, {size * std::strlen(text) * 0.6f, size});
    auto* t = o->addComponent<eng::UIText>();
    t->text = text;
    t->size = size;
    t->color = color;
    t->bold = bold;
    return t;
}

eng::UIImage* image(eng::Engine& e, const char* name, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size,
                    const char* sprite, const eng::Color& color) {
    auto* img = uiObject(e, name, parent, pos, size)->addComponent<eng::UIImage>();
    img->sprite = sprite;
    img->color = color;
    return img;
}

void setOnClick(eng::UIButton* button, eng::Callback<void()> onPress) {
    button->onClick = std::vector<eng::Callback<void()>>(1, std::move(onPress));
}

// The face image and the button sit on one object, and the caption or icon is a child of it, so it
// moves with the button. The same string argument is read as text or as a sprite name depending on
// the style.
eng::GameObject* button(eng::Engine& e, const char* name, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size,
                        ButtonStyle style, const char* captionOrIcon, eng::Callback<void()> onPress) {
    eng::GameObject* b = uiObject(e, name, parent, pos, size);
    auto* face = b->addComponent<eng::UIImage>();
    auto* btn = b->addComponent<eng::UIButton>();
    setOnClick(btn, std::move(onPress));
    switch (style) {
        case ButtonStyle::Primary:
            face->sprite = "#round";
            face->cornerRadius = 0.5f;
            face->color = palette::kAccent;
            // The caption scales with the button's height alone, so a button 1 high gets text of
            // 0.42 however wide it is; a long caption needs a wider button.
            label(e, childName(name, " label").c_str(), b, {0, -0.02f}, captionOrIcon, size.y * 0.42f,
                  palette::kInk, true);
            break;
        case ButtonStyle::Secondary:
            face->sprite = "#round";
            face->cornerRadius = 0.5f;
            face->color = palette::kSecondaryFace;
            face->outline = palette::kAccent;
            label(e, childName(name, " label").c_str(), b, {0, -0.02f}, captionOrIcon, size.y * 0.4f,
                  palette::kAccent, true);
            break;
        case ButtonStyle::Round:
            face->sprite = "#disc";
            face->color = palette::kButtonDisc;
            face->outline = palette::kCardEdge;
            // The icon takes 0.56 of both sides of the button, so it keeps the button's
            // proportions: a 1 by 1 disc holds a 0.56 by 0.56 icon.
            image(e, childName(name, " icon").c_str(), b, {0, 0}, size * 0.56f, captionOrIcon, palette::kText);
            break;
    }
    // This has to follow the switch, because each style chooses the face's sprite there.
    btn->normalSprite = face->sprite;
    return b;
}

eng::GameObject* button(eng::Engine& e, const char* name, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size,
                        ButtonStyle style, const char* captionOrIcon, Act act, eng::GameObject* on,
                        unsigned char arg) {
    // Wrapping the Press in a Callback selects the overload above. The Press holds `on` as a plain
    // pointer and owns nothing, so that object has to live as long as the button can be pressed.
    return button(e, name, parent, pos, size, style, captionOrIcon, eng::Callback<void()>(Press{act, arg, on}));
}

// Since `on` is the parent for every row, a component that an act looks for must sit on the
// parent, not on the button.
void buttons(eng::Engine& e, eng::GameObject* parent, std::span<const ButtonSpec> specs) {
    for (const ButtonSpec& b : specs)
        button(e, b.name, parent, b.pos, b.size, b.style, b.captionOrIcon, b.act, parent, b.arg);
}

// Two pointers' room: a callback keeps a press in place, with no allocation, on a 64-bit desktop too.
static_assert(sizeof(Press) <= 2 * sizeof(void*));

// Runs one act. Acts that call a component through `on` need it set and holding that component, as
// they use both unchecked; Resume, Close and Done go through slide, which accepts a null object or
// one without a PopupSlide.
void Press::operator()() const {
    // This toggles rather than closes, so the acts using it count on the popup being shown when
    // the press comes.
    auto slide = [](eng::GameObject* o) {
        if (auto* p = o ? o->getComponent<eng::PopupSlide>() : nullptr) p->toggle();
    };
    GeneralFunctions* gf = eng::findExpected<GeneralFunctions>("GeneralFunctions");
    // Without GeneralFunctions in the scene no act runs at all, not even those such as Undo that
    // make no use of it.
    if (!gf) return;
    switch (act) {
        case Act::StartGame: gf->startGame(); break;
        case Act::LoadMainMenu: gf->loadMainMenu(); break;
        case Act::LoadHomeScene: gf->loadHomeScene(); break;
        case Act::RestartLevel: gf->restartLevel(); break;
        case Act::NextLevel: gf->nextLevel(); break;
        case Act::SoundOnOff: gf->soundOnOff(); break;
        case Act::OpenSocial: gf->OnFBClick(); break;
        case Act::Pause:
            gf->pauseGame();
            // The panel is found by name, so a pause button needs no `on`; the game is paused even
            // where there is no such panel.
            if (auto* pause = eng::findExpected<eng::PopupSlide>("PausePanel")) pause->toggle();
            break;
        case Act::Resume:
            gf->resumeGame();
            slide(on);
            break;
        case Act::Close: slide(on); break;
        case Act::Done:
            gf->playBtnPressSound();
            slide(on);
            break;
        case Act::ShowSettings:
        case Act::ShowHelp:
            gf->playBtnPressSound();
            // Both acts share this body and differ only in the panel's name. Without the isShown
            // test a second press would slide the panel out again.
            if (eng::GameObject* panel = eng::find(act == Act::ShowHelp ? "HelpPopUp" : "SettingsPanel"))
                if (auto* p = panel->getComponent<eng::PopupSlide>(); p && !p->isShown()) p->toggle();
            break;
        case Act::Toggle:
            // The click comes first, as on the sound switch: switching effects off is still heard.
            gf->playBtnPressSound();
            PlayerSettings::toggle(static_cast<PlayerSettings::Switch>(arg));
            break;
        case Act::Hint: on->getComponent<HintGiver>()->giveHint(); break;
        case Act::Endless:
            if (eng::GameObject* p = eng::find("EndlessPanel")) p->getComponent<EndlessMenu>()->toggle();
            break;
        case Act::EndlessPress: on->getComponent<EndlessMenu>()->press(static_cast<EndlessMenu::Press>(arg)); break;
        case Act::ContinueLevel: takeWayOn(*gf); break;
        case Act::EndlessHome:
            // The flag is static, so it outlives this scene's objects, and it is set before the
            // load so that it is already true whenever the home scene comes to be built.
            EndlessMenu::openOnArrival = true;
            gf->loadHomeScene();
            break;
        // The text is read at the press, so changing the label also changes which level opens.
        case Act::PlayLevel: gf->playThisLevel(on->getComponent<eng::UIText>()->text); break;
        case Act::Undo: on->getComponent<MoveHistory>()->undo(); break;
        case Act::Redo: on->getComponent<MoveHistory>()->redo(); break;
        case Act::ContinueBoard: on->getComponent<BoardKeeper>()->continueBoard(); break;
        case Act::StartOver: on->getComponent<BoardKeeper>()->startOver(); break;
        case Act::LeaveKeptBoard: gf->goBack(); break;
        case Act::RestartFresh:
            // The case below still uses `on` after restartLevel returns, so a restart must not
            // destroy that object during the call.
            gf->restartLevel();
            [[fallthrough]];
        case Act::ForgetBoard: on->getComponent<BoardKeeper>()->forgetBoard(); break;
        case Act::Share:
            gf->playBtnPressSound();
            on->getComponent<ShareLine>()->share();
            break;
    }
}

eng::GameObject* popup(eng::Engine& e, const char* name, eng::Vec2 size, const char* title) {
    eng::GameObject* p = uiObject(e, name, nullptr, {0, 0}, size);
    p->addComponent<eng::PopupSlide>();
    auto* card = p->addComponent<eng::UIImage>();
    card->sprite = "#round";
    card->cornerRadius = 0.12f;
    card->color = palette::kCard;
    card->outline = palette::kCardEdge;
    p->getComponent<eng::UIRect>()->raycastTarget = true;
    // An empty title makes a card with no title label, but null is not accepted, as the first
    // character is read. On a card 6 high the title stands at 2.25, which is 0.75 below the top
    // edge.
    if (*title)
        label(e, childName(name, " title").c_str(), p, {0, size.y * 0.5f - 0.75f}, title, 0.62f, palette::kAccent,
              true);
    // Cards are shrunk to fit but never enlarged: one 6 wide gets scale 0.7 and spans 4.2, while
    // one 3 wide stays at 1. A later upright call on the popup replaces this place.
    upright(p, {0, 0}, std::min(1.0f, kUprightCardWidth / size.x));
    return p;
}

eng::GameObject* worldObject(eng::Engine& e, const char* name, eng::GameObject* parent, eng::Vec3 pos) {
    eng::GameObject* o = e.createObject(name, parent);
    o->transform.localPosition = pos;
    return o;
}

eng::SpriteRenderer* sprite(eng::GameObject* o, const char* art, eng::Vec2 size, int layer, const eng::Color& color) {
    auto* s = o->addComponent<eng::SpriteRenderer>();
    s->sprite = art;
    s->size = size;
    s->layer = layer;
    s->color = color;
    return s;
}

// Writes only the position and scale; a size or show mode set earlier is left alone. The component
// is returned so that callers can set those as well.
eng::UprightPlacement* upright(eng::GameObject* piece, eng::Vec2 pos, float scale) {
    auto* place = piece->getComponent<eng::UprightPlacement>();
    if (!place) place = piece->addComponent<eng::UprightPlacement>();
    place->position = pos;
    place->scale = scale;
    return place;
}

eng::UprightPlacement* upright(eng::Engine& e, const char* name, eng::Vec2 pos, float scale) {
    eng::GameObject* piece = e.find(name);
    return piece ? upright(piece, pos, scale) : nullptr;
}

void upright(eng::Engine& e, std::span<const UprightSpot> spots) {
    // The size is written even when the spot leaves it at zero, so a table row also clears a size
    // given to the piece earlier.
    for (const UprightSpot& spot : spots)
        if (auto* place = upright(e, spot.name, spot.pos, spot.scale)) place->size = spot.size;
}

void square(eng::GameObject* piece, eng::Vec2 pos, float scale, eng::Vec2 size) {
    auto* place = piece->getComponent<eng::UprightPlacement>();
    if (!place) {
        // No upright place of its own: upright it stands as sideways, with no squeeze.
        place = piece->addComponent<eng::UprightPlacement>();
        // These values are read now, so the piece must already stand at its sideways place when
        // square is called. Only the x scale is taken, as a placement holds a single scale for
        // both axes. A later upright call may still replace both values.
        eng::Vec3 p = piece->transform.localPosition;
        place->position = {p.x, p.y};
        place->scale = piece->transform.localScale.x;
    }
    place->setSquare({pos, scale, size});
}

void square(eng::Engine& e, std::span<const UprightSpot> spots) {
    for (const UprightSpot& spot : spots)
        if (eng::GameObject* piece = e.find(spot.name)) square(piece, spot.pos, spot.scale, spot.size);
}

// The upright place is copied from where the piece stands now, replacing any set before; position
// and scale it first, or call upright afterwards, which moves it and keeps the show mode.
void onlyUpright(eng::GameObject* piece) {
    eng::Vec3 p = piece->transform.localPosition;
    upright(piece, {p.x, p.y}, piece->transform.localScale.x)->show = eng::UprightPlacement::Show::Only;
    piece->setActive(false);
}

void onlySideways(eng::GameObject* piece) {
    eng::Vec3 p = piece->transform.localPosition;
    // The scale is left at its default of 1, since the piece is not shown upright.
    upright(piece, {p.x, p.y})->show = eng::UprightPlacement::Show::Hidden;
}

}  // namespace content
