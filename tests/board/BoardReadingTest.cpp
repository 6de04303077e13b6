// Reading the board: taps on the pieces, the refused tap's answer, the over-full count, the size
// of the numbers on a phone, and lit bulbs that stay apart.

#include <cctype>
#include <cmath>

#include "circuit/HintGiver.h"
#include "content/Palette.h"
#include "levels/LevelCatalogue.h"
#include "platform/Animator.h"
#include "platform/Physics.h"
#include "platform/DrawList.h"
#include "platform/Sprite.h"
#include "solver/Solver.h"
#include "tests/support/SceneFixture.h"

namespace {

class BoardReadingTest : public SceneTest {
protected:
    void openPlain(int level) {
        openLevel(level);
        game.runFrames(1);
        if (level == 1) dismissHelp();
    }
    std::vector<int> counts() const {
        std::vector<int> out;
        for (eng::GameObject* c : board().cableList) out.push_back(c->getComponent<Cable>()->cableSize);
        return out;
    }
    eng::SpriteRenderer& glowOf(int no) const {
        return *cable(no).gameObject()->findChild("Glow")->getComponent<eng::SpriteRenderer>();
    }
    eng::SpriteRenderer& badgeOf(const char* n) const {
        return *node(n).gameObject()->findChild("CountBadge")->getComponent<eng::SpriteRenderer>();
    }
};

TEST_F(BoardReadingTest, ATapOnAPiecesFaceLaysNothing) {
    for (int level : {1, 6, 44}) {
        SCOPED_TRACE(level);
        openPlain(level);
        std::vector<int> before = counts();
        for (eng::GameObject* n : board().bulbList) {
            eng::Vec2 centre = n->transform.position().xy();
            for (eng::Vec2 off : {eng::Vec2{0, 0}, eng::Vec2{0.3f, 0}, eng::Vec2{0, -0.3f}, eng::Vec2{-0.2f, 0.2f}}) {
                EXPECT_FALSE(game.tapAt(centre + off)) << n->name;
                game.runFrames(1);
            }
        }
        EXPECT_EQ(counts(), before);
        EXPECT_FALSE(Timer::isTimerStarted) << "a tap that reached no cable starts no clock";
        // Between the pieces a tap still lays the cable.
        EXPECT_TRUE(tap(1));
        EXPECT_EQ(cable(1).cableSize, 1);
    }
}

// Greyscale brightness of a colour laid over the board's darker cell at its own alpha.
float greyOverCell(const eng::Color& c) {
    auto grey = [](const eng::Color& k) { return 0.299f * k.r + 0.587f * k.g + 0.114f * k.b; };
    return grey(c) * c.a + grey(palette::kCellDark) * (1 - c.a);
}

TEST_F(BoardReadingTest, ARefusedTapIsSilentAndUnseenUnlessThePlayerAsksToBeShown) {
    openPlain(6);  // cables 10 and 12 cross
    taps({10});
    game.runSeconds(1);
    EXPECT_EQ(glowOf(10).color.a, 0.0f) << "laid, not powered: no light";
    const size_t clicks = game.backend.soundCount("cable");
    auto refuse = [&] {
        ASSERT_TRUE(tap(12));
        game.runFrames(1);
        EXPECT_EQ(cable(12).cableSize, 0);
        EXPECT_EQ(cable(10).cableSize, 1);
    };

    refuse();
    EXPECT_EQ(game.backend.soundCount("blocked"), 0u) << "silent by default";
    EXPECT_EQ(game.backend.soundCount("cable"), clicks);
    for (int no : {10, 12}) EXPECT_EQ(glowOf(no).color.a, 0.0f) << "no flash by default on " << no;
    EXPECT_EQ(store.count("refusedCue"), 0u);

    store["refusedCue"] = 1;
    refuse();
    EXPECT_EQ(game.backend.soundCount("blocked"), 1u);
    EXPECT_EQ(game.backend.soundCount("cable"), clicks);
    // Both the blocking cable and the tapped one flash, bright against the board without colour,
    // for at least 0.4 s, then go back to how they were.
    game.runSeconds(0.38);
    for (int no : {10, 12}) {
        SCOPED_TRACE(no);
        EXPECT_GT(glowOf(no).color.a, 0.5f);
        EXPECT_GT(greyOverCell(glowOf(no).color) - greyOverCell(palette::kCellDark), 0.3f);
    }
    game.runSeconds(1);
    for (int no : {10, 12}) EXPECT_EQ(glowOf(no).color.a, 0.0f) << "briefly, on " << no;

    // With effects off the flash stays and the sound goes.
    store["effectsOff"] = 1;
    refuse();
    EXPECT_EQ(game.backend.soundCount("blocked"), 1u);
    EXPECT_GT(glowOf(10).color.a, 0.5f);
}

TEST_F(BoardReadingTest, ACountOverTheNumberShowsOnAWarningDiamondAndALowOneDoesNot) {
    openPlain(1);
    taps({3, 3, 4});  // 07 needs 1 and has 2, 08 needs 2 and has 3, 18 needs 2 and has 1
    game.runFrames(2);
    struct Case {
        const char* bulb;
        bool warned;
    };
    for (bool contrast : {false, true}) {
        store["highContrast"] = contrast;
        game.runFrames(1);
        for (Case c : {Case{"07", true}, Case{"08", true}, Case{"18", false}, Case{"12", false}}) {
            SCOPED_TRACE(std::string(c.bulb) + (contrast ? " in high contrast" : ""));
            const eng::SpriteRenderer& badge = badgeOf(c.bulb);
            const bool diamond = badge.color.a > 0 && badge.gameObject()->transform.localRotation == 45.0f;
            EXPECT_EQ(diamond, c.warned);
            EXPECT_EQ(node(c.bulb).curConnLbl->text, std::to_string(node(c.bulb).currentConnections));
            const eng::Color ink = node(c.bulb).curConnLbl->color;
            EXPECT_EQ(ink == eng::Color(0, 0, 0, 1), c.warned) << "dark ink on the diamond";
        }
        EXPECT_EQ(badgeOf("07").color.r, contrast ? palette::kContrastLit.r : palette::kWarning.r);
    }
}

// A phone, 844 by 390 points at three pixels a point, held sideways and upright: every number on
// the board is at least 14 points high, the count beside each bulb included, on the levels and on
// boards of every size; held upright, a 9 by 11 board's cells are at least 36 points across.
TEST_F(BoardReadingTest, EveryNumberOnTheBoardIsReadableOnAPhone) {
    constexpr int kScale = 3;
    struct Phone {
        int w, h;
    };
    constexpr Phone kPhones[] = {{844, 390}, {390, 844}};
    struct Board {
        int level;
        const char* code;
        float cellPoints;  // across a cell on the phone held upright; 0: no need beyond the numbers'
    };
    constexpr Board kBoards[] = {
        {1, nullptr, 0},        {44, nullptr, 0},        {50, nullptr, 0},
        {0, "easy-5x5-1", 0},   {0, "easy-5x7-0", 0},    {0, "hard-9x11-42", 36},
        {0, "hard-11x13-3", 0}, {0, "medium-6x12-7", 0}, {0, "easy-11x5-2", 0},
    };
    for (const Phone& phone : kPhones)
        for (const Board& b : kBoards) {
            const std::string what = (b.code ? std::string(b.code) : "level " + std::to_string(b.level)) + " on " +
                                     std::to_string(phone.w) + "x" + std::to_string(phone.h);
            SCOPED_TRACE(what);
            store.clear();  // each board opens fresh, with no board kept from another shape
            game.backend.screenAspect = static_cast<float>(phone.w) / static_cast<float>(phone.h);
            if (b.code) {
                drive.openPuzzle(b.code);
                game.runFrames(1);
            } else {
                openPlain(b.level);
            }
            taps({1});
            game.runFrames(2);
            eng::DrawList list = eng::DrawList::collect(game.engine, phone.w * kScale, phone.h * kScale);
            int numbers = 0;
            for (const auto& it : list.items) {
                bool digits = it.kind == eng::DrawList::Item::Kind::Text && !it.name.empty() &&
                              std::all_of(it.name.begin(), it.name.end(), [](char ch) { return std::isdigit(ch); });
                if (!digits) continue;
                ++numbers;
                EXPECT_GE(it.h / kScale, 14.0f) << "\"" << it.name << "\"";
            }
            EXPECT_GE(numbers, 2 * static_cast<int>(board().bulbList.size() - 1)) << "the bulbs' numbers and counts";
            if (b.cellPoints == 0 || phone.w > phone.h) continue;
            // A cell across on the screen: from one cell's centre to its neighbour's.
            const auto& grid = board().gridArray;
            const eng::Vec2 a = game.engine.worldToCanvas(grid[0][0]->transform.position().xy()),
                            c = game.engine.worldToCanvas(grid[0][1]->transform.position().xy());
            EXPECT_GE(
                std::hypot(c.x - a.x, c.y - a.y) * static_cast<float>(phone.h) / (2 * eng::Engine::kCanvasHalfHeight),
                b.cellPoints)
                << "a cell, in points";
        }
}

// The contrast of two colours as the screen shows them, each laid over the board's lighter cell.
float contrast(const eng::Color& a, const eng::Color& b) {
    auto lum = [](const eng::Color& c) {
        auto lin = [&](float v, float under) {
            v = v * c.a + under * (1 - c.a);
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        const eng::Color& u = palette::kCellLight;
        return 0.2126f * lin(c.r, u.r) + 0.7152f * lin(c.g, u.g) + 0.0722f * lin(c.b, u.b);
    };
    const float la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A mark on an empty cable reads on a phone held either way, on a 7 by 9 board and on the largest:
// a cross at the cable's middle, upright as the numbers are, 14 points or more, and brighter than
// the dotted guide it sits on by far, so it tells apart without colour.
TEST_F(BoardReadingTest, AMarkReadsOnAPhoneHeldEitherWayOnEverySize) {
    constexpr int kScale = 3;
    struct Phone {
        int w, h;
    };
    for (Phone phone : {Phone{844, 390}, Phone{390, 844}})
        for (const char* code : {"level", "hard-11x13-3"}) {
            SCOPED_TRACE(std::string(code) + " on " + std::to_string(phone.w) + "x" + std::to_string(phone.h));
            store.clear();
            game.backend.screenAspect = static_cast<float>(phone.w) / static_cast<float>(phone.h);
            if (code == std::string("level"))
                openPlain(9);
            else
                drive.openPuzzle(code);
            game.runFrames(1);
            std::vector<int> marked;
            for (eng::GameObject* o : board().cableList)
                if (marked.size() < 2 &&
                    (marked.empty() || o->getComponent<Cable>()->isVertival != cable(marked[0]).isVertival))
                    marked.push_back(o->getComponent<Cable>()->no);  // one each way
            ASSERT_EQ(marked.size(), 2u);
            for (int no : marked) ASSERT_TRUE(drive.hold(cable(no).gameObject()));
            game.runFrames(2);
            for (int no : marked) ASSERT_TRUE(cable(no).isMarked()) << no;
            const eng::DrawList list = eng::DrawList::collect(game.engine, phone.w * kScale, phone.h * kScale);
            std::vector<const eng::DrawList::Item*> marks;
            const eng::DrawList::Item* number = nullptr;
            for (const auto& it : list.items) {
                if (it.kind != eng::DrawList::Item::Kind::Text) continue;
                if (it.name == "x" && it.color.a > 0) marks.push_back(&it);
                if (!number && it.name == std::to_string(board().bulbList[1]->getComponent<Bulb>()->maxConnections))
                    number = &it;
            }
            ASSERT_EQ(marks.size(), marked.size());
            ASSERT_NE(number, nullptr);
            for (const auto* m : marks) {
                EXPECT_GE(m->h / kScale, 14.0f);
                EXPECT_NEAR(m->angle, number->angle, 0.01f) << "upright as the numbers";
                EXPECT_GE(contrast(m->color, palette::kGuide), 2.0f) << "against the guide";
                // At the middle of one of the marked cables, as the screen shows it.
                float nearest = 1e9f;
                for (int no : marked) {
                    const eng::Vec2 a = game.engine.worldToCanvas(cable(no).side1->transform.position().xy()),
                                    b = game.engine.worldToCanvas(cable(no).side2->transform.position().xy());
                    const float px = static_cast<float>(phone.h * kScale) / (2 * eng::Engine::kCanvasHalfHeight);
                    const float cx = (a.x + b.x) / 2 * px + phone.w * kScale / 2.0f,
                                cy = phone.h * kScale / 2.0f - (a.y + b.y) / 2 * px;
                    nearest = std::min(nearest, std::hypot(m->cx - cx, m->cy - cy));
                }
                EXPECT_LE(nearest, m->h / 2) << "pixels from a marked cable's middle";
            }
        }
}

// The two most crowded levels solved, every bulb lit, on a wide screen and on a phone both ways:
// each halo is at most in its faint outer third (the art's last stop, from 0.65 of its radius) half
// way to any other bulb, so the board's cells and cables still show between lit neighbours.
TEST_F(BoardReadingTest, LitHalosOfNeighboursDoNotMeltIntoOneHaze) {
    constexpr float kFaintFrom = 0.65f;
    struct Screen {
        int w, h;
    };
    for (Screen screen : {Screen{2400, 1080}, Screen{844 * 3, 390 * 3}, Screen{390 * 3, 844 * 3}}) {
        game.backend.screenAspect = static_cast<float>(screen.w) / static_cast<float>(screen.h);
        for (int level : {44, 50}) {
            SCOPED_TRACE(std::to_string(level) + " on " + std::to_string(screen.w) + "x" + std::to_string(screen.h));
            openPlain(level);
            auto solution = solver::solve(HintGiver::puzzleOf(board()));
            ASSERT_TRUE(solution.has_value());
            for (int no : solver::tapList(*solution)) {
                ASSERT_TRUE(tap(no));
                game.runFrames(1);
            }
            game.runSeconds(1);
            eng::DrawList list = eng::DrawList::collect(game.engine, screen.w, screen.h);
            std::vector<const eng::DrawList::Item*> halos, glasses;
            for (const auto& it : list.items) {
                if (it.name == "bulb_halo" && it.color.a > 0) halos.push_back(&it);
                if (it.name == "bulb_lit") glasses.push_back(&it);
            }
            ASSERT_EQ(glasses.size(), board().bulbList.size() - 1) << "every bulb lit";
            ASSERT_EQ(halos.size(), glasses.size()) << "a halo round each";
            for (const auto* halo : halos)
                for (const auto* glass : glasses) {
                    const float apart = std::hypot(glass->cx - halo->cx, glass->cy - halo->cy);
                    if (apart < glass->w / 2) continue;  // its own bulb
                    EXPECT_LE(kFaintFrom * halo->w / 2, apart / 2 + 0.5f)
                        << "a halo at " << halo->cx << "," << halo->cy << " and a bulb at " << glass->cx << "," << glass->cy;
                }
        }
    }
}

}  // namespace

namespace {

// Where a finger is told to tap a cable, on every level and every shape of screen, the tap is
// that cable's alone: half a cell or more from every cable that crosses it.
TEST_F(BoardReadingTest, ACablesTapPointIsHalfACellFromEveryCrossing) {
    for (float aspect : {1.5f, 1.0f, 390.0f / 844.0f}) {
        game.backend.screenAspect = aspect;
        for (int level = 1; level <= levels::kLevelCount; ++level) {
            store.clear();
            openPlain(level);
            for (eng::GameObject* o : board().cableList) {
                const Cable& c = *o->getComponent<Cable>();
                SCOPED_TRACE("level " + std::to_string(level) + " cable " + std::to_string(c.no) + " at aspect " +
                             std::to_string(aspect));
                const std::optional<eng::Vec2> p = game.engine.tapPoint(o);
                ASSERT_TRUE(p);
                EXPECT_EQ(game.engine.pick(*p).object, o);
                const eng::Vec2 w = game.engine.canvasToWorld(*p);
                for (eng::GameObject* other : c.OverCables) {
                    if (!other) continue;
                    EXPECT_GE(other->getComponent<eng::BoxHitArea>()->distanceToCentreLine(w), 0.649f)
                        << "crossing cable " << other->getComponent<Cable>()->no;
                }
            }
        }
    }
}

}  // namespace
