// Marks for cables left empty, through the real scene: a held press, a right click or X marks an
// empty cable; a tap clears the mark and lays a strand; marks are undone, redone and kept.

#include "board/LevelGenerator.h"
#include "platform/Engine.h"
#include "solver/Solver.h"
#include "state/ProgramStart.h"
#include "tests/support/SceneFixture.h"

namespace {

class MarksTest : public SceneTest {
protected:
    void open(int level) {
        openLevel(level);
        game.runFrames(1);
        if (level == 1) dismissHelp();
    }
    bool hold(int no, double seconds = eng::Engine::kHoldSeconds) {
        const bool reached = drive.hold(cable(no).gameObject(), seconds);
        game.runFrames(1);
        return reached;
    }
    std::vector<int> marked() const {
        std::vector<int> out;
        for (eng::GameObject* c : board().cableList)
            if (c->getComponent<Cable>()->isMarked()) out.push_back(c->getComponent<Cable>()->no);
        return out;
    }
};

TEST_F(MarksTest, AHeldPressMarksAnEmptyCableAndATapClearsIt) {
    open(2);
    ASSERT_TRUE(hold(3));
    EXPECT_EQ(marked(), std::vector<int>{3});
    EXPECT_EQ(cable(3).cableSize, 0);
    EXPECT_FALSE(Timer::isTimerStarted) << "a mark is a note, not a tap";
    // A shorter press is a tap, as everywhere.
    ASSERT_TRUE(hold(4, 0.3));
    EXPECT_EQ(cable(4).cableSize, 1);
    EXPECT_EQ(marked(), std::vector<int>{3});
    // Held on a laid cable: no mark, and the release is an ordinary tap.
    ASSERT_TRUE(hold(4));
    EXPECT_EQ(cable(4).cableSize, 2);
    EXPECT_EQ(marked(), std::vector<int>{3});
    // A tap on the marked cable takes the mark off and lays one strand; held again, it is marked again.
    ASSERT_TRUE(tap(3));
    game.runFrames(1);
    EXPECT_EQ(cable(3).cableSize, 1);
    EXPECT_TRUE(marked().empty());
    taps({3, 3});
    ASSERT_TRUE(hold(3));
    ASSERT_TRUE(hold(3));
    EXPECT_TRUE(marked().empty()) << "a second hold takes the mark off";

    // A right click marks at once; the keyboard's X marks the cable under the ring.
    const std::optional<eng::Vec2> at = game.engine.tapPoint(cable(5).gameObject());
    ASSERT_TRUE(at);
    EXPECT_TRUE(game.engine.secondaryPress(*at));
    game.runFrames(1);
    EXPECT_EQ(marked(), std::vector<int>{5});
    game.key("Right");  // the first key shows the ring
    ASSERT_TRUE(game.key("X"));
    game.runFrames(1);
    EXPECT_EQ(marked().size(), 2u) << "the cable under the ring";
}

TEST_F(MarksTest, MarksAreUndoneRedoneAndIgnoredByTheRules) {
    open(1);
    ASSERT_TRUE(hold(2));
    ASSERT_TRUE(tap(2));
    game.runFrames(1);
    EXPECT_TRUE(marked().empty());
    ASSERT_TRUE(game.pressButton("UndoBtn"));
    game.runFrames(1);
    EXPECT_EQ(cable(2).cableSize, 0);
    EXPECT_EQ(marked(), std::vector<int>{2}) << "taking the tap back puts the mark back";
    ASSERT_TRUE(game.pressButton("UndoBtn"));
    game.runFrames(1);
    EXPECT_TRUE(marked().empty());
    ASSERT_TRUE(game.pressButton("RedoBtn"));
    game.runFrames(1);
    EXPECT_EQ(marked(), std::vector<int>{2});

    // Every empty cable of the solution marked, the level still completes on its taps.
    const solver::Counts solution = *solver::solve(board().boardValue());
    for (size_t l = 0; l < solution.size(); ++l)
        if (solution[l] == 0 && !cable(static_cast<int>(l) + 1).isMarked()) hold(static_cast<int>(l) + 1);
    for (int no : solver::tapList(solution)) {
        tap(no);
        game.runFrames(1);
    }
    game.runSeconds(1);
    EXPECT_TRUE(popup("LevelCompletePopUp").isShown());
}

TEST_F(MarksTest, MarksAreKeptWithTheUnfinishedBoard) {
    open(2);
    taps({1});
    hold(3);
    hold(5);
    game.engine.close();
    EXPECT_TRUE(store.count("board.level-2.marks")) << "the marks are kept beside the strands";
    state::resetAtProgramStart();
    open(2);
    ASSERT_TRUE(game.pressButton("ContinueBtn"));
    game.runFrames(30);
    EXPECT_EQ(cable(1).cableSize, 1);
    EXPECT_EQ(marked(), (std::vector<int>{3, 5}));

    // A board without marks keeps no marks.
    tap(3);
    tap(5);
    game.runFrames(1);
    game.engine.close();
    EXPECT_FALSE(store.count("board.level-2.marks"));
    // A mark on a laid cable is no save of ours: the board is dropped.
    store["board.level-2.marks"] = 1;
    state::resetAtProgramStart();
    open(2);
    EXPECT_FALSE(popup("ResumePopUp").isShown());
}

}  // namespace
