// Every screen on every window shape: each piece a player sees stands inside the screen and inside
// the card or button it belongs to, the buttons in front are apart and each takes its own tap, no
// words run into one another, and the board's cells and the title's bulbs stay clear of the UI.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/Sprite.h"
#include "tests/support/LetterWidths.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/ScreenWalk.h"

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

Box boxAround(eng::Vec2 c, eng::Vec2 size) { return {c.x - size.x / 2, c.y - size.y / 2, c.x + size.x / 2, c.y + size.y / 2}; }
// A UI piece's box on the canvas, as drawn, and the area where it takes taps.
Box uiBox(const GameObject* o) {
    auto* r = o->getComponent<eng::UIRect>();
    return boxAround(r->canvasCentre(), r->canvasSize());
}
Box hitBox(const GameObject* o) {
    auto* r = o->getComponent<eng::UIRect>();
    return boxAround(r->canvasCentre(), r->hitSize());
}

// The words a label shows, as wide as the game's face sets them, in its box as it aligns them.
Box textBox(const GameObject* o, const eng::UIText* t) {
    const size_t lines = 1 + std::count(t->text.begin(), t->text.end(), '\n');
    eng::Vec2 s = o->transform.lossyScale();
    const float w = shapes::wordsWidth(t->text, t->bold) * t->size * std::abs(s.x);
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

    void SetUp() override { shapes::storeSomeProgress(); }

    void open(const Screen& s, const ScreenShape& shape) {
        game.backend.screenAspect = shape.aspect();
        shapes::openScreen(drive, s);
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

    // The buttons of the screen in front: the shown popup's, or the scene's own.
    std::vector<const GameObject*> frontButtons(const Screen& s) {
        const GameObject* front = s.front ? engine().find(s.front) : nullptr;
        std::vector<const GameObject*> out;
        for (const GameObject* o : engine().uiDrawOrder()) {
            bool away = false;
            if (o->activeInHierarchy() && o->getComponent<eng::UIButton>() && layerOf(o, away) == front && !away)
                out.push_back(o);
        }
        return out;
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
            if (o->getComponent<eng::UIButton>()) {
                EXPECT_TRUE(hitBox(o).inside(screen)) << o->name << " takes taps off the screen on " << where;
            }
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
            const Box a = hitBox(buttons[i]);
            EXPECT_EQ(engine().pick(a.centre()).object, buttons[i])
                << buttons[i]->name << " does not take its own tap on " << where;
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_TRUE(a.apart(hitBox(buttons[j])))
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
                    EXPECT_TRUE(a.apart(hitBox(b))) << texts[i]->name << " " << a << " runs into " << b->name << " "
                                                    << hitBox(b) << " on " << where;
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
            // A board of another size stands centred in the frame a 7 by 9 board fills: the frame is its edge.
            if (const GameObject* frame = engine().find("BoardFrame"))
                if (const auto* sprite = frame->getComponent<eng::SpriteRenderer>())
                    left = std::min(left, engine().worldToCanvas(frame->transform.position().xy()).x -
                                              sprite->size.x / 2 * eng::Engine::kCanvasHalfHeight /
                                                  eng::Camera::main()->orthographicSize);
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
    std::vector<ScreenShape> all(std::begin(shapes::kScreenShapes), std::end(shapes::kScreenShapes));
    for (float a = shapes::kNarrowest; a <= shapes::kWidest + 1e-4f; a += shapes::kAspectStep)
        all.push_back({static_cast<int>(std::lround(a * shapes::kSweepHeight)), shapes::kSweepHeight, "sweep"});
    for (const ScreenShape& shape : all)
        for (const Screen& s : shapes::kScreens) {
            open(s, shape);
            if (HasFatalFailure()) return;
            checkScreen(s, shape);
        }
}

// A window resized between the forms (near square, sideways, upright) stands every piece where a
// screen opened on that shape stands it, and changes nothing else.
TEST_F(ScreenShapesTest, ResizingBetweenFormsStandsEveryPieceAsOpeningOnThatShape) {
    struct Stand {
        std::string name;
        eng::Vec3 position, scale;
        eng::Vec2 size;
        bool active;
        bool operator==(const Stand&) const = default;
    };
    auto stands = [this] {
        std::vector<Stand> out;
        for (auto& o : engine().objects()) {
            auto* rect = o->getComponent<eng::UIRect>();
            if (!rect || o->isBeingRemoved()) continue;
            out.push_back({o->name, o->transform.localPosition, o->transform.localScale, rect->size, o->activeSelf()});
        }
        if (auto* cam = eng::Camera::main())
            out.push_back({"camera", cam->transform().position(), {cam->orthographicSize, cam->roll, 0}, {}, true});
        return out;
    };
    const float square = 1.0f, sideways = shapes::kPhoneSideways.aspect(), upright = shapes::kPhoneUpright.aspect();
    for (const char* scene : {"HomeScene", "LevelSelectScene", "GameScene"}) {
        GameManager::levelNo = 9;
        auto opened = [&](float aspect) {
            game.backend.screenAspect = aspect;
            engine().loadSceneNow(scene);
            game.runFrames(2);
            return stands();
        };
        const auto onSideways = opened(sideways), onUpright = opened(upright), onSquare = opened(square);
        for (float aspect : {sideways, square, upright, square}) {
            game.backend.screenAspect = aspect;
            game.runFrames(2);
            EXPECT_TRUE(stands() == (aspect == square ? onSquare : aspect == upright ? onUpright : onSideways))
                << scene << " turned to " << aspect;
        }
    }
}

// A finger's 44 points on the phone held either way (the canvas is 10 units high), a mouse's 40
// pixels on the desktop's window.
TEST_F(ScreenShapesTest, EveryButtonAndSwitchIsAFingersSizeOnThePhoneAndAMousesOnTheDesktop) {
    struct Need {
        ScreenShape shape;
        float points;
    };
    for (const Need& need : {Need{shapes::kPhoneSideways, 44}, Need{shapes::kPhoneUpright, 44}, Need{shapes::kDesktop, 40}})
        for (const Screen& s : shapes::kScreens) {
            open(s, need.shape);
            if (HasFatalFailure()) return;
            const float pointsPerUnit = static_cast<float>(need.shape.height) / (2 * eng::Engine::kCanvasHalfHeight);
            const std::vector<const GameObject*> buttons = frontButtons(s);
            EXPECT_FALSE(buttons.empty()) << s.name;
            for (const GameObject* b : buttons) {
                const Box hit = hitBox(b);
                EXPECT_GE(std::min(hit.x1 - hit.x0, hit.y1 - hit.y0) * pointsPerUnit, need.points)
                    << b->name << " on " << s.name << " at " << need.shape.what;
            }
        }
}

// On a phone held upright every word and number a screen shows is at least 14 points high.
TEST_F(ScreenShapesTest, EveryTextIsReadableOnAPhoneHeldUpright) {
    constexpr int kScale = 3;  // pixels a point
    const ScreenShape phone = shapes::kPhoneUpright;
    for (const Screen& s : shapes::kScreens) {
        open(s, phone);
        if (HasFatalFailure()) return;
        int texts = 0;
        for (const auto& it : eng::DrawList::collect(engine(), phone.width * kScale, phone.height * kScale).items)
            if (it.kind == eng::DrawList::Item::Kind::Text && !it.name.empty() && it.color.a > 0) {
                ++texts;
                EXPECT_GE(it.h / kScale, 14.0f) << "\"" << it.name << "\" on " << s.name;
            }
        EXPECT_GT(texts, 0) << s.name;
    }
}

}  // namespace
