// The game on a phone held upright: the board turned a quarter round, taps following it, every
// screen laid out for the tall shape, and a turn of the phone at any moment changing nothing but
// where things stand.

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "circuit/HintGiver.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "shell/KeyboardPlay.h"
#include "solver/Solver.h"
#include "tests/support/SceneFixture.h"

namespace {

constexpr int kPhoneW = 390, kPhoneH = 844;  // CSS pixels of a phone held upright
constexpr float kUpright = static_cast<float>(kPhoneW) / kPhoneH;
constexpr float kSideways = static_cast<float>(kPhoneH) / kPhoneW;

// Where an object and its parts stand, and whether they show.
struct Stand {
    std::string name;
    eng::Vec3 position, scale;
    eng::Vec2 size;
    bool active;
    friend bool operator==(const Stand&, const Stand&) = default;
};
void PrintTo(const Stand& s, std::ostream* os) {
    *os << s.name << " at (" << s.position.x << ", " << s.position.y << ") scale " << s.scale.x << " size ("
        << s.size.x << ", " << s.size.y << ")" << (s.active ? "" : " hidden");
}

class UprightTest : public SceneTest {
protected:
    void shape(float aspect) { game.backend.screenAspect = aspect; }
    void turn(float aspect) {
        shape(aspect);
        game.runFrames(1);
    }
    eng::Engine& engine() { return game.engine; }
    eng::Vec2 onScreen(eng::GameObject* o) { return engine().worldToCanvas(o->transform.position().xy()); }
    eng::Vec2 cellAt(int r, int c) { return onScreen(board().gridArray[r][c]); }

    // Every object's stand in the scene (the music that outlives scenes aside), or only the UI's,
    // and the camera's view.
    std::vector<Stand> stands(bool uiOnly = false) {
        std::vector<Stand> out;
        for (auto& o : engine().objects()) {
            auto* rect = o->getComponent<eng::UIRect>();
            const eng::GameObject* root = o.get();
            while (root->parent()) root = root->parent();
            if (o->isBeingRemoved() || (uiOnly && !rect) || root->name == "MusicPlayer") continue;
            out.push_back({o->name, o->transform.localPosition, o->transform.localScale,
                           rect ? rect->size : eng::Vec2{}, o->activeSelf()});
        }
        if (auto* cam = eng::Camera::main())
            out.push_back({"camera view", {cam->orthographicSize, cam->roll, 0}, {}, {}, true});
        return out;
    }
    std::vector<uint64_t> serials() {
        std::vector<uint64_t> out;
        for (auto& o : engine().objects()) out.push_back(o->serial());
        return out;
    }
    std::vector<int> strands() {
        std::vector<int> out;
        for (eng::GameObject* c : board().cableList) out.push_back(c->getComponent<Cable>()->cableSize);
        return out;
    }
    std::vector<int> solution() {
        auto s = solver::solve(HintGiver::puzzleOf(board()));
        return s ? solver::tapList(*s) : std::vector<int>{};
    }
    // A finger's press and lift at a point of the canvas.
    void fingerAt(eng::Vec2 p) {
        engine().pointerDown(p);
        engine().pointerUp(p);
    }
    // The on-screen box of a UI piece, in canvas units.
    struct Box {
        float x0, y0, x1, y1;
    };
    static Box boxOf(const eng::GameObject* o) {
        auto* r = o->getComponent<eng::UIRect>();
        eng::Vec2 c = r->canvasCentre(), s = o->transform.lossyScale();
        float hw = std::abs(r->size.x * s.x) / 2, hh = std::abs(r->size.y * s.y) / 2;
        return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
    }
};

TEST_F(UprightTest, TheBoardStandsAQuarterTurnedNineRowsBySevenAndFillsTheWidth) {
    shape(kUpright);
    openLevel(9);
    game.runFrames(1);
    // Turned clockwise: the board's first column runs along the top, its first row down the right.
    const eng::Vec2 origin = cellAt(0, 0), acrossRows = cellAt(1, 0), downColumns = cellAt(0, 1);
    const float step = origin.x - acrossRows.x;
    EXPECT_GT(step, 0);
    EXPECT_NEAR(acrossRows.y, origin.y, 1e-4f);
    EXPECT_NEAR(downColumns.x, origin.x, 1e-4f);
    EXPECT_NEAR(origin.y - downColumns.y, step, 1e-4f);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 9; ++c) {
            eng::Vec2 p = cellAt(r, c);
            EXPECT_NEAR(p.x, origin.x - r * step, 1e-3f);
            EXPECT_NEAR(p.y, origin.y - c * step, 1e-3f);
        }
    // Seven cells span most of the width, within it.
    const float width = 2 * engine().canvasHalfWidth();
    EXPECT_GT(7 * step, 0.85f * width);
    EXPECT_LT(7 * step, width);
    EXPECT_NEAR(cellAt(3, 4).x, 0, 1e-3f);
    // The clock stands above the board and the buttons below it, clear of it.
    const float top = origin.y + step / 2, bottom = cellAt(0, 8).y - step / 2;
    for (const char* name : {"levelNoLbl", "TimeLbl", "TimeCaption"})
        EXPECT_GT(boxOf(engine().find(name)).y0, top) << name;
    for (const char* name : {"PauseBtn", "HintBtn"}) {
        EXPECT_LT(boxOf(engine().find(name)).y1, bottom) << name;
        EXPECT_LT(boxOf(engine().find(name)).y0 - -5.0f, 2.0f) << name << " within a thumb's reach";
    }

    // The numbers read upright, as large as the same phone shows them sideways.
    auto numberHeight = [this](int w, int h) {
        eng::DrawList list = eng::DrawList::collect(engine(), w, h);
        float em = 0;
        for (const auto& it : list.items)
            if (it.kind == eng::DrawList::Item::Kind::Text && it.name == "3") {
                EXPECT_EQ(it.angle, 0);
                em = std::max(em, it.h);
            }
        return em;
    };
    const float upright = numberHeight(kPhoneW, kPhoneH);
    turn(kSideways);
    const float sideways = numberHeight(kPhoneH, kPhoneW);
    EXPECT_GT(upright, 0);
    EXPECT_GE(upright, sideways * 0.98f);
}

TEST_F(UprightTest, TapsWhereTheCablesShowOnTheTurnedBoardPlayTheLevel) {
    shape(kUpright);
    openLevel(9);
    game.runFrames(1);
    const eng::Camera* cam = eng::Camera::main();
    ASSERT_NE(cam, nullptr);
    ASSERT_EQ(cam->roll, 90);
    // A world point turned by hand: world right is screen down, world up is screen right.
    const float k = eng::Engine::kCanvasHalfHeight / cam->orthographicSize;
    auto byHand = [&](eng::Vec2 w) {
        eng::Vec2 d = w - cam->centre();
        return eng::Vec2{d.y * k, -d.x * k};
    };
    for (eng::GameObject* o : board().cableList) {
        const Cable* c = o->getComponent<Cable>();
        eng::Vec2 a = byHand(c->side1->transform.position().xy()), b = byHand(c->side2->transform.position().xy());
        eng::Vec2 p = *engine().tapPoint(o);
        // On the segment between its two pieces as the screen shows them.
        eng::Vec2 ab = b - a, ap = p - a;
        float along = (ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y);
        EXPECT_NEAR(ap.x * ab.y - ap.y * ab.x, 0, 1e-3f) << "cable " << c->no;
        EXPECT_GT(along, 0.1f) << "cable " << c->no;
        EXPECT_LT(along, 0.9f) << "cable " << c->no;
        // A horizontal cable of the level shows upright on the screen, a vertical one across it.
        EXPECT_NEAR(c->isVertival ? ab.y : ab.x, 0, 1e-3f) << "cable " << c->no;
    }

    for (int no : solution()) {
        std::vector<int> before = strands();
        fingerAt(*engine().tapPoint(cable(no).gameObject()));
        std::vector<int> after = strands();
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(after[i], static_cast<int>(i) + 1 == no ? (before[i] + 1) % 3 : before[i]) << "cable " << no;
        game.runFrames(1);
    }
    game.runSeconds(1);
    EXPECT_TRUE(popup("LevelCompletePopUp").isShown());
}

// The arrows follow the board as the player sees it: upright, Right goes to the cable to the right
// on the screen, which lay below on the sideways board; each run of one arrow ends at that edge.
TEST_F(UprightTest, TheArrowsMoveTheCursorAsTheTurnedBoardShows) {
    shape(kUpright);
    openLevel(9);
    game.runFrames(1);
    const eng::Camera* cam = eng::Camera::main();
    ASSERT_EQ(cam->roll, 90);
    // A cable's middle turned by hand, as the test above turns it: world right is screen down.
    auto seen = [&](eng::GameObject* o) {
        const Cable* c = o->getComponent<Cable>();
        eng::Vec2 d = (c->side1->transform.position().xy() + c->side2->transform.position().xy()) * 0.5f - cam->centre();
        return eng::Vec2{d.y, -d.x};
    };
    auto* keys = engine().find("KeyboardPlay")->getComponent<KeyboardPlay>();
    ASSERT_TRUE(game.key("Right"));  // shows the cursor where it stands
    game.runFrames(1);
    struct Arrow {
        const char* key;
        eng::Vec2 dir;  // on the screen, y up
    };
    // Each arrow after its opposite, so every run but the first has somewhere to go.
    bool first = true;
    for (Arrow a : {Arrow{"Right", {1, 0}}, Arrow{"Left", {-1, 0}}, Arrow{"Down", {0, -1}}, Arrow{"Up", {0, 1}}}) {
        int moves = 0;
        for (int step = 0; step < 20; ++step) {
            eng::GameObject* from = keys->focus();
            ASSERT_NE(from, nullptr);
            ASSERT_TRUE(game.key(a.key));
            game.runFrames(1);
            if (keys->focus() == from) break;
            ++moves;
            eng::Vec2 d = seen(keys->focus()) - seen(from);
            EXPECT_GE(d.x * a.dir.x + d.y * a.dir.y, -1e-3f) << a.key << " from " << from->name;
        }
        if (!first) {
            EXPECT_GT(moves, 0) << a.key;
        }
        first = false;
        // At the end of the run no cable lies farther that way on the screen.
        const eng::Vec2 end = seen(keys->focus());
        for (eng::GameObject* o : board().cableList) {
            eng::Vec2 d = seen(o) - end;
            EXPECT_LE(d.x * a.dir.x + d.y * a.dir.y, 1e-3f) << a.key << " stopped short of " << o->name;
        }
    }
}

TEST_F(UprightTest, TurningThePhoneMidLevelKeepsTheBoardTheClockAndASlidingPopup) {
    shape(kSideways);
    openLevel(9);
    game.runFrames(1);
    const std::vector<Stand> sideways = stands(true);
    const std::vector<int> taps = solution();
    ASSERT_GT(taps.size(), 6u);
    auto play = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            ASSERT_TRUE(tap(taps[i])) << "cable " << taps[i];
            game.runFrames(1);
        }
    };
    play(0, 4);
    game.runSeconds(3);
    ASSERT_TRUE(Timer::isTimerStarted);
    ASSERT_TRUE(game.pressButton("PauseBtn"));
    game.runFrames(6);
    eng::PopupSlide& pause = popup("PausePanel");
    ASSERT_TRUE(pause.isMoving());

    const std::vector<uint64_t> objects = serials();
    const std::vector<int> laid = strands();
    const float clock = Timer::totalSeconds, slid = pause.progress();
    const std::string shown = text("TimeLbl");
    shape(kUpright);
    engine().followScreen();
    EXPECT_TRUE(engine().isUpright());
    EXPECT_EQ(serials(), objects);
    EXPECT_EQ(strands(), laid);
    EXPECT_EQ(Timer::totalSeconds, clock);
    EXPECT_EQ(text("TimeLbl"), shown);
    EXPECT_EQ(pause.progress(), slid);
    EXPECT_TRUE(pause.isMoving());
    EXPECT_EQ(eng::Camera::main()->roll, 90);

    game.runSeconds(1);  // the slide ends where it stands upright; the paused clock stands still
    EXPECT_TRUE(pause.isShown());
    EXPECT_FALSE(pause.isMoving());
    EXPECT_EQ(Timer::totalSeconds, clock);
    EXPECT_NEAR(pause.gameObject()->transform.localPosition.y, 0, 1e-4f);
    ASSERT_TRUE(game.pressButton("ResumeBtn"));
    game.runSeconds(2);
    EXPECT_LT(Timer::totalSeconds, clock - 1.5f);
    play(4, 6);

    // Sideways again, every piece stands where it stood, and the level plays on to its end.
    turn(kSideways);
    game.runSeconds(1);
    EXPECT_EQ(serials(), objects);
    EXPECT_EQ(stands(true), sideways);
    play(6, taps.size());
    game.runSeconds(1);
    EXPECT_TRUE(popup("LevelCompletePopUp").isShown());
}

TEST_F(UprightTest, EachScreenOpenedUprightThenTurnedStandsAsOneOpenedOnThatShape) {
    for (const char* scene : {"HomeScene", "LevelSelectScene", "GameScene"}) {
        GameManager::levelNo = 9;
        auto opened = [&](float aspect) {
            shape(aspect);
            engine().loadSceneNow(scene);
            game.runFrames(2);
            return stands();
        };
        const std::vector<Stand> sideways = opened(kSideways), upright = opened(kUpright);
        turn(kSideways);
        game.runFrames(1);
        EXPECT_EQ(stands(), sideways) << scene;
        turn(kUpright);
        game.runFrames(1);
        EXPECT_EQ(stands(), upright) << scene;
    }
}

TEST_F(UprightTest, EveryPieceFitsUprightScreensAndNoWordIsUnderFourteenPixels) {
    struct Screen {
        const char* scene;
        const char* popup;  // shown over it, or none
    };
    const Screen screens[] = {{"HomeScene", nullptr}, {"HomeScene", "EndlessPanel"},   {"LevelSelectScene", nullptr}, {"GameScene", nullptr},
                              {"GameScene", "HelpPopUp"}, {"GameScene", "PausePanel"},  {"GameScene", "LevelCompletePopUp"},
                              {"GameScene", "LevelFailPopUp"}, {"GameScene", "ResumePopUp"},
                              {"HomeScene", "SettingsPanel"}, {"GameScene", "SettingsPanel"}};
    for (float aspect : {kUpright, 360.0f / 800, 0.4f, 0.75f, 0.95f}) {
        for (const Screen& s : screens) {
            shape(aspect);
            GameManager::levelNo = 9;
            engine().loadSceneNow(s.scene);
            if (s.popup) popup(s.popup).toggle();
            game.runSeconds(1);
            const std::string where = std::string(s.scene) + (s.popup ? std::string(" ") + s.popup : "") + " at " +
                                      std::to_string(aspect);
            const float half = engine().canvasHalfWidth();
            eng::GameObject* top = s.popup ? engine().find(s.popup) : nullptr;
            std::vector<eng::GameObject*> buttons;
            for (eng::GameObject* o : engine().uiDrawOrder()) {
                if (!o->activeInHierarchy()) continue;
                bool inTop = false, inHidden = false;
                for (eng::GameObject* p = o; p; p = p->parent()) {
                    inTop = inTop || p == top;
                    if (auto* slide = p->getComponent<eng::PopupSlide>(); slide && !slide->isShown()) inHidden = true;
                }
                if (inHidden) continue;
                auto* text = o->getComponent<eng::UIText>();
                if (!o->getComponent<eng::UIButton>() && !o->getComponent<eng::UIImage>() && !(text && !text->text.empty()))
                    continue;
                Box b = boxOf(o);
                EXPECT_GE(b.x0, -half - 1e-3f) << o->name << " on " << where;
                EXPECT_LE(b.x1, half + 1e-3f) << o->name << " on " << where;
                EXPECT_GE(b.y0, -5.0f) << o->name << " on " << where;
                EXPECT_LE(b.y1, 5.0f) << o->name << " on " << where;
                if (text && !text->text.empty() && aspect == kUpright) {
                    EXPECT_GE(text->size * o->transform.lossyScale().y * kPhoneH / 10, 14.0f) << o->name << " on " << where;
                }
                if (o->getComponent<eng::UIButton>() && (s.popup == nullptr) == (top == nullptr) && (!top || inTop))
                    buttons.push_back(o);
            }
            // No two buttons of the screen in front overlap.
            for (size_t i = 0; i < buttons.size(); ++i)
                for (size_t j = i + 1; j < buttons.size(); ++j) {
                    Box a = boxOf(buttons[i]), b = boxOf(buttons[j]);
                    bool apart = a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
                    EXPECT_TRUE(apart) << buttons[i]->name << " and " << buttons[j]->name << " on " << where;
                }
        }
    }
}

TEST_F(UprightTest, TheLevelSelectStandsInTenRowsOfFive) {
    shape(kUpright);
    engine().loadSceneNow("LevelSelectScene");
    game.runFrames(1);
    auto at = [this](int level) { return engine().find(std::to_string(level))->transform.position().xy(); };
    for (int level = 1; level <= 50; ++level) {
        int r = (level - 1) / 5, c = (level - 1) % 5;
        EXPECT_NEAR(at(level).x, at(1 + c).x, 1e-4f) << level;
        EXPECT_NEAR(at(level).y, at(1 + 5 * r).y, 1e-4f) << level;
        if (c > 0) {
            EXPECT_GT(at(level).x, at(level - 1).x) << level;
        }
        if (r > 0) {
            EXPECT_LT(at(level).y, at(level - 5).y) << level;
        }
    }
    ASSERT_TRUE(game.pressButton("1"));  // a tap where the button stands upright plays it
    game.runSeconds(0.6);
    EXPECT_EQ(engine().activeSceneName(), "GameScene");
}

}  // namespace
