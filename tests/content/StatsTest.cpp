// The records a player looks back on, through the real scenes: solves of generated puzzles keep
// their times and days, the home screen's statistics panel shows them (its chart bar for bar), the
// daily streak across midnight and a month's end, and Share's line on the clipboard. The panel in
// every shape of window is walked with the other screens (ScreenShapesTest).

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "circuit/HintGiver.h"
#include "content/Palette.h"
#include "platform/Engine.h"
#include "platform/MergePolicy.h"
#include "progress/PlayerStats.h"
#include "progress/ShareLine.h"
#include "solver/Solver.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/ScreenShapes.h"

namespace {

class StatsTest : public SceneTest {
protected:
    std::map<std::string, std::vector<int>>& lists = game.backend.memory.lists;

    const std::string& scene() const { return game.engine.activeSceneName(); }
    void home() {
        game.engine.loadSceneNow(content::kFirstScene);
        game.runFrames(1);
    }
    void press(const std::string& button) {
        ASSERT_TRUE(game.pressButton(button)) << button << " on " << scene();
        game.runSeconds(0.6);
    }
    // From the home screen: the endless panel, then one of its buttons.
    void playFromPanel(const std::string& button) {
        home();
        press("EndlessBtn");
        press(button);
        ASSERT_EQ(scene(), "GameScene");
    }
    // Lays the board's solution with `seconds` of game time between the first tap and the rest.
    void solveTaking(double seconds) {
        solver::Solver s(HintGiver::puzzleOf(board()));
        solver::Counts first;
        ASSERT_EQ(s.countSolutions(2, &first), 1);
        std::vector<int> taps = solver::tapList(first);
        for (size_t i = 0; i < taps.size(); ++i) {
            ASSERT_TRUE(tap(taps[i])) << "cable " << taps[i];
            game.runFrames(1);
            if (i == 0) game.runSeconds(seconds);
        }
        game.runSeconds(1.5);
        ASSERT_TRUE(popup("LevelCompletePopUp").isShown());
    }
    void openStats() {
        home();
        press("StatsBtn");
        ASSERT_TRUE(popup("StatsPanel").isShown());
    }
    // The chart's bars as they stand, left to right: their heights.
    std::vector<float> bars(const std::string& chart) {
        std::vector<float> out;
        for (eng::GameObject* b : game.engine.find(chart)->children())
            if (b->name == "StatsBar" && b->activeSelf()) out.push_back(b->getComponent<eng::UIRect>()->size.y);
        return out;
    }
    // Each bar stands for its stored time, oldest first: heights in the times' proportions.
    void expectBarsAre(const std::string& chart, const std::vector<int>& ms) {
        const std::vector<float> h = bars(chart);
        ASSERT_EQ(h.size(), ms.size()) << chart;
        const float slowest = static_cast<float>(*std::max_element(ms.begin(), ms.end()));
        for (size_t i = 0; i < h.size(); ++i)
            EXPECT_NEAR(h[i] / *std::max_element(h.begin(), h.end()), ms[i] / slowest, 1e-4f) << chart << " bar " << i;
    }
    // The size buttons: only the one whose figures are shown is bright.
    void expectSizeShown(const std::string& shown) {
        for (const char* b : {"StatsSmallBtn", "StatsStandardBtn", "StatsLargeBtn"})
            EXPECT_EQ(game.engine.find(b)->getComponent<eng::UIImage>()->color == palette::kAccent, b == shown) << b;
    }
};

TEST_F(StatsTest, SolvesKeepTheirTimesAndThePanelShowsThemBarForBar) {
    game.backend.date = 20270104;
    const std::vector<int> taken = {12, 30, 7};
    std::vector<int> shown;  // the whole seconds each complete popup said
    for (int seconds : taken) {
        playFromPanel("EasyBtn");
        solveTaking(seconds);
        const std::string line = text("SolveTimeLbl");  // "Time 0:12"
        shown.push_back(std::stoi(line.substr(5, 1)) * 60 + std::stoi(line.substr(7, 2)));
    }
    const std::vector<int> ms = lists.at("recent.easy");
    ASSERT_EQ(ms.size(), 3u);
    for (size_t i = 0; i < ms.size(); ++i) {
        EXPECT_EQ(ms[i] / 1000, shown[i]) << "solve " << i;
        EXPECT_GE(shown[i], taken[i]);
    }
    EXPECT_EQ(store.at("solvedEasy"), 3);

    openStats();
    EXPECT_EQ(text("StatsEasySolvedLbl"), "3 solved");
    EXPECT_EQ(text("StatsEasyBestLbl"), "best " + Timer::format(*std::min_element(shown.begin(), shown.end())));
    // The median of three is the middle one.
    std::vector<int> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(text("StatsEasyMedianLbl"), "median " + Timer::format(sorted[1] / 1000));
    EXPECT_EQ(text("StatsMediumSolvedLbl"), "0 solved");
    expectBarsAre("StatsEasyChart", ms);
    EXPECT_TRUE(bars("StatsMediumChart").empty());
    EXPECT_TRUE(game.engine.find("StatsMediumChart")->findChild("StatsMediumEmptyLbl")->activeSelf());
    EXPECT_FALSE(game.engine.find("StatsEasyChart")->findChild("StatsEasyEmptyLbl")->activeSelf());

    // Closed by its button and by Escape; it opens again afresh.
    press("StatsCloseBtn");
    EXPECT_FALSE(popup("StatsPanel").isShown());
    press("StatsBtn");
    ASSERT_TRUE(popup("StatsPanel").isShown());
    EXPECT_TRUE(game.key("Escape"));
    game.runSeconds(0.6);
    EXPECT_FALSE(popup("StatsPanel").isShown());
    EXPECT_EQ(scene(), "HomeScene");
}

// The difficulties' figures of each board size: the panel opens on the endless panel's size, and
// a size button shows that size's solves, each chart its stored times; the levels' and the daily's
// figures stay, and so does the endless panel's choice.
TEST_F(StatsTest, EachSizesButtonShowsThatSizesSolvesAndTimes) {
    lists["recent.easy"] = {9000, 11000};
    store["solvedEasy"] = 2;
    lists["recent.hard.9x11"] = {200000, 95000, 140000, 61000};
    store["solvedHard.9x11"] = 4;
    home();
    press("EndlessBtn");
    press("SmallBtn");
    playFromPanel("EasyBtn");
    solveTaking(4);
    const std::string time = text("SolveTimeLbl").substr(5);
    const std::vector<int> small = lists.at("recent.easy.5x7");
    ASSERT_EQ(small.size(), 1u);

    openStats();
    const std::string daily = text("StatsStreakLbl"), levels = text("StatsLevelsLbl");
    expectSizeShown("StatsSmallBtn");
    EXPECT_EQ(text("StatsEasySolvedLbl"), "1 solved");
    EXPECT_EQ(text("StatsEasyBestLbl"), "best " + time);
    expectBarsAre("StatsEasyChart", small);
    EXPECT_TRUE(bars("StatsHardChart").empty());

    struct Case {
        const char* button;
        const char* easySolved;
        const char* hardSolved;
        const char* hardMedian;
        std::vector<int> easy, hard;
    };
    const Case kCases[] = {
        {"StatsLargeBtn", "0 solved", "4 solved", "median 1:57", {}, lists.at("recent.hard.9x11")},
        {"StatsStandardBtn", "2 solved", "0 solved", "median -", lists.at("recent.easy"), {}},
        {"StatsSmallBtn", "1 solved", "0 solved", "median -", small, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.button);
        press(c.button);
        expectSizeShown(c.button);
        EXPECT_EQ(text("StatsEasySolvedLbl"), c.easySolved);
        EXPECT_EQ(text("StatsHardSolvedLbl"), c.hardSolved);
        EXPECT_EQ(text("StatsHardMedianLbl"), c.hardMedian);
        if (c.easy.empty()) EXPECT_TRUE(bars("StatsEasyChart").empty());
        else expectBarsAre("StatsEasyChart", c.easy);
        if (c.hard.empty()) EXPECT_TRUE(bars("StatsHardChart").empty());
        else expectBarsAre("StatsHardChart", c.hard);
        EXPECT_EQ(text("StatsStreakLbl"), daily);
        EXPECT_EQ(text("StatsLevelsLbl"), levels);
    }
    // Shown on Large, closed, opened again: on the endless panel's Small, which Large left alone.
    press("StatsLargeBtn");
    press("StatsCloseBtn");
    press("StatsBtn");
    expectSizeShown("StatsSmallBtn");
    EXPECT_EQ(lists.at("endlessSize"), (std::vector<int>{5, 7}));
}

// Whatever the store holds, each chart shows its difficulty's newest 30 times, oldest on the left:
// every bar stands on the chart's floor, inside it, as tall as its time against the slowest shown.
TEST_F(StatsTest, EachChartsBarsAreItsNewestStoredTimesOldestOnTheLeft) {
    struct Case {
        const char* grade;
        const char* chart;
        int stored;
    };
    const Case kCases[] = {
        {"easy", "StatsEasyChart", 1}, {"medium", "StatsMediumChart", 30}, {"hard", "StatsHardChart", 35}};
    for (const Case& c : kCases) {
        std::vector<int> times;
        for (int i = 0; i < c.stored; ++i) times.push_back(20000 + (i * 7919) % 50 * 1000);
        lists[std::string("recent.") + c.grade] = times;
    }
    openStats();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.grade);
        const std::vector<int>& all = lists.at(std::string("recent.") + c.grade);
        const std::vector<int> shown(all.end() - std::min<size_t>(all.size(), PlayerStats::kRecentKept), all.end());
        const eng::GameObject* chart = game.engine.find(c.chart);
        const auto* box = chart->getComponent<eng::UIRect>();
        struct Bar {
            float x, bottom, top;
        };
        std::vector<Bar> seen;
        for (const eng::GameObject* b : chart->children())
            if (b->name == "StatsBar" && b->activeSelf()) {
                const float h = b->getComponent<eng::UIRect>()->size.y, y = b->transform.localPosition.y;
                seen.push_back({b->transform.localPosition.x, y - h / 2, y + h / 2});
            }
        ASSERT_EQ(seen.size(), shown.size());
        std::sort(seen.begin(), seen.end(), [](const Bar& a, const Bar& b) { return a.x < b.x; });
        const float slowest = static_cast<float>(*std::max_element(shown.begin(), shown.end()));
        float tallest = 0;
        for (const Bar& b : seen) tallest = std::max(tallest, b.top - b.bottom);
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_NEAR(seen[i].bottom, seen[0].bottom, 1e-4f) << "bar " << i << " on the floor";
            EXPECT_GE(seen[i].bottom, -box->size.y / 2);
            EXPECT_LE(seen[i].top, box->size.y / 2);
            EXPECT_NEAR((seen[i].top - seen[i].bottom) / tallest, shown[i] / slowest, 1e-4f) << "bar " << i;
        }
    }
}

TEST_F(StatsTest, TheNewestThirtyTimesAreKeptAndRelaxedPlayKeepsItsOwn) {
    std::vector<int> many;
    for (int i = 0; i < 35; ++i) many.push_back(10000 + i);
    lists["recent.hard"] = many;
    store["relaxedMode"] = 1;
    playFromPanel("HardBtn");
    solveTaking(2);
    EXPECT_EQ(lists.at("recent.hard"), many) << "a relaxed solve leaves the timed times alone";
    ASSERT_EQ(lists.at("relaxedRecent.hard").size(), 1u);
    store["relaxedMode"] = 0;
    playFromPanel("HardBtn");
    solveTaking(2);
    const std::vector<int>& kept = lists.at("recent.hard");
    ASSERT_EQ(kept.size(), PlayerStats::kRecentKept);
    EXPECT_EQ(kept.front(), many[35 - 29]);
    EXPECT_EQ(kept[28], many.back());
}

// The day the game believes it is moves over midnight and a month's end between solves of the
// daily puzzle.
TEST_F(StatsTest, TheDailyStreakAndItsDaysAcrossMidnightAndMonthEnds) {
    struct Day {
        int date;
        bool solve;
        int streak, longest;
        std::vector<int> days;  // what the store keeps after it
    };
    const Day kDays[] = {
        {20270130, true, 1, 1, {20270130}},
        {20270131, true, 2, 2, {20270130, 20270131}},
        {20270201, true, 3, 3, {20270130, 20270131, 20270201}},  // over the month's end
        {20270201, true, 3, 3, {20270130, 20270131, 20270201}},  // the same day again counts once
        {20270203, false, 0, 3, {20270130, 20270131, 20270201}},  // a day missed
        {20270203, true, 1, 3, {20270130, 20270131, 20270201, 20270203}},
        {20270301, true, 1, 3, {20270201, 20270203, 20270301}},  // January is two months back now
    };
    for (const Day& d : kDays) {
        SCOPED_TRACE(d.date);
        game.backend.date = d.date;
        if (d.solve) {
            playFromPanel("TodayBtn");
            solveTaking(1);
        }
        EXPECT_EQ(lists["dailyDays"], d.days);
        openStats();
        EXPECT_EQ(text("StatsStreakLbl"), "Streak " + std::to_string(d.streak));
        EXPECT_EQ(text("StatsLongestLbl"), "Longest " + std::to_string(d.longest));
    }
    // The calendar marks the month's solved days: March's first, filled; the second, not. Today
    // (the first) stands apart by its shape, a rounded square among discs, so it reads without colour.
    EXPECT_EQ(text("StatsMonthLbl"), "March 2027");
    int filled = 0, days = 0;
    for (eng::GameObject* day : game.engine.find("StatsCalendar")->children())
        if (auto* disc = day->getComponent<eng::UIImage>(); disc && day->activeSelf()) {
            ++days;
            const bool today = day->child(0)->getComponent<eng::UIText>()->text == "1";
            EXPECT_EQ(disc->cornerRadius < 0.5f, today) << day->child(0)->getComponent<eng::UIText>()->text;
            if (disc->color.a == 0) continue;
            ++filled;
            EXPECT_TRUE(today);
        }
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(days, 31);
}

TEST_F(StatsTest, TheShareLineNamesTheGameThePuzzleTheTimeTheHintsAndTheCode) {
    struct Case {
        const char* code;
        bool relaxed;
        int seconds, hints;
        const char* line;
    };
    const Case kCases[] = {
        {"daily-2027-01-04", false, 133, 0, "Glowgrid · Daily · Mon 4 Jan 2027 · 2:13 · no hints · daily-2027-01-04"},
        {"hard-42", false, 59, 1, "Glowgrid · Hard · 42 · 0:59 · 1 hint · hard-42"},
        {"EASY-007", true, 600, 3, "Glowgrid · Easy · 7 · relaxed · 3 hints · easy-7"},
        {"medium-4294967295", false, 360, 0, "Glowgrid · Medium · 4294967295 · 6:00 · no hints · medium-4294967295"},
        {"level-3", false, 10, 0, ""},
    };
    for (const Case& c : kCases) EXPECT_EQ(ShareLine::of(c.code, c.relaxed, c.seconds, c.hints), c.line) << c.code;
}

TEST_F(StatsTest, ShareOnTheCompletePopupPutsTheLineOnTheClipboardAndSaysCopied) {
    game.backend.date = 20270104;
    playFromPanel("TodayBtn");
    solveTaking(3);
    EXPECT_FALSE(game.backend.clipboard.has_value());
    EXPECT_EQ(text("CopiedLbl"), "");
    press("ShareBtn");
    ASSERT_TRUE(game.backend.clipboard.has_value());
    const std::string time = text("SolveTimeLbl").substr(5);
    EXPECT_EQ(*game.backend.clipboard, "Glowgrid · Daily · Mon 4 Jan 2027 · " + time + " · no hints · daily-2027-01-04");
    EXPECT_EQ(text("CopiedLbl"), "Copied");
    game.runSeconds(ShareLine::kCopiedSeconds);
    EXPECT_EQ(text("CopiedLbl"), "");
    EXPECT_TRUE(popup("LevelCompletePopUp").isShown());

    // A built-in level's popup has no Share.
    openLevel(2);
    EXPECT_EQ(game.engine.find("ShareBtn"), nullptr);
    EXPECT_EQ(game.engine.find("CopiedLbl"), nullptr);
}

// The complete popup's Share row on every shape of window: inside the card, clear of the other
// buttons and of "Copied" beside it.
TEST_F(StatsTest, TheShareRowStandsInsideTheCompletePopupOnEveryShape) {
    auto boxOf = [](const eng::GameObject* o) {
        auto* r = o->getComponent<eng::UIRect>();
        eng::Vec2 c = r->canvasCentre(), s = o->transform.lossyScale();
        float hw = std::abs(r->size.x * s.x) / 2, hh = std::abs(r->size.y * s.y) / 2;
        return std::array<float, 4>{c.x - hw, c.y - hh, c.x + hw, c.y + hh};
    };
    auto inside = [](const std::array<float, 4>& a, const std::array<float, 4>& b) {
        return a[0] >= b[0] - 1e-3f && a[1] >= b[1] - 1e-3f && a[2] <= b[2] + 1e-3f && a[3] <= b[3] + 1e-3f;
    };
    auto apart = [](const std::array<float, 4>& a, const std::array<float, 4>& b) {
        return a[2] <= b[0] + 1e-3f || b[2] <= a[0] + 1e-3f || a[3] <= b[1] + 1e-3f || b[3] <= a[1] + 1e-3f;
    };
    playFromPanel("EasyBtn");
    solveTaking(1);
    press("ShareBtn");
    ASSERT_EQ(text("CopiedLbl"), "Copied");
    for (const shapes::ScreenShape& shape : shapes::kScreenShapes) {
        SCOPED_TRACE(shape.what);
        game.backend.screenAspect = shape.aspect();
        game.runFrames(1);
        const auto card = boxOf(game.engine.find("LevelCompletePopUp"));
        const char* kRow[] = {"NextBtn", "ShareBtn", "CopiedLbl", "CompleteRestartBtn", "CompleteLevelsBtn", "SolveBestLbl"};
        for (size_t i = 0; i < std::size(kRow); ++i) {
            EXPECT_TRUE(inside(boxOf(game.engine.find(kRow[i])), card)) << kRow[i];
            for (size_t j = i + 1; j < std::size(kRow); ++j) {
                EXPECT_TRUE(apart(boxOf(game.engine.find(kRow[i])), boxOf(game.engine.find(kRow[j]))))
                    << kRow[i] << " and " << kRow[j];
            }
        }
    }
}

// Two windows on one store: each adds its solves, neither loses the other's.
TEST_F(StatsTest, TwoWindowsHistoriesMergeAsTheUnionNewestKept) {
    using eng::MergePolicy;
    struct Case {
        const char* key;
        std::vector<int> mine, theirs, merged;
    };
    std::vector<int> thirty;
    for (int i = 1; i <= 30; ++i) thirty.push_back(i * 1000);
    std::vector<int> afterMine(thirty.begin() + 1, thirty.end()), afterTheirs = afterMine, both = afterMine;
    afterMine.push_back(77777);
    afterTheirs.push_back(88888);
    both.erase(both.begin());
    both.push_back(88888);
    both.push_back(77777);
    const Case kCases[] = {
        {"recent.easy", {1000, 2000, 3000}, {1000, 2000, 4000}, {1000, 2000, 4000, 3000}},
        {"recent.hard", afterMine, afterTheirs, both},
        {"relaxedRecent.medium", {5}, {}, {5}},
        {"dailyDays", {20270101, 20270103}, {20270102, 20270101}, {20270101, 20270102, 20270103}},
    };
    for (const Case& c : kCases) EXPECT_EQ(MergePolicy::merge(c.key, c.mine, c.theirs), c.merged) << c.key;
    EXPECT_EQ(MergePolicy::of("dailyLongest"), MergePolicy::Keep::Higher);
    EXPECT_EQ(MergePolicy::merge("dailyLongest", 4, 9), 9);
}

}  // namespace
