// Every screen on every window shape: each piece a player sees stands inside the screen and inside
// the card or button it belongs to, the buttons in front are apart and each takes its own tap, no
// words run into one another, and the board's cells and the title's bulbs stay clear of the UI.

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Sprite.h"
#include "progress/BoardIdentity.h"
#include "progress/Records.h"
#include "tests/support/ScreenShapes.h"
#include "tests/support/SceneFixture.h"

namespace {

using eng::GameObject;
using shapes::Screen;
using shapes::ScreenShape;

constexpr float kSlack = 0.02f;  // canvas units: a rounding's worth

struct Box {
    float x0, y0, x1, y1;
    bool inside(const Box& o) const {
        return x0 >= o.x0 - kSlack && x1 <= o.x1 + kSlack && y0 >= o.y0 - kSlack && y1 <= o.y1 + kSlack;
    }
    bool apart(const Box& o) const {
        return x1 <= o.x0 + kSlack || o.x1 <= x0 + kSlack || y1 <= o.y0 + kSlack || o.y1 <= y0 + kSlack;
    }
    eng::Vec2 centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "[" << b.x0 << ", " << b.y0 << " .. " << b.x1 << ", " << b.y1 << "]";
}

// A UI piece's box on the canvas, as drawn.
Box uiBox(const GameObject* o) {
    auto* r = o->getComponent<eng::UIRect>();
    eng::Vec2 c = r->canvasCentre(), s = o->transform.lossyScale();
    float hw = std::abs(r->size.x * s.x) / 2, hh = std::abs(r->size.y * s.y) / 2;
    return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

// The words a label shows, set in its box as it aligns them: their letters are at most some 0.53
// of their height wide in the regular face and 0.55 in the bold one, measured on the desktop's
// pictures; a little more here.
constexpr float kLetterWidth = 0.54f, kBoldLetterWidth = 0.57f;
Box textBox(const GameObject* o, const eng::UIText* t) {
    size_t longest = 0, run = 0;
    for (char ch : t->text) {
        run = ch == '\n' ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    const size_t lines = 1 + std::count(t->text.begin(), t->text.end(), '\n');
    eng::Vec2 s = o->transform.lossyScale();
    const float w = (t->bold ? kBoldLetterWidth : kLetterWidth) * t->size * std::abs(s.x) * static_cast<float>(longest);
    const float h = t->size * std::abs(s.y) * static_cast<float>(lines);
    Box b = uiBox(o);
    const float cy = b.centre().y;
    float x0 = t->align == eng::UIText::Align::Left    ? b.x0
               : t->align == eng::UIText::Align::Right ? b.x1 - w
                                                       : b.centre().x - w / 2;
    return {x0, cy - h / 2, x0 + w, cy + h / 2};
}

class ScreenShapesTest : public SceneTest {
protected:
    eng::Engine& engine() { return game.engine; }

    void SetUp() override {
        // Every level open and some solved: the longest offer on the home screen, marks and times
        // on the level select.
        store["maxUnlockedLevelNo"] = 50;
        for (int level : {1, 2, 9, 10, 11, 20, 44, 50})
            store[Records::key(BoardIdentity::ofLevel(level).recordId, false)] = 125 * 1000;
    }

    void open(const Screen& s, const ScreenShape& shape) {
        game.backend.screenAspect = shape.aspect();
        GameManager::levelNo = s.level;
        engine().loadSceneNow(s.scene);
        game.runSeconds(0.6);
        std::stringstream presses(s.presses);
        for (std::string name; std::getline(presses, name, ',');) {
            ASSERT_TRUE(game.pressButton(name)) << name << " on " << s.name;
            game.runSeconds(0.6);
        }
        if (s.solve) {
            for (int no : kLevel1Solution) {
                ASSERT_TRUE(tap(no)) << "cable " << no;
                game.runFrames(2);
            }
            game.runSeconds(1);
            ASSERT_TRUE(popup("LevelCompletePopUp").isShown()) << "level 1 solved";
        }
        if (s.front && !popup(s.front).isShown()) popup(s.front).toggle();
        game.runSeconds(1.2);
        if (s.front) {
            ASSERT_TRUE(popup(s.front).isShown()) << s.front;
        }
    }

    // The popup or panel a piece belongs to, or none for the scene's own pieces; whether any
    // popup it stands in is away.
    static const GameObject* layerOf(const GameObject* o, bool& away) {
        const GameObject* layer = nullptr;
        away = false;
        for (const GameObject* p = o; p; p = p->parent())
            if (auto* slide = p->getComponent<eng::PopupSlide>()) {
                if (!slide->isShown() || slide->isMoving()) away = true;
                if (!layer) layer = p;
            }
        return layer;
    }
    static bool draws(const GameObject* o) {
        auto* img = o->getComponent<eng::UIImage>();
        auto* text = o->getComponent<eng::UIText>();
        return o->getComponent<eng::UIButton>() || (img && img->enabled && !img->sprite.empty() && img->color.a > 0) ||
               (text && text->enabled && !text->text.empty() && text->color.a > 0);
    }
    // What a piece stands inside: the nearest card or drawn face above it.
    static const GameObject* holderOf(const GameObject* o) {
        for (const GameObject* p = o->parent(); p; p = p->parent()) {
            auto* img = p->getComponent<eng::UIImage>();
            if (p->getComponent<eng::PopupSlide>() || (img && !img->sprite.empty())) return p;
        }
        return nullptr;
    }
    static Box boxOf(const GameObject* o) {
        auto* text = o->getComponent<eng::UIText>();
        return text && !text->text.empty() ? textBox(o, text) : uiBox(o);
    }
    // A piece of the world as the screen shows it, for square pictures.
    Box worldBox(const GameObject* o, float size) {
        const eng::Camera* cam = eng::Camera::main();
        eng::Vec2 c = engine().worldToCanvas(o->transform.position().xy());
        float half = size * std::abs(o->transform.lossyScale().x) / 2 * eng::Engine::kCanvasHalfHeight /
                     cam->orthographicSize;
        return {c.x - half, c.y - half, c.x + half, c.y + half};
    }

    void checkScreen(const Screen& s, const ScreenShape& shape) {
        const std::string where = std::string(s.name) + " at " + std::to_string(shape.width) + "x" +
                                  std::to_string(shape.height) + " (" + shape.what + ")";
        const float half = engine().canvasHalfWidth();
        const Box screen{-half, -eng::Engine::kCanvasHalfHeight, half, eng::Engine::kCanvasHalfHeight};
        const GameObject* front = s.front ? engine().find(s.front) : nullptr;

        std::vector<const GameObject*> buttons, texts, sceneLayer;
        for (const GameObject* o : engine().uiDrawOrder()) {
            if (!o->activeInHierarchy() || !draws(o)) continue;
            bool away = false;
            const GameObject* layer = layerOf(o, away);
            if (away) continue;
            const Box b = boxOf(o);
            EXPECT_TRUE(b.inside(screen)) << o->name << " " << b << " leaves the screen on " << where;
            if (const GameObject* holder = holderOf(o)) {
                EXPECT_TRUE(b.inside(uiBox(holder)))
                    << o->name << " " << b << " sticks out of " << holder->name << " " << uiBox(holder) << " on "
                    << where;
            }
            if (layer != front) continue;
            if (!layer) sceneLayer.push_back(o);
            if (o->getComponent<eng::UIButton>()) buttons.push_back(o);
            if (auto* t = o->getComponent<eng::UIText>(); t && !t->text.empty()) texts.push_back(o);
        }

        auto within = [](const GameObject* piece, const GameObject* holder) {
            for (const GameObject* p = piece; p; p = p->parent())
                if (p == holder) return true;
            return false;
        };
        for (size_t i = 0; i < buttons.size(); ++i) {
            const Box a = uiBox(buttons[i]);
            EXPECT_EQ(engine().pick(a.centre()).object, buttons[i])
                << buttons[i]->name << " does not take its own tap on " << where;
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_TRUE(a.apart(uiBox(buttons[j])))
                    << buttons[i]->name << " and " << buttons[j]->name << " overlap on " << where;
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            const Box a = boxOf(texts[i]);
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_TRUE(a.apart(boxOf(texts[j])))
                    << texts[i]->name << " " << a << " runs into " << texts[j]->name << " " << boxOf(texts[j])
                    << " on " << where;
            for (const GameObject* b : buttons)
                if (!within(texts[i], b)) {
                    EXPECT_TRUE(a.apart(uiBox(b))) << texts[i]->name << " " << a << " runs into " << b->name << " "
                                                   << uiBox(b) << " on " << where;
                }
        }

        // The world under the UI: the board's cells, the title's bulbs.
        std::vector<Box> world;
        if (LevelGenerator* gen = drive.board())
            for (auto& row : gen->gridArray)
                for (GameObject* cell : row)
                    if (cell) world.push_back(worldBox(cell, 1.3f));
        for (auto& o : engine().objects())
            if (o->name == "TitleGlass" && o->activeInHierarchy()) world.push_back(worldBox(o.get(), 1.0f));
        // Sideways, the board and the panel beside it stand in the middle together: no empty band.
        if (drive.board() && !front && shape.aspect() >= 1.5f) {
            float left = half, right = -half;
            for (const Box& w : world) left = std::min(left, w.x0);
            for (const GameObject* o : sceneLayer) right = std::max(right, boxOf(o).x1);
            EXPECT_NEAR(left + half, half - right, 0.5f) << "the margins left and right of the board and its panel on "
                                                         << where;
        }
        for (const Box& w : world) {
            EXPECT_TRUE(w.inside(screen)) << "a piece of the world " << w << " leaves the screen on " << where;
            for (const GameObject* o : sceneLayer)
                EXPECT_TRUE(w.apart(boxOf(o)))
                        << o->name << " " << boxOf(o) << " covers the world at " << w << " on " << where;
        }
        if (std::string(s.scene) == "LevelSelectScene" && !front) {
            int tiles = 0;
            for (int level = 1; level <= 50; ++level)
                tiles += std::count(buttons.begin(), buttons.end(), engine().find(std::to_string(level)));
            EXPECT_EQ(tiles, 50) << "level tiles a finger reaches on " << where;
        }
    }
};

TEST_F(ScreenShapesTest, EveryScreenFitsEveryShapeWithNothingCutOrCovered) {
    for (const ScreenShape& shape : shapes::kScreenShapes)
        for (const Screen& s : shapes::kScreens) {
            open(s, shape);
            if (HasFatalFailure()) return;
            checkScreen(s, shape);
        }
}

}  // namespace
