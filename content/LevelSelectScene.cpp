// "LevelSelectScene": the fifty level buttons, locked beyond the furthest unlocked level.

#include <string>

#include "content/Palette.h"
#include "content/ProgressPieces.h"
#include "content/Scenes.h"
#include "content/Widgets.h"
#include "levels/LevelCatalogue.h"
#include "shell/GeneralFunctions.h"
#include "shell/LevelMenuGenerator.h"
#include "shell/ScaleRepositionSeript.h"
#include "state/GameManager.h"

namespace content {

void buildLevelSelectScene(eng::Engine& e, const Settings& settings) {
    generalFunctions(e, settings);
    mainCamera(e);

    eng::GameObject* title = label(e, "Title", nullptr, {0, 4.05f}, "Choose a level", 0.72f, palette::kAccent, true)
                                 ->gameObject();
    upright(title, {0.4f, 4.4f}, 0.56f);
    square(title, {0, 3.55f}, 0.9f);
    eng::GameObject* corner = uiObject(e, "HomeCorner", nullptr, {-6.6f, 4.05f}, {1.1f, 1.1f});
    upright(corner, {-1.75f, 4.4f}, 0.8f);
    square(corner, {-4.25f, 4.25f}, 0.8f);
    corner->addComponent<ScaleRepositionSeript>()->isRepositionable = true;
    button(e, "HomeBtn", corner, {0, 0}, {0.95f, 0.95f}, ButtonStyle::Round, "icon_home",
           Act::LoadHomeScene);

    const int cols = 10, uprightCols = 5;
    const float step = 1.25f, size = 1.04f, uprightStep = 0.86f, uprightRowStep = 0.835f;
    const float squareScale = 0.75f;  // near square, the sideways grid drawn smaller
    const int open = furthestOpenLevel();
    for (int i = 1; i <= levels::kLevelCount; ++i) {
        int r = (i - 1) / cols, c = (i - 1) % cols;
        std::string name = std::to_string(i);
        const eng::Vec2 at{(c - (cols - 1) / 2.0f) * step, 2.55f - r * step};
        eng::GameObject* b = uiObject(e, name.c_str(), nullptr, at, {size, size});
        // Upright, ten rows of five.
        int ur = (i - 1) / uprightCols, uc = (i - 1) % uprightCols;
        upright(b, {(uc - (uprightCols - 1) / 2.0f) * uprightStep, 3.55f - ur * uprightRowStep}, 0.72f);
        square(b, at * squareScale, squareScale);
        auto* face = b->addComponent<eng::UIImage>();
        face->sprite = "#round";
        face->cornerRadius = 0.28f;
        face->color = palette::kButtonDisc;
        face->outline = palette::kCardEdge;
        auto* btn = b->addComponent<eng::UIButton>();
        btn->normalSprite = "#round";
        // The first child carries the label; a press plays the level its label names.
        // A locked level shows a small lock and a dimmed number; the level menu locks the same ones.
        const bool locked = i > open;
        eng::UIText* text = label(e, childName(name.c_str(), " label").c_str(), b, {0, 0.02f}, name.c_str(), 0.44f,
                                  locked ? palette::kTextDim : palette::kText, true);
        setOnClick(btn, Press{Act::PlayLevel, 0, text->gameObject()});
        image(e, childName(name.c_str(), " lock").c_str(), b, {0.32f, -0.32f}, {0.34f, 0.34f}, "icon_lock", palette::kTextDim)
            ->color.a = locked ? 0.9f : 0.0f;
    }

    levelRecordMarks(e);
    e.createObject("LevelMenu")->addComponent<LevelMenuGenerator>();
    auto* progress = label(e, "ProgressLbl", nullptr, {0, -3.75f}, "", 0.36f, palette::kTextDim);
    upright(progress->gameObject(), {0, -4.68f}, 0.8f);
    square(progress->gameObject(), {0, -3.0f});
    // How far the player has come, under the grid: whatever the store holds, between one and all.
    progress->text.assign(std::to_string(open))
        .append(" of ")
        .append(std::to_string(levels::kLevelCount))
        .append(" levels open");
    musicPlayer(e);
    keyboardPlay(e);
}

}  // namespace content
