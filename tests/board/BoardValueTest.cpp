// The board value against the board "GameScene" builds: the same pieces, cables, numbering and
// crossings on every level, and the same play when taps go through the scene's cables.

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "generator/PuzzleCode.h"
#include "generator/Random.h"
#include "levels/LevelCatalogue.h"
#include "model/Board.h"
#include "model/BoardState.h"
#include "platform/Physics.h"
#include "tests/support/SceneFixture.h"

namespace {

using eng::GameObject;

class BoardValueTest : public SceneTest {
protected:
    int refusals = 0;  // over all the random taps: some must meet a laid crossing
    int litFrames = 0;  // and some must light a bulb
    int nodeIndex(const GameObject* n) const {
        const auto& list = board().bulbList;
        return static_cast<int>(std::find(list.begin(), list.end(), n) - list.begin());
    }
    int cableIndex(const GameObject* c) const { return c ? c->getComponent<Cable>()->no - 1 : model::kNoLink; }

    // What the probe of a laid cable meets through the overlap query: a thin strip along its inside,
    // from 0.9 past its first node's centre to the far end its span gives, clear of both nodes.
    std::set<int> probed(const Cable& c) const {
        static constexpr float kFarEnd[] = {0.9f, 1.8f, 3.0f, 4.4f, 5.55f, 6.9f, 8.3f, 9.6f};
        std::set<int> out;
        if (c.index < 1) return out;
        const eng::Vec3 p = c.gameObject()->transform.position();
        const float g = kFarEnd[c.index];
        const eng::Vec2 a = c.isVertival ? eng::Vec2{p.x, p.y - 0.9f} : eng::Vec2{p.x + 0.9f, p.y};
        const eng::Vec2 b = c.isVertival ? eng::Vec2{p.x + 0.1f, p.y - g} : eng::Vec2{p.x + g, p.y - 0.1f};
        for (auto* hit : eng::overlapArea(a, b))
            if (const Cable* other = hit->gameObject()->getComponent<Cable>(); other && other->no != c.no)
                out.insert(other->no - 1);
        return out;
    }

    // The value of a layout equals the board the scene built from it, piece by piece and cable by cable.
    void expectValueIsTheScene(const levels::Layout& layout, const std::string& what) {
        const model::Board value = model::Board::of(layout);
        const LevelGenerator& b = board();
        ASSERT_EQ(value.nodes.size(), b.bulbList.size()) << what;
        for (size_t i = 0; i < value.nodes.size(); ++i) {
            const Bulb& n = *b.bulbList[i]->getComponent<Bulb>();
            const model::Node& v = value.nodes[i];
            EXPECT_EQ(v.row, n.row) << what << " node " << i;
            EXPECT_EQ(v.col, n.col) << what << " node " << i;
            EXPECT_EQ(v.battery, n.isBattery) << what << " node " << i;
            if (!v.battery) {
                EXPECT_EQ(v.required, n.maxConnections) << what << " node " << i;
            }
            const int node = static_cast<int>(i);
            EXPECT_EQ(value.linkOn(node, model::kTop), cableIndex(n.topSide)) << what << " node " << i;
            EXPECT_EQ(value.linkOn(node, model::kDown), cableIndex(n.downSide)) << what << " node " << i;
            EXPECT_EQ(value.linkOn(node, model::kLeft), cableIndex(n.leftSide)) << what << " node " << i;
            EXPECT_EQ(value.linkOn(node, model::kRight), cableIndex(n.rightSide)) << what << " node " << i;
        }
        ASSERT_EQ(value.links.size(), b.cableList.size()) << what;
        for (size_t i = 0; i < value.links.size(); ++i) {
            const Cable& c = *b.cableList[i]->getComponent<Cable>();
            const model::Link& l = value.links[i];
            EXPECT_EQ(c.no, static_cast<int>(i) + 1) << what;
            EXPECT_EQ(l.a, nodeIndex(c.side1)) << what << " cable " << c.no;
            EXPECT_EQ(l.b, nodeIndex(c.side2)) << what << " cable " << c.no;
            EXPECT_EQ(l.vertical, c.isVertival) << what << " cable " << c.no;
            EXPECT_EQ(value.span(static_cast<int>(i)) - 1, c.index) << what << " cable " << c.no;
            const std::set<int> crosses(l.crosses.begin(), l.crosses.end());
            EXPECT_EQ(crosses, probed(c)) << what << " cable " << c.no;
            std::set<int> listed;
            for (GameObject* o : c.OverCables)
                if (o) listed.insert(cableIndex(o));
            EXPECT_EQ(crosses, listed) << what << " cable " << c.no;
        }
    }

    // The scene's pieces show the state exactly: strands, counts, light and power.
    void expectSceneShows(const model::BoardState& s, const std::string& what) {
        const LevelGenerator& b = board();
        for (size_t i = 0; i < b.cableList.size(); ++i) {
            const Cable& c = *b.cableList[i]->getComponent<Cable>();
            ASSERT_EQ(c.cableSize, s.strands[i]) << what << " cable " << i + 1;
            ASSERT_EQ(c.isPowerOn, s.powered[i] != 0) << what << " cable " << i + 1;
        }
        for (size_t i = 0; i < b.bulbList.size(); ++i) {
            const Bulb& n = *b.bulbList[i]->getComponent<Bulb>();
            if (n.isBattery) continue;
            ASSERT_EQ(n.currentConnections, s.counts[i]) << what << " node " << i;
            ASSERT_EQ(n.isLightOn, s.lit[i] != 0) << what << " node " << i;
        }
    }

    // Random taps, each through the scene's cable and on a state of the value of its own, a frame
    // after each: the two agree after every frame, refusals included.
    void expectTapsAgree(const levels::Layout& layout, uint32_t seed, const std::string& what) {
        const model::Board value = model::Board::of(layout);
        model::BoardState mine(value);
        const int cables = mine.cableCount();
        if (cables == 0) return;
        generator::Random random(seed);
        for (int t = 0; t < 120; ++t) {
            const int no = 1 + random.below(cables);
            game.sendTapRelease(cable(no).gameObject());
            const std::optional<model::Move> move = mine.tap(no);
            if (move) {
                ASSERT_TRUE(mine.apply(*move));
            } else {
                ++refusals;
            }
            const int frames = 1 + random.below(3);
            for (int f = 0; f < frames; ++f) {
                game.runFrames(1);
                mine.step();
                expectSceneShows(mine, what + " tap " + std::to_string(t));
                if (HasFatalFailure()) return;
                litFrames += std::count(mine.lit.begin(), mine.lit.end(), 1) > 0;
            }
        }
    }
};

TEST_F(BoardValueTest, EveryLevelsValueIsTheBoardTheSceneBuilds) {
    for (int level = 1; level <= levels::kLevelCount; ++level) {
        openLevel(level);
        expectValueIsTheScene(levels::layout(level), "level " + std::to_string(level));
    }
}

TEST_F(BoardValueTest, GeneratedBoardsValuesAreTheBoardsTheSceneBuilds) {
    for (const char* code : {"easy-3", "medium-17", "hard-42", "daily-2027-01-04"}) {
        drive.openPuzzle(code);
        expectValueIsTheScene(generator::PuzzleCode::parse(code)->layout(), code);
    }
}

TEST_F(BoardValueTest, MovesOnTheValueAndTapsThroughTheSceneAgree) {
    for (int level = 1; level <= levels::kLevelCount; ++level) {
        openLevel(level);
        expectTapsAgree(levels::layout(level), 1000u + static_cast<uint32_t>(level), "level " + std::to_string(level));
        if (HasFatalFailure()) return;
    }
    for (const char* code : {"easy-8", "medium-5", "hard-99"}) {
        drive.openPuzzle(code);
        expectTapsAgree(generator::PuzzleCode::parse(code)->layout(), 7u, code);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(refusals, 0);
    EXPECT_GT(litFrames, 0);
}

}  // namespace
