// The home screen's statistics panel: the levels solved and their best times, each difficulty's
// solves with a chart of its last solve times, and the daily puzzle's streaks with a calendar of
// the month; the difficulties' figures are of one board size at a time, the endless panel's to begin
// with, and the row of sizes above them shows another's. Drawn with the game's own shapes: bars and
// discs, told apart by size and fill, so the charts read in greyscale and in high contrast alike.
// Filled from the store each time it opens.

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "content/Palette.h"
#include "content/Scenes.h"
#include "content/Widgets.h"
#include "endless/EndlessPlay.h"
#include "generator/Difficulty.h"
#include "platform/Ui.h"
#include "platform/Expected.h"
#include "progress/PlayerStats.h"
#include "shell/GeneralFunctions.h"
#include "state/GameManager.h"
#include "state/PlayerSettings.h"
#include "state/Timer.h"

namespace content {

namespace {

using generator::CalendarDate;
constexpr int kGrades = generator::kDifficultyCount;
constexpr int kBars = static_cast<int>(PlayerStats::kRecentKept);
constexpr int kCalendarCells = 42;  // six weeks: any month, Monday first
constexpr int kSizes = static_cast<int>(std::size(EndlessPlay::kSizes));

// The chart: a dark box with a bar per solve, the newest at the right, the tallest the slowest.
constexpr eng::Vec2 kChartSize{2.9f, 1.1f};
constexpr float kChartMargin = 0.1f;
constexpr float kBarWidth = 0.062f;
// The calendar: the month's name, the weekdays' letters, then a disc per day.
constexpr eng::Vec2 kCalendarSize{3.7f, 3.6f};
constexpr float kDayStep = 0.5f;
constexpr float kWeekStep = 0.44f;
constexpr float kDayDisc = 0.4f;
constexpr float kTodayCorner = 0.22f;

constexpr float kGradeX[kGrades] = {-3.15f, 0, 3.15f};
constexpr const char* kGradeNames[kGrades] = {"Easy", "Medium", "Hard"};
constexpr const char* kMonths[] = {"January ", "February ", "March ",     "April ",   "May ",      "June ",
                                   "July ",    "August ",   "September ", "October ", "November ", "December "};

// A button's click, as every press of the panel makes it.
void click() {
    if (auto* gf = eng::findExpected<GeneralFunctions>("GeneralFunctions")) gf->playBtnPressSound();
}

// A label's words, appended in place; its box follows them, as the authored labels' boxes do.
void say(eng::UIText* label, const char* head, const std::string& rest = {}, const char* tail = "") {
    label->text.assign(head).append(rest).append(tail);
    if (auto* r = label->gameObject()->getComponent<eng::UIRect>()) r->size.x = label->size * label->text.size() * 0.6f;
}

// Hours as well, for the sum of fifty best times.
std::string longTime(int64_t seconds) {
    if (seconds < 3600) return Timer::format(static_cast<int32_t>(seconds));
    std::string out = std::to_string(seconds / 3600);
    const std::string rest = Timer::format(static_cast<int32_t>(seconds % 3600));
    out.append(rest.size() < 5 ? ":0" : ":").append(rest);
    return out;
}

class StatsLook : public eng::Behaviour<StatsLook> {
public:
    eng::UIText* levelsLine = nullptr;
    eng::UIText* levelsTimeLine = nullptr;
    std::array<eng::UIText*, kGrades> solvedLines{}, bestLines{}, medianLines{}, emptyNotes{};
    std::array<eng::UIImage*, kGrades * kBars> bars{};
    eng::UIText* streakLine = nullptr;
    eng::UIText* longestLine = nullptr;
    eng::UIText* monthLine = nullptr;
    std::array<eng::UIImage*, kCalendarCells> discs{};
    std::array<eng::UIText*, kCalendarCells> dayNumbers{};
    std::array<eng::UIImage*, kSizes> sizeFaces{};
    std::array<eng::UIText*, kSizes> sizeLabels{};

    void open() {
        fill();
        if (auto* p = gameObject()->getComponent<eng::PopupSlide>(); p && !p->isShown()) p->toggle();
    }

    // The figures as the store holds them now: another window may have added to them.
    void fill() {
        const bool relaxed = !GameManager::isTimeTrialMode;
        size_ = EndlessPlay::chosenSize();
        stats_ = PlayerStats::read(relaxed);
        // Relaxed play says so on the second line, which is as long either way.
        say(levelsLine, "Levels: ", std::to_string(stats_.levelsSolved), " of 50 solved");
        if (stats_.levelsSolved)
            say(levelsTimeLine, relaxed ? "relaxed, best " : "best times ", longTime(stats_.levelsBestTotalSeconds),
                " in all");
        else say(levelsTimeLine, relaxed ? "relaxed, no best times yet" : "no best times yet");
        fillGrades();
        say(streakLine, "Streak ", std::to_string(stats_.streak));
        say(longestLine, "Longest ", std::to_string(stats_.longest));
        layCalendar();
    }

    // A size button's press: the difficulties' figures of boards of that size. The endless panel's
    // choice stays as it is.
    [[gnu::noinline]] void showSize(int i) {
        click();
        size_ = EndlessPlay::kSizes[i];
        fillGrades();
    }

    // High contrast as it is set when the panel opens: nothing under the panel's backdrop changes it.
    void colour() {
        const bool contrast = PlayerSettings::isOnThisFrame(PlayerSettings::Switch::HighContrast);
        for (eng::UIImage* b : bars)
            if (b) b->color = contrast ? palette::kContrastLit : palette::kAccent;
        for (int i = 0; i < kCalendarCells; ++i) {
            if (!discs[i] || !dayNumbers[i]) continue;
            const bool solved = solved_[i];
            discs[i]->color = solved ? (contrast ? palette::kContrastLit : palette::kAccent) : palette::kUnseen;
            // Today is a rounded square among discs, filled once solved: its shape tells it without colour.
            discs[i]->cornerRadius = today_ == i ? kTodayCorner : 0.5f;
            discs[i]->outline =
                today_ == i && !solved ? (contrast ? palette::kContrastLit : palette::kText) : palette::kUnseen;
            dayNumbers[i]->color = solved ? (contrast ? palette::kBlack : palette::kInk)
                                          : (contrast ? palette::kText : palette::kTextDim);
        }
    }

    void visitRefs(eng::RefVisitor& v) override {
        v(levelsLine);
        v(levelsTimeLine);
        v(solvedLines);
        v(bestLines);
        v(medianLines);
        v(emptyNotes);
        v(bars);
        v(streakLine);
        v(longestLine);
        v(monthLine);
        v(discs);
        v(dayNumbers);
        v(sizeFaces);
        v(sizeLabels);
    }

private:
    void fillGrades() {
        const bool relaxed = !GameManager::isTimeTrialMode;
        const auto grades = size_.isStandard() ? stats_.grades : PlayerStats::readGrades(relaxed, size_);
        for (int g = 0; g < kGrades; ++g) {
            const PlayerStats::Grade& grade = grades[g];
            say(solvedLines[g], "", std::to_string(grade.solved), " solved");
            say(bestLines[g], grade.bestSeconds ? "best " : "best -",
                grade.bestSeconds ? Timer::format(*grade.bestSeconds) : std::string());
            say(medianLines[g], grade.medianSeconds ? "median " : "median -",
                grade.medianSeconds ? Timer::format(static_cast<int32_t>(*grade.medianSeconds)) : std::string());
            emptyNotes[g]->gameObject()->setActive(grade.recentMs.empty());
            layBars(g, grade.recentMs);
        }
        // The size shown is bright, as the endless panel shows its choice.
        for (int i = 0; i < kSizes; ++i) {
            const bool shown = EndlessPlay::kSizes[i] == size_;
            sizeFaces[i]->color = shown ? palette::kAccent : palette::kSecondaryFace;
            sizeLabels[i]->color = shown ? palette::kInk : palette::kAccent;
        }
    }

    // Bar heights in proportion to the slowest of the solves shown: each bar is its stored time.
    void layBars(int g, const std::vector<int>& ms) {
        const int slowest = std::max(1, ms.empty() ? 1 : *std::max_element(ms.begin(), ms.end()));
        const float tallest = kChartSize.y - 2 * kChartMargin;
        const size_t first = ms.size() > static_cast<size_t>(kBars) ? ms.size() - kBars : 0;
        for (int i = 0; i < kBars; ++i) {
            eng::UIImage* bar = bars[g * kBars + i];
            const size_t at = first + i;
            bar->gameObject()->setActive(at < ms.size());
            if (at >= ms.size()) continue;
            // The shortest still shows: a solve is never a bar of nothing.
            const float h = std::max(0.06f, tallest * static_cast<float>(ms[at]) / static_cast<float>(slowest));
            bar->gameObject()->getComponent<eng::UIRect>()->size.y = h;
            bar->gameObject()->transform.localPosition.y = -kChartSize.y / 2 + kChartMargin + h / 2;
        }
    }

    void layCalendar() {
        const CalendarDate first{stats_.today.year, stats_.today.month, 1};
        const int lead = first.weekday();
        const int days = CalendarDate::daysInMonth(first.year, first.month);
        say(monthLine, kMonths[first.month - 1], std::to_string(first.year));
        today_ = -1;
        for (int i = 0; i < kCalendarCells; ++i) {
            const int day = i - lead + 1;
            const bool inMonth = day >= 1 && day <= days;
            solved_[i] = inMonth && stats_.solvedOn({first.year, first.month, day});
            if (inMonth && day == stats_.today.day) today_ = i;
            discs[i]->gameObject()->setActive(inMonth);
            if (inMonth) dayNumbers[i]->text = std::to_string(day);
        }
        colour();
    }

    PlayerStats stats_;
    levels::BoardSize size_;
    std::array<bool, kCalendarCells> solved_{};
    int today_ = -1;
};

// Each difficulty's pieces by name: its word, solves, best, median, chart and the chart's note.
constexpr const char* kGradePieces[kGrades][6] = {
    {"StatsEasyLbl", "StatsEasySolvedLbl", "StatsEasyBestLbl", "StatsEasyMedianLbl", "StatsEasyChart",
     "StatsEasyEmptyLbl"},
    {"StatsMediumLbl", "StatsMediumSolvedLbl", "StatsMediumBestLbl", "StatsMediumMedianLbl", "StatsMediumChart",
     "StatsMediumEmptyLbl"},
    {"StatsHardLbl", "StatsHardSolvedLbl", "StatsHardBestLbl", "StatsHardMedianLbl", "StatsHardChart",
     "StatsHardEmptyLbl"},
};

void gradeColumn(eng::Engine& e, eng::GameObject* p, StatsLook* look, int g) {
    const float x = kGradeX[g];
    const char* const* name = kGradePieces[g];
    label(e, name[0], p, {x, 1.51f}, kGradeNames[g], 0.38f, palette::kAccent, true);
    look->solvedLines[g] = label(e, name[1], p, {x, 1.12f}, "0 solved", 0.3f, palette::kText);
    look->bestLines[g] = label(e, name[2], p, {x, 0.8f}, "best -", 0.3f, palette::kTextDim);
    look->medianLines[g] = label(e, name[3], p, {x, 0.48f}, "median -", 0.3f, palette::kTextDim);
    auto* box = image(e, name[4], p, {x, -0.25f}, kChartSize, "#round", palette::kBackground);
    box->cornerRadius = 0.1f;
    box->outline = palette::kCardEdge;
    eng::GameObject* chart = box->gameObject();
    const float slot = (kChartSize.x - 2 * kChartMargin) / kBars;
    for (int i = 0; i < kBars; ++i) {
        const float bx = -kChartSize.x / 2 + kChartMargin + slot * (i + 0.5f);
        look->bars[g * kBars + i] = image(e, "StatsBar", chart, {bx, 0}, {kBarWidth, 0.1f}, "#rect", palette::kAccent);
        look->bars[g * kBars + i]->gameObject()->setActive(false);
    }
    look->emptyNotes[g] = label(e, name[5], chart, {0, 0}, "no solves yet", 0.3f, palette::kTextDim);
}

void calendar(eng::Engine& e, eng::GameObject* p, StatsLook* look) {
    eng::GameObject* cal = uiObject(e, "StatsCalendar", p, {2.2f, -2.65f}, kCalendarSize);
    look->monthLine = label(e, "StatsMonthLbl", cal, {0, 1.55f}, "September 2027", 0.32f, palette::kText, true);
    static constexpr const char* kWeekdays[] = {"M", "T", "W", "T", "F", "S", "S"};
    const float left = -3 * kDayStep;
    for (int c = 0; c < 7; ++c)
        label(e, "StatsWeekdayLbl", cal, {left + c * kDayStep, 1.1f}, kWeekdays[c], 0.3f, palette::kTextDim, true);
    for (int i = 0; i < kCalendarCells; ++i) {
        const eng::Vec2 at{left + (i % 7) * kDayStep, 0.65f - (i / 7) * kWeekStep};
        auto* disc = image(e, "StatsDay", cal, at, {kDayDisc, kDayDisc}, "#round", palette::kUnseen);
        disc->cornerRadius = 0.5f;
        disc->stroke = 0.05f;
        look->discs[i] = disc;
        look->dayNumbers[i] = label(e, "StatsDayLbl", disc->gameObject(), {0, -0.01f}, "31", 0.3f, palette::kTextDim);
    }
}

// Hidden above the screen, as every popup waits, until it opens.
eng::GameObject* statsPanel(eng::Engine& e) {
    eng::GameObject* p = popup(e, "StatsPanel", {9.6f, 9.4f}, "Statistics");
    auto* look = p->addComponent<StatsLook>();
    look->levelsLine = label(e, "StatsLevelsLbl", p, {0, 3.45f}, "Levels: 50 of 50 solved", 0.36f, palette::kText);
    look->levelsTimeLine =
        label(e, "StatsLevelsTimeLbl", p, {0, 3.07f}, "best times 0:00 in all", 0.3f, palette::kTextDim);
    // The board sizes whose figures the difficulties show, as the endless panel offers them.
    static constexpr const char* kSizeButtons[kSizes][2] = {
        {"StatsSmallBtn", "Small"}, {"StatsStandardBtn", "Standard"}, {"StatsLargeBtn", "Large"}};
    for (int i = 0; i < kSizes; ++i) {
        eng::GameObject* b = button(e, kSizeButtons[i][0], p, {(i - 1) * 1.95f, 2.31f}, {1.8f, 0.65f},
                                    ButtonStyle::Secondary, kSizeButtons[i][1],
                                    eng::Callback<void()>([look, i] { look->showSize(i); }));
        look->sizeFaces[i] = b->getComponent<eng::UIImage>();
        look->sizeLabels[i] = b->findChild(childName(kSizeButtons[i][0], " label"))->getComponent<eng::UIText>();
    }
    for (int g = 0; g < kGrades; ++g) gradeColumn(e, p, look, g);
    label(e, "StatsDailyLbl", p, {-2.55f, -1.2f}, "Daily puzzle", 0.38f, palette::kAccent, true);
    look->streakLine = label(e, "StatsStreakLbl", p, {-2.55f, -1.75f}, "Streak 0", 0.32f, palette::kText);
    look->longestLine = label(e, "StatsLongestLbl", p, {-2.55f, -2.25f}, "Longest 0", 0.32f, palette::kText);
    calendar(e, p, look);
    button(e, "StatsCloseBtn", p, {-2.55f, -3.6f}, {3.0f, 0.85f}, ButtonStyle::Primary, "Close", Act::Done, p);

    // Upright: the difficulties in rows, each its figures beside its chart, the calendar below.
    static constexpr UprightSpot kUpright[] = {
        {"StatsPanel", {0, 0}, 1, {4.4f, 9.8f}},
        {"StatsPanel title", {0, 4.42f}, 0.85f},
        {"StatsLevelsLbl", {0, 3.95f}, 0.85f},
        {"StatsLevelsTimeLbl", {0, 3.63f}, 0.9f},
        {"StatsSmallBtn", {-1.3f, 3.19f}, 0.8f, {1.5f, 0.6f}},
        {"StatsStandardBtn", {0, 3.19f}, 0.8f, {1.5f, 0.6f}},
        {"StatsLargeBtn", {1.3f, 3.19f}, 0.8f, {1.5f, 0.6f}},
        {"StatsEasyLbl", {-1.25f, 2.72f}, 0.85f},
        {"StatsEasySolvedLbl", {-1.25f, 2.39f}, 0.85f},
        {"StatsEasyBestLbl", {-1.25f, 2.07f}, 0.85f},
        {"StatsEasyMedianLbl", {-1.25f, 1.75f}, 0.85f},
        {"StatsEasyChart", {1.1f, 2.24f}, 0.7f},
        {"StatsMediumLbl", {-1.25f, 1.42f}, 0.85f},
        {"StatsMediumSolvedLbl", {-1.25f, 1.09f}, 0.85f},
        {"StatsMediumBestLbl", {-1.25f, 0.77f}, 0.85f},
        {"StatsMediumMedianLbl", {-1.25f, 0.45f}, 0.85f},
        {"StatsMediumChart", {1.1f, 0.94f}, 0.7f},
        {"StatsHardLbl", {-1.25f, 0.12f}, 0.85f},
        {"StatsHardSolvedLbl", {-1.25f, -0.21f}, 0.85f},
        {"StatsHardBestLbl", {-1.25f, -0.53f}, 0.85f},
        {"StatsHardMedianLbl", {-1.25f, -0.85f}, 0.85f},
        {"StatsHardChart", {1.1f, -0.36f}, 0.7f},
        {"StatsDailyLbl", {0, -1.3f}, 0.85f},
        {"StatsStreakLbl", {-1.05f, -1.68f}, 0.9f},
        {"StatsLongestLbl", {1.05f, -1.68f}, 0.9f},
        {"StatsCalendar", {0, -2.95f}, 0.64f},
        {"StatsCloseBtn", {0, -4.47f}, 1, {3.0f, 0.7f}},
    };
    upright(e, kUpright);
    return p;
}

// The panel slides in, filled afresh. A function of its own, never folded into the press: the web
// build's later part begins here.
[[gnu::noinline]] void openStats(eng::Engine& e) {
    eng::GameObject* panel = e.findIncludingInactive("StatsPanel");
    if (!panel) {
        panel = statsPanel(e);
        e.placeForScreen(panel);  // made after the scene was placed for the screen's shape
    }
    if (auto* look = panel->getComponent<StatsLook>()) look->open();
}

// The button's press: the click, then the panel, once its part of the game is there (a browser that
// has never fetched it and has no connection now opens nothing).
void pressStats() {
    click();
    eng::Engine& e = eng::Engine::current();
    if (e.backend().laterPartsReady()) openStats(e);
}

}  // namespace

eng::GameObject* statsButton(eng::Engine& e, eng::GameObject* parent, eng::Vec2 pos) {
    eng::GameObject* b =
        button(e, "StatsBtn", parent, pos, {1.05f, 1.05f}, ButtonStyle::Round, "", eng::Callback<void()>(&pressStats));
    // Its icon is a small chart of three bars, drawn as the panel draws its own.
    static constexpr float kHeights[] = {0.22f, 0.42f, 0.32f};
    for (int i = 0; i < 3; ++i)
        image(e, "StatsBtn bar", b, {(i - 1) * 0.16f, -0.21f + kHeights[i] / 2}, {0.1f, kHeights[i]}, "#rect",
              palette::kText);
    return b;
}

}  // namespace content
