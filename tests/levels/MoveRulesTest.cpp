// The rules of a move on their own: what the live board, the hint and the solver all follow.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "levels/MoveRules.h"

namespace {

using rules::End;

// The cycle is 0, 1, 2 and back to 0, so a cable is cleared by tapping it past its top count.
TEST(MoveRulesTest, ATapAddsAStrandAndAFullCableGoesBackToNone) {
    EXPECT_EQ(rules::nextStrands(0), 1);
    EXPECT_EQ(rules::nextStrands(1), 2);
    EXPECT_EQ(rules::nextStrands(2), 0);
    // Taps round the cycle: going down costs a trip through the top.
    for (int from = 0; from <= rules::kMaxStrands; ++from)
        for (int to = 0; to <= rules::kMaxStrands; ++to) {
            // Counts the taps by walking the cycle, to check tapsBetween against nextStrands
            // itself. From 2 to 1 the walk goes 2, 0, 1, which is two taps; equal counts need
            // none.
            int at = from, taps = 0;
            for (; at != to; ++taps) at = rules::nextStrands(at);
            EXPECT_EQ(rules::tapsBetween(from, to), taps) << from << " -> " << to;
        }
}

TEST(MoveRulesTest, ATapIsRefusedWhileACableItCrossesIsLaid) {
    // Indexed by cable: 1 and 3 are laid, 0 and 2 are bare.
    const std::array<int, 4> strands{0, 2, 0, 1};
    auto of = [&strands](int cable) { return cable < 0 ? 0 : strands[cable]; };  // -1: an empty slot
    EXPECT_FALSE(rules::tapRefused(std::vector<int>{}, of));
    EXPECT_FALSE(rules::tapRefused(std::vector<int>{0, -1, 2}, of));
    // One laid cable among those crossed is enough to refuse, though cable 0 is bare.
    EXPECT_TRUE(rules::tapRefused(std::vector<int>{0, 1}, of));
    // An empty slot reads as no strands and must not end the search: cable 3 after it still
    // refuses the tap.
    EXPECT_TRUE(rules::tapRefused(std::vector<int>{-1, 3}, of));
}

struct PowerCase {
    int strands;
    End a, b;
    bool powered;
};

class PowerTest : public ::testing::TestWithParam<PowerCase> {};

TEST_P(PowerTest, PowerFollowsTheCablesTwoEndsAlone) {
    const PowerCase& c = GetParam();
    EXPECT_EQ(rules::carriesPower(c.strands, c.a, c.b), c.powered);
    EXPECT_EQ(rules::carriesPower(c.strands, c.b, c.a), c.powered) << "the test is the same from either end";
}

// Flags left out of the braces keep their defaults, so each end differs from kNone only in what it
// names.
constexpr End kBattery{.battery = true};
constexpr End kSatisfied{.satisfied = true};
constexpr End kLitSatisfied{.lit = true, .satisfied = true};
constexpr End kLitShort{.lit = true};  // lit last frame, one strand short now
constexpr End kNone{};                 // a missing end

// Power needs a strand, a source at one end (a battery, or a bulb both lit and satisfied) and a
// satisfied other end. So two satisfied but unlit ends carry nothing, and kLitShort fails both as
// source and as receiver.
INSTANTIATE_TEST_SUITE_P(
    Ends, PowerTest,
    ::testing::Values(PowerCase{1, kBattery, kSatisfied, true}, PowerCase{2, kBattery, kSatisfied, true},
                      PowerCase{0, kBattery, kSatisfied, false}, PowerCase{1, kBattery, kLitShort, false},
                      PowerCase{1, kLitSatisfied, kSatisfied, true}, PowerCase{1, kSatisfied, kSatisfied, false},
                      PowerCase{1, kLitShort, kSatisfied, false}, PowerCase{0, kLitSatisfied, kSatisfied, false},
                      PowerCase{1, kBattery, kNone, false}, PowerCase{1, kLitSatisfied, kNone, false}));

}  // namespace
