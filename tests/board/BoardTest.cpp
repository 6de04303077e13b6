// The board as "GameScene" builds it: grid, pieces, cables and crossings.

#include <set>

#include "levels/LevelCatalogue.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "tests/support/SceneFixture.h"

namespace {

using eng::GameObject;

// Opens levels in the scene and compares the board that results with tables worked out by hand and
// with a geometric rule. Cables are checked through their two end nodes, written as 1-based row
// and column, while their crossings are checked as sets of cable numbers. The lookups read
// whichever board is open at that moment, so a level has to be opened before they are used and
// numbers must not be carried from one level to the next. A second fixture lays its own pieces on
// an empty grid to reach spans and contacts chosen for the test.
class BoardTest : public SceneTest {
protected:
    // Row and column, 1-based as the catalogue counts them, of a cable's two ends.
    struct Ends {
        int r1, c1, r2, c2;
        bool vertical;
        // Compares the orientation flag too, so a cable with the right ends but the wrong
        // direction still fails.
        friend bool operator==(const Ends&, const Ends&) = default;
    };
    // Bulbs hold 0-based positions, hence the + 1. The order of side1 and side2 is kept, so an
    // expected entry must name the same end first.
    Ends ends(int no) const {
        const Cable& c = cable(no);
        const Bulb* a = c.side1->getComponent<Bulb>();
        const Bulb* b = c.side2->getComponent<Bulb>();
        return {a->row + 1, a->col + 1, b->row + 1, b->col + 1, c.isVertival};
    }
    // Empty slots in the list are skipped. The set drops duplicates, so a crosser listed twice
    // looks the same as one listed once.
    std::set<int> crossers(int no) const {
        std::set<int> out;
        for (GameObject* o : cable(no).OverCables)
            if (o) out.insert(o->getComponent<Cable>()->no);
        return out;
    }
    // Finds a cable's number from its ends, which must be given in stored order: the reverse order
    // does not match. Numbers start at 1, so 0 can stand for no such cable.
    int cableBetween(int r1, int c1, int r2, int c2) const {
        for (size_t i = 1; i <= board().cableList.size(); ++i) {
            Ends e = ends(static_cast<int>(i));
            if (e.r1 == r1 && e.c1 == c1 && e.r2 == r2 && e.c2 == c2) return static_cast<int>(i);
        }
        return 0;
    }
};

TEST_F(BoardTest, GridIsACheckerboardOf63NamedCells) {
    openLevel(3);
    const LevelGenerator& b = board();
    ASSERT_EQ(b.gridArray.size(), 7u);
    const eng::Color dark = b.DarkBox->getComponent<eng::SpriteRenderer>()->color;
    const eng::Color light = b.LightBox->getComponent<eng::SpriteRenderer>()->color;
    // If both prefabs had one colour, the checkerboard test below would pass for any arrangement.
    ASSERT_NE(dark, light);
    std::set<std::string> names;
    for (int r = 0; r < 7; ++r) {
        ASSERT_EQ(b.gridArray[r].size(), 9u);
        for (int c = 0; c < 9; ++c) {
            GameObject* cell = b.gridArray[r][c];
            // Names use 0-based digits, row then column: row 3, column 4 is "34".
            EXPECT_EQ(cell->name, std::to_string(r) + std::to_string(c));
            EXPECT_EQ(cell->getComponent<eng::SpriteRenderer>()->color, (r + c) % 2 == 0 ? dark : light);
            // Columns step right and rows step down by 1.3. Row 3, column 4 gives x = -6.6 + 5.2 =
            // -1.4 and y = 3.89 - 3.9 = -0.01.
            EXPECT_NEAR(cell->transform.position().x, -6.6f + 1.3f * c, 1e-4);
            EXPECT_NEAR(cell->transform.position().y, 3.89f - 1.3f * r, 1e-4);
            names.insert(cell->name);
        }
    }
    EXPECT_EQ(names.size(), 63u);
    EXPECT_NEAR(b.gridArray[3][4]->transform.position().x, -1.4f, 1e-4);
    EXPECT_NEAR(b.gridArray[3][4]->transform.position().y, -0.01f, 1e-4);
}

TEST_F(BoardTest, LevelOnePlacesTheBatteryFirstThenBulbsInReadingOrder) {
    openLevel(1);
    const LevelGenerator& b = board();
    struct Expect {
        const char* name;
        int row, col, max;
        bool battery;
    };
    // Positions are 0-based here, matching the names: "07" is row 0, column 7. The battery comes
    // first although its cell, 62, would fall between 32 and 63 in reading order.
    const Expect expect[] = {{"Battery", 6, 2, 2, true}, {"07", 0, 7, 1, false}, {"08", 0, 8, 2, false},
                             {"12", 1, 2, 3, false},     {"18", 1, 8, 2, false}, {"23", 2, 3, 2, false},
                             {"32", 3, 2, 3, false},     {"63", 6, 3, 3, false}};
    // Stops the test on a mismatch, because the loop uses the list's size to index the table.
    ASSERT_EQ(b.bulbList.size(), std::size(expect));
    for (size_t i = 0; i < b.bulbList.size(); ++i) {
        const Bulb* n = b.bulbList[i]->getComponent<Bulb>();
        EXPECT_EQ(b.bulbList[i]->name, expect[i].name) << i;
        EXPECT_EQ(n->row, expect[i].row) << i;
        EXPECT_EQ(n->col, expect[i].col) << i;
        EXPECT_EQ(n->maxConnections, expect[i].max) << i;
        EXPECT_EQ(n->isBattery, expect[i].battery) << i;
        // Every piece stands on the cell it names.
        EXPECT_EQ(b.bulbList[i]->transform.position().xy(), b.gridArray[n->row][n->col]->transform.position().xy());
    }
    EXPECT_EQ(b.Battery, b.bulbList[0]);
    EXPECT_EQ(text("levelNoLbl"), "Level : 1");
    EXPECT_EQ(popup("HelpPopUp").toggleCount(), 1);
}

TEST_F(BoardTest, LevelOneLinksSevenCablesInOrder) {
    openLevel(1);
    // Entry i describes cable i + 1. The upper or left node comes first: cable 2 joins the battery
    // at 7,3 to the bulb at 4,3, and the bulb is named first.
    const Ends expect[] = {{7, 3, 7, 4, false}, {4, 3, 7, 3, true}, {1, 8, 1, 9, false}, {1, 9, 2, 9, true},
                           {2, 3, 2, 9, false}, {2, 3, 4, 3, true}, {3, 4, 7, 4, true}};
    ASSERT_EQ(board().cableList.size(), std::size(expect));
    for (int no = 1; no <= 7; ++no) {
        EXPECT_EQ(ends(no), expect[no - 1]) << "cable " << no;
        EXPECT_EQ(cable(no).no, no);
        const Ends& e = expect[no - 1];
        // Never negative, since the first end is the upper or left one. Cable 5 runs from column 3
        // to 9: span 6, index 5, scale 0.66.
        int span = e.vertical ? e.r2 - e.r1 : e.c2 - e.c1;
        EXPECT_EQ(cable(no).index, span - 1);
        EXPECT_NEAR(board().cableList[no - 1]->transform.localScale.x, 0.11f * span, 1e-6);
        EXPECT_TRUE(crossers(no).empty());
    }
    // Each cable stands in the side fields of both its nodes.
    const Bulb& battery = node("Battery");
    EXPECT_EQ(battery.rightSide, board().cableList[0]);
    EXPECT_EQ(battery.topSide, board().cableList[1]);
    EXPECT_EQ(battery.leftSide, nullptr);
    EXPECT_EQ(battery.downSide, nullptr);
    EXPECT_EQ(node("63").leftSide, board().cableList[0]);
    EXPECT_EQ(node("63").topSide, board().cableList[6]);
    EXPECT_EQ(node("32").downSide, board().cableList[1]);
}

TEST_F(BoardTest, ANodeJoinedAboveStillSearchesDown) {
    openLevel(2);
    // The node at row 5, column 6 ends cable 4 from above and must still start cable 6 below it.
    EXPECT_EQ(ends(4), (Ends{1, 6, 5, 6, true}));
    EXPECT_EQ(ends(6), (Ends{5, 6, 7, 6, true}));
    EXPECT_EQ(ends(7), (Ends{7, 6, 7, 9, false}));
}

TEST_F(BoardTest, LevelsOutsideTheCatalogueBuildTheEmptyGrid) {
    for (int level : {0, 51, -4}) {
        openLevel(level);
        EXPECT_EQ(board().gridArray.size(), 7u);
        EXPECT_TRUE(board().bulbList.empty());
        EXPECT_TRUE(board().cableList.empty());
        EXPECT_EQ(board().Battery, nullptr);
        EXPECT_EQ(text("levelNoLbl"), "Level : " + std::to_string(level));
        EXPECT_EQ(popup("HelpPopUp").toggleCount(), 0);
    }
}

TEST_F(BoardTest, CrossingListsFollowTheGeometricRuleOnEveryLevel) {
    // A horizontal cable in row r from c1 to c2 and a vertical one in column c from r1 to r2 cross
    // exactly when c1 < c < c2 and r1 < r < r2, in the crossing lists the board laid.
    size_t most = 0;
    for (int level = 1; level <= levels::kLevelCount; ++level) {
        openLevel(level);
        int n = static_cast<int>(board().cableList.size());
        for (int a = 1; a <= n; ++a) {
            std::set<int> expected;
            Ends ea = ends(a);
            for (int b = 1; b <= n; ++b) {
                Ends eb = ends(b);
                // Parallel cables cannot cross; this also skips the cable itself.
                if (ea.vertical == eb.vertical) continue;
                const Ends& h = ea.vertical ? eb : ea;
                const Ends& v = ea.vertical ? ea : eb;
                // Strict comparisons leave out cables that only touch at a node. On level 6, row 3
                // from column 3 to 5 and column 4 from row 2 to 5 cross, as 3 < 4 < 5 and 2 < 3 <
                // 5.
                if (h.c1 < v.c1 && v.c1 < h.c2 && v.r1 < h.r1 && h.r1 < v.r2) expected.insert(b);
            }
            EXPECT_EQ(crossers(a), expected) << "level " << level << " cable " << a;
            EXPECT_FALSE(crossers(a).count(a));
            // Index 0 means neighbouring nodes, with no row or column strictly between them to
            // cross in.
            if (cable(a).index == 0) {
                EXPECT_TRUE(crossers(a).empty());
            }
            most = std::max(most, crossers(a).size());
        }
    }
    // Keeps the comparison from passing on empty lists alone: some cable must really have four
    // crossers.
    EXPECT_EQ(most, 4u);
}

TEST_F(BoardTest, LevelSixHasOneCrossingAndLevelSeventeenFour) {
    openLevel(6);
    int h = cableBetween(3, 3, 3, 5), v = cableBetween(2, 4, 5, 4);
    ASSERT_NE(h, 0);
    ASSERT_NE(v, 0);
    for (int no = 1; no <= static_cast<int>(board().cableList.size()); ++no)
        EXPECT_EQ(crossers(no), no == h ? std::set<int>{v} : no == v ? std::set<int>{h} : std::set<int>{}) << no;

    openLevel(17);
    int across = cableBetween(4, 4, 4, 9);
    std::set<int> downs{cableBetween(2, 8, 7, 8), cableBetween(3, 5, 5, 5), cableBetween(3, 6, 5, 6),
                        cableBetween(3, 7, 7, 7)};
    ASSERT_NE(across, 0);
    // A cable that was not found would have put 0 in the set.
    EXPECT_FALSE(downs.count(0));
    EXPECT_EQ(crossers(across), downs);
}

// A board laid piece by piece with the board's own operations, on the empty grid of level 0.
class HandLaidBoardTest : public BoardTest {
protected:
    void SetUp() override { openLevel(0); }
    // Rows and columns are 1-based. Pieces go down before the cables that join them, and crossings
    // are worked out last, once all cables exist.
    void lay(std::initializer_list<std::array<int, 3>> bulbs, int batteryRow, int batteryCol) {
        board().loadBatteryAt(batteryRow, batteryCol);
        for (auto& b : bulbs) board().loadBulbAt(b[0], b[1], b[2]);
        board().loadCables();
        board().checkOverlappingCables();
    }
};

TEST_F(HandLaidBoardTest, LongestSpansAndTheirScales) {
    // Row 4 from column 1 to 9; column 5 from row 1 to 7; a neighbour pair in row 1.
    lay({{4, 9, 2}, {1, 5, 2}, {7, 5, 2}, {1, 6, 1}}, 4, 1);
    struct Expect {
        Ends ends;
        int index;
        float scale;
    };
    // The battery's cable is number 1. The node at 1,5 then gives its right cable before its
    // downward one.
    const Expect expect[] = {{{4, 1, 4, 9, false}, 7, 0.88f}, {{1, 5, 1, 6, false}, 0, 0.11f}, {{1, 5, 7, 5, true}, 5, 0.66f}};
    ASSERT_EQ(board().cableList.size(), 3u);
    for (int no = 1; no <= 3; ++no) {
        EXPECT_EQ(ends(no), expect[no - 1].ends) << no;
        EXPECT_EQ(cable(no).index, expect[no - 1].index);
        EXPECT_NEAR(board().cableList[no - 1]->transform.localScale.x, expect[no - 1].scale, 1e-6);
    }
    // The span-8 row and the span-6 column cross in row 4, column 5.
    EXPECT_EQ(crossers(1), std::set<int>{3});
    EXPECT_EQ(crossers(3), std::set<int>{1});
}

TEST_F(HandLaidBoardTest, LongCablesFindCrossersNextToTheirEnds) {
    // A row from column 1 to 9 crossed in columns 2 and 8; a column from row 1 to 7 crossed in rows 2 and 6.
    lay({{4, 9, 1}, {3, 2, 1}, {5, 2, 1}, {3, 8, 1}, {5, 8, 1}}, 4, 1);
    EXPECT_EQ(crossers(cableBetween(4, 1, 4, 9)), (std::set<int>{cableBetween(3, 2, 5, 2), cableBetween(3, 8, 5, 8)}));
    // Starts again from an empty grid, so the first layout's pieces cannot join or block the
    // second's.
    openLevel(0);
    lay({{7, 5, 1}, {2, 4, 1}, {2, 6, 1}, {6, 4, 1}, {6, 6, 1}}, 1, 5);
    EXPECT_EQ(crossers(cableBetween(1, 5, 7, 5)), (std::set<int>{cableBetween(2, 4, 2, 6), cableBetween(6, 4, 6, 6)}));
}

TEST_F(HandLaidBoardTest, CablesMeetingAtANodeDoNotCross) {
    // A T: a row of three with a column hanging from its middle node; an L at the row's right end.
    lay({{2, 5, 3}, {2, 9, 2}, {6, 5, 1}, {6, 9, 1}}, 2, 1);
    for (int no = 1; no <= static_cast<int>(board().cableList.size()); ++no)
        EXPECT_TRUE(crossers(no).empty()) << no;
    // Two cables along row 2, two down columns 5 and 9, and one along row 6 between the lower
    // bulbs. The count also shows that the loop above had cables to check.
    EXPECT_EQ(board().cableList.size(), 5u);
}

}  // namespace
