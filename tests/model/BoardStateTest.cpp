// The board value on its own: how a layout of any size links and crosses, what a move does to the
// state, and how light spreads frame by frame.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Board.h"
#include "model/BoardState.h"

namespace {

using model::Board;
using model::BoardState;
using model::Move;

// A layout from its rows ('.', 'B' or a digit), of whatever size the rows give.
levels::Layout layoutOf(const std::vector<std::string>& rows) {
    levels::Layout l;
    l.rowCount = static_cast<int>(rows.size());
    l.colCount = static_cast<int>(rows[0].size());
    for (int r = 0; r < l.rowCount; ++r)
        for (int c = 0; c < l.colCount; ++c) {
            const char ch = rows[r][c];
            if (ch == 'B') {
                l.batteryRow = r + 1;
                l.batteryCol = c + 1;
            } else if (ch != '.') {
                l.bulbs.push_back({r + 1, c + 1, ch - '0'});
            }
        }
    return l;
}

// A board of those rows and a fresh state of play on it.
struct Play {
    explicit Play(const std::vector<std::string>& rows) : board(Board::of(layoutOf(rows))), state(board) {}
    Board board;
    BoardState state;
};

int cableBetween(const Board& b, int r1, int c1, int r2, int c2) {
    for (size_t i = 0; i < b.links.size(); ++i) {
        const model::Node& x = b.nodes[b.links[i].a];
        const model::Node& y = b.nodes[b.links[i].b];
        if (x.row == r1 && x.col == c1 && y.row == r2 && y.col == c2) return static_cast<int>(i);
    }
    return -1;
}

TEST(BoardStateTest, BoardsOfEverySizeLinkTheirFarthestPiecesAndCrossEveryCablePassed) {
    struct Size {
        int rows, cols;
    };
    for (Size s : {Size{5, 5}, Size{11, 13}, Size{6, 12}, Size{11, 5}}) {
        // A row across the middle from edge to edge, crossed by a short column in every inner column.
        std::vector<std::string> rows(s.rows, std::string(s.cols, '.'));
        const int mid = s.rows / 2;
        rows[mid][0] = 'B';
        rows[mid][s.cols - 1] = '1';
        for (int c = 1; c < s.cols - 1; ++c) rows[mid - 1][c] = rows[mid + 1][c] = '1';
        const Board b = Board::of(layoutOf(rows));
        EXPECT_EQ(b.rows, s.rows);
        EXPECT_EQ(b.cols, s.cols);
        const int across = cableBetween(b, mid, 0, mid, s.cols - 1);
        ASSERT_GE(across, 0) << s.rows << "x" << s.cols;
        EXPECT_EQ(b.span(across), s.cols - 1);
        EXPECT_EQ(b.links[across].crosses.size(), static_cast<size_t>(s.cols - 2)) << s.rows << "x" << s.cols;
        for (int down : b.links[across].crosses) {
            EXPECT_TRUE(b.links[down].vertical);
            EXPECT_EQ(b.links[down].crosses, std::vector<int>{across});
        }
        // Every node's sides name the cables that end on it.
        for (size_t l = 0; l < b.links.size(); ++l) {
            const bool v = b.links[l].vertical;
            EXPECT_EQ(b.linkOn(b.links[l].a, v ? model::kDown : model::kRight), static_cast<int>(l));
            EXPECT_EQ(b.linkOn(b.links[l].b, v ? model::kTop : model::kLeft), static_cast<int>(l));
        }
    }
}

TEST(BoardStateTest, ATapIsAMoveAndARefusedTapIsNone) {
    // The battery's row crosses the column of the two 1s.
    Play play({".1...", "B...1", ".1...", ".....", "....."});
    BoardState& s = play.state;
    const int across = 1 + cableBetween(s.board(), 1, 0, 1, 4);
    const int down = 1 + cableBetween(s.board(), 0, 1, 2, 1);
    ASSERT_GT(across, 0);
    ASSERT_GT(down, 0);

    const std::optional<Move> first = s.tap(across);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, (Move{across, 0, 1, 0}));
    EXPECT_TRUE(s.apply(*first));
    EXPECT_EQ(s.strands[across - 1], 1);
    EXPECT_TRUE(s.refused(down));
    EXPECT_FALSE(s.tap(down));
    // A move that would lay the column across the laid row is refused too, and changes nothing.
    EXPECT_FALSE(s.apply({down, 0, 1, 0}));
    EXPECT_EQ(s.strands[down - 1], 0);
    // A move must start from the strands the cable has.
    EXPECT_FALSE(s.apply({across, 0, 2, 0}));
    EXPECT_FALSE(s.apply({0, 0, 1, 0}));
    EXPECT_FALSE(s.apply({across, 1, 3, 0}));
    // Taken back, the row frees the column.
    EXPECT_TRUE(s.apply(first->reversed()));
    EXPECT_EQ(*s.tap(down), (Move{down, 0, 1, 0}));
    // A mark rides on its move.
    EXPECT_TRUE(s.apply({down, 0, 0, 2}));
    EXPECT_EQ(s.marks[down - 1], 2);
}

TEST(BoardStateTest, LightSpreadsOneCableAFrameAndACutOffGroupStaysLit) {
    // The battery, then bulbs A (2), B (2) and C (1) in a row, one strand on each cable between them.
    Play play({".....", "B221.", ".....", ".....", "....."});
    BoardState& s = play.state;
    const Board& b = s.board();
    const int ba = cableBetween(b, 1, 0, 1, 1), ab = cableBetween(b, 1, 1, 1, 2), bc = cableBetween(b, 1, 2, 1, 3);
    ASSERT_EQ(b.links.size(), 3u);
    for (int cable : {ba, ab, bc}) ASSERT_TRUE(s.apply(*s.tap(cable + 1)));
    // Frame 1: the counts come in and the battery's cable takes power; then one bulb a frame.
    s.step();
    EXPECT_TRUE(s.powered[ba]);
    EXPECT_FALSE(s.powered[ab]);
    EXPECT_FALSE(s.lit[1]);
    for (int bulb = 1; bulb <= 3; ++bulb) {
        s.step();
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(s.lit[n] != 0, n <= bulb) << "frame " << bulb + 1 << " bulb " << n;
    }
    EXPECT_TRUE(s.solved());
    // A second strand from the battery over-fills A: A goes dark, B and C keep their light, their
    // counts unchanged and their cable between two satisfied ends, one of them lit.
    ASSERT_TRUE(s.apply(*s.tap(ba + 1)));
    for (int f = 0; f < 5; ++f) s.step();
    EXPECT_EQ(s.counts[1], 3);
    EXPECT_FALSE(s.lit[1]);
    EXPECT_FALSE(s.powered[ba]);
    EXPECT_FALSE(s.powered[ab]);
    EXPECT_TRUE(s.powered[bc]);
    EXPECT_TRUE(s.lit[2]);
    EXPECT_TRUE(s.lit[3]);
    EXPECT_FALSE(s.solved());
}

TEST(BoardStateTest, AnEmptyLayoutIsAnEmptyBoardThatIsNeverSolved) {
    const Board empty = Board::of(levels::Layout{});
    BoardState s(empty);
    EXPECT_EQ(s.cableCount(), 0);
    EXPECT_FALSE(s.tap(1));
    s.step();
    EXPECT_FALSE(s.solved());
}

}  // namespace
