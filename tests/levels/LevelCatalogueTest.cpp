/*
 * Checks the built-in levels against figures written out by hand, and the two parsers that turn
 * text into a Layout. The catalogue tests fetch levels by number, counted from 1, and compare bulb
 * counts, sums, positions and the empty result for numbers out of range. The parser tests feed in
 * rows, or the same cells as one string, and check what is accepted and what is refused. The tests
 * share only the constant table, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <map>

#include "levels/LevelCatalogue.h"

namespace {

// Bulbs and Sum of every level, as the catalogue table gives them.
const int kBulbsAndSum[levels::kLevelCount][2] = {
    {7, 16},   {7, 17},   {11, 30},  {11, 34},  {15, 42},  {15, 42},  {19, 56},  {19, 53},  {23, 61},
    {23, 74},  {27, 77},  {27, 78},  {31, 87},  {31, 106}, {35, 111}, {35, 96},  {39, 114}, {39, 112},
    {39, 114}, {39, 126}, {39, 118}, {39, 119}, {39, 115}, {39, 114}, {39, 110}, {39, 119}, {39, 123},
    {39, 117}, {39, 111}, {39, 107}, {39, 118}, {39, 122}, {39, 116}, {39, 115}, {39, 115}, {39, 123},
    {39, 112}, {39, 113}, {39, 116}, {39, 113}, {39, 115}, {39, 124}, {39, 117}, {39, 121}, {39, 110},
    {39, 116}, {39, 111}, {39, 120}, {39, 115}, {39, 114}};

// Levels count from 1 and the table from 0, hence n - 1. The sum catches a changed number that
// leaves the bulb count as it was.
TEST(LevelCatalogue, EveryLevelMatchesItsBulbCountAndSum) {
    for (int n = 1; n <= levels::kLevelCount; ++n) {
        const levels::Layout& l = levels::layout(n);
        ASSERT_EQ(l.level, n);
        int sum = 0;
        for (const auto& b : l.bulbs) sum += b.required;
        EXPECT_EQ(static_cast<int>(l.bulbs.size()), kBulbsAndSum[n - 1][0]) << "level " << n;
        EXPECT_EQ(sum, kBulbsAndSum[n - 1][1]) << "level " << n;
    }
}

TEST(LevelCatalogue, RequiredCountsOverAllLevels) {
    std::map<int, int> byRequired;
    for (int n = 1; n <= levels::kLevelCount; ++n)
        for (const auto& b : levels::layout(n).bulbs) ++byRequired[b.required];
    // Comparing whole maps also rules out any other number, such as 0 or 8. The counts add up to
    // 1662, the same total as the bulb column of the table above.
    EXPECT_EQ(byRequired, (std::map<int, int>{{1, 97}, {2, 415}, {3, 704}, {4, 364}, {5, 63}, {6, 18}, {7, 1}}));
    // The single bulb that needs seven strands.
    const auto& l46 = levels::layout(46);
    int sevens = 0;
    for (const auto& b : l46.bulbs)
        if (b.required == 7) {
            ++sevens;
            EXPECT_EQ(b.row, 6);
            EXPECT_EQ(b.col, 2);
        }
    // The map above allows one seven in all levels, so finding it here proves that no other level
    // has one.
    EXPECT_EQ(sevens, 1);
}

TEST(LevelCatalogue, BulbsComeInReadingOrderAndBatteryIsSeparate) {
    const auto& l1 = levels::layout(1);
    EXPECT_EQ(l1.batteryRow, 7);
    EXPECT_EQ(l1.batteryCol, 3);
    // Stops the test before the loop below could index past the end of a shorter list.
    ASSERT_EQ(l1.bulbs.size(), 7u);
    // Each entry is row, column and required count, with positions counted from 1. The counts add
    // up to 16, the sum the table gives for level 1.
    const int expect[7][3] = {{1, 8, 1}, {1, 9, 2}, {2, 3, 3}, {2, 9, 2}, {3, 4, 2}, {4, 3, 3}, {7, 4, 3}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(l1.bulbs[i].row, expect[i][0]);
        EXPECT_EQ(l1.bulbs[i].col, expect[i][1]);
        EXPECT_EQ(l1.bulbs[i].required, expect[i][2]);
    }
    const auto& l50 = levels::layout(50);
    EXPECT_EQ(l50.batteryRow, 2);
    EXPECT_EQ(l50.batteryCol, 5);
}

TEST(LevelCatalogue, NumbersOutsideTheCatalogueHaveNoPieces) {
    for (int n : {0, -1, 51, 1000}) {
        EXPECT_FALSE(levels::isLevel(n));
        EXPECT_TRUE(levels::layout(n).bulbs.empty());
        // Real positions start at 1, so row 0 marks a layout without a battery.
        EXPECT_EQ(levels::layout(n).batteryRow, 0);
    }
}

TEST(LevelCatalogue, ParseRejectsMalformedLayouts) {
    levels::Layout out;
    // Each refused layout below is a copy of this good one with a single fault, so a refusal can
    // only come from that fault.
    std::vector<std::string> good(7, ".........");
    good[0] = "B1.......";
    EXPECT_TRUE(levels::parseLayout(good, out));
    auto noBattery = good;
    noBattery[0] = ".1.......";
    EXPECT_FALSE(levels::parseLayout(noBattery, out));
    auto twoBatteries = good;
    twoBatteries[1] = "B........";
    EXPECT_FALSE(levels::parseLayout(twoBatteries, out));
    auto shortRow = good;
    shortRow[2] = "....";
    EXPECT_FALSE(levels::parseLayout(shortRow, out));
    auto badChar = good;
    badChar[3] = "....x....";
    EXPECT_FALSE(levels::parseLayout(badChar, out));
    EXPECT_FALSE(levels::parseLayout({}, out));
}

TEST(LevelCatalogue, CellsInOneRunReadAsTheirSevenRows) {
    for (int n : {1, 17, 50}) {
        const levels::Layout& level = levels::layout(n);
        // The rows are joined without separators, so position i stands for row i / 9 and column i
        // % 9, both from 0.
        std::string cells;
        for (const std::string& row : level.rows()) cells += row;
        levels::Layout out;
        ASSERT_TRUE(levels::parseCells(cells.c_str(), out)) << "level " << n;
        EXPECT_EQ(out.rows(), level.rows()) << "level " << n;
        EXPECT_EQ(out.batteryRow, level.batteryRow) << "level " << n;
        EXPECT_EQ(out.batteryCol, level.batteryCol) << "level " << n;
        ASSERT_EQ(out.bulbs.size(), level.bulbs.size()) << "level " << n;
        for (size_t i = 0; i < out.bulbs.size(); ++i) {
            EXPECT_EQ(out.bulbs[i].row, level.bulbs[i].row) << "level " << n;
            EXPECT_EQ(out.bulbs[i].col, level.bulbs[i].col) << "level " << n;
            EXPECT_EQ(out.bulbs[i].required, level.bulbs[i].required) << "level " << n;
        }
    }
    // The length is right, 7 times 9, and the batteries sit in the first and last cells, so only a
    // count over the whole board can refuse it.
    std::string twoBatteries(63, '.');
    twoBatteries[0] = twoBatteries[62] = 'B';
    levels::Layout untouched;
    EXPECT_FALSE(levels::parseCells(twoBatteries.c_str(), untouched));
    // A refused parse must not leave half a board behind in the caller's layout.
    EXPECT_TRUE(untouched.rows().empty());
}

}  // namespace
