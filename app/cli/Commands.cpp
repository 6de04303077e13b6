/*
 * Carries out the commands: each opens a Session, which runs the game without a window, lets the
 * game build the board, and reads the answer off its objects or hands the puzzle to the solver.
 * Results go to `out` as text or JSON, refusals to `err`, and the return value is the exit code: 0
 * for done, 1 for a board without a solution, 2 for input that cannot be carried out. Some figures
 * come from static state such as Timer, PlayedBoard, GameManager and the generator's current
 * layout, so a board must be opened before they are read.
 */
#include "app/cli/Commands.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <memory>
#include <ostream>
#include <nlohmann/json.hpp>

#include "app/CommandLineText.h"
#include "app/cli/Session.h"
#include "board/Bulb.h"
#include "board/Cable.h"
#include "board/LevelGenerator.h"
#include "circuit/HintGiver.h"
#include "content/Content.h"
#include "endless/EndlessPlay.h"
#include "endless/PlayedBoard.h"
#include "generator/Generator.h"
#include "generator/PuzzleCode.h"
#include "levels/LevelCatalogue.h"
#include "model/Board.h"
#include "model/BoardState.h"
#include "platform/FileStorage.h"
#include "platform/MergePolicy.h"
#include "progress/PlayerStats.h"
#include "platform/Keys.h"
#include "solver/Solver.h"
#include "solver/Tutor.h"
#include "state/GameManager.h"
#include "state/Timer.h"

using json = nlohmann::ordered_json;

namespace cli {

namespace {

// A single-precision value as its shortest decimal (0.11, not 0.10999999940395355).
double shortest(float f) {
    char buf[32];
    // Given a float, to_chars writes the fewest digits that read back as the same float; widening
    // to double first would bring the long tail back.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    (void)ec;
    // to_chars writes no terminating zero, so the digits are copied into a string up to `end`
    // before strtod reads them.
    return std::strtod(std::string(buf, end).c_str(), nullptr);
}

// The battery carries a Bulb component too and sits in bulbList with the others, so code that
// counts or lists bulbs has to skip isBattery itself.
const Bulb* nodeRec(eng::GameObject* o) { return o->getComponent<Bulb>(); }

// The numbers of the cables that cross cable no, ascending.
std::vector<int> crosses(const LevelGenerator& b, int no) {
    std::vector<int> out;
    // Links are indexed from 0 and cables numbered from 1: cable 3 is links[2], and an entry 6 in
    // its crosses is cable 7. `no` must be the number of an existing cable, as nothing here checks
    // it.
    for (int link : b.boardValue().links[no - 1].crosses) out.push_back(link + 1);
    return out;
}

int crossingPairs(const LevelGenerator& b) {
    int n = 0;
    for (const model::Link& l : b.boardValue().links) n += static_cast<int>(l.crosses.size());
    // A crossing is listed by both of its cables. If links 2 and 5 cross, each adds 1, and the sum
    // of 2 is one pair.
    return n / 2;
}

// ---- the board as text ----

// Each cell is four characters wide and each row two lines high; cables run in the gaps.
std::string drawBoard(const LevelGenerator& b, bool showPlay) {
    const model::Board& v = b.boardValue();
    const model::BoardState& st = b.state();
    // A node takes three characters and the gap after it one, and the last column and row have no
    // gap: 5 columns by 5 rows give lines of 19 characters and 9 lines. Column c has its centre at
    // c * 4 + 1, so column 2 is at 9.
    const int W = v.cols * 4 - 1, H = v.rows * 2 - 1;
    std::vector<std::string> g(H, std::string(W, ' '));
    for (int r = 0; r < v.rows; ++r)
        for (int c = 0; c < v.cols; ++c) g[r * 2][c * 4 + 1] = '.';
    for (int i = 0; i < static_cast<int>(v.links.size()); ++i) {
        const model::Link& l = v.links[i];
        const model::Node& a = v.nodes[l.a];
        const model::Node& z = v.nodes[l.b];
        // With showPlay off the strands count as 0, so the plain board shows where cables can run,
        // with ':' and '.', whatever has been tapped.
        const int strands = showPlay ? st.strands[i] : 0;
        char ch;
        if (l.vertical) ch = strands == 0 ? ':' : strands == 1 ? '|' : 'H';
        else ch = strands == 0 ? '.' : strands == 1 ? '-' : '=';
        // Power replaces the character chosen above but still tells one strand from two: '!' and
        // '#' for vertical cables, '~' and '%' for horizontal ones.
        if (showPlay && st.powered[i]) ch = l.vertical ? (strands == 1 ? '!' : '#') : (strands == 1 ? '~' : '%');
        if (l.vertical) {
            for (int y = a.row * 2 + 1; y < z.row * 2; ++y) g[y][a.col * 4 + 1] = ch;
        } else {
            // Node a has to be the left one here. Columns 0 to 2 fill characters 3 to 7, from just
            // after the first node's cell to just before the second's.
            for (int x = a.col * 4 + 3; x < z.col * 4; ++x) g[a.row * 2][x] = ch;
            for (int col = a.col + 1; col < z.col; ++col) g[a.row * 2][col * 4 + 1] = ch;
        }
    }
    // Nodes are drawn last, over the dots that mark the grid points; a dot that remains is a point
    // with no node and no cable across it.
    for (int i = 0; i < static_cast<int>(v.nodes.size()); ++i) {
        const model::Node& n = v.nodes[i];
        std::string& line = g[n.row * 2];
        const int x = n.col * 4;
        if (n.battery) {
            line.replace(x, 3, "[B]");
        } else {
            // One character only, which holds as long as a bulb requires at most 9 strands.
            const char num = static_cast<char>('0' + n.required);
            // A lit bulb is shown between asterisks and others between blanks. Both forms are
            // three characters long, so replace never shifts the rest of the line.
            line.replace(x, 3, showPlay && st.lit[i] ? std::string{'*', num, '*'} : std::string{' ', num, ' '});
        }
    }
    std::string out;
    for (auto& l : g) {
        // Trailing blanks are cut, but a line with nothing on it is still written as an empty one,
        // so the rows keep their distance.
        size_t e = l.find_last_not_of(' ');
        out += (e == std::string::npos ? std::string() : l.substr(0, e + 1)) + "\n";
    }
    return out;
}

// The board in play as `play --json` gives it, and `walk --json` when it ends on the game screen;
// a generated puzzle is level 0 and says its code.
json boardJson(const Session& s, int level) {
    const LevelGenerator* b = s.board();
    const auto& log = s.game.backend.logLines;
    json j;
    // Whether this is a puzzle is asked of PlayedBoard, not of the caller, because a walk can
    // reach a generated board by pressing buttons.
    j["level"] = PlayedBoard::isPuzzle() ? 0 : level;
    if (PlayedBoard::isPuzzle()) j["code"] = PlayedBoard::codeText();
    j["complete"] = s.popupShown("LevelCompletePopUp");
    j["failed"] = s.popupShown("LevelFailPopUp");
    j["clock"] = s.labelText("TimeLbl");
    j["totalSeconds"] = Timer::totalSeconds;
    j["timerStarted"] = Timer::isTimerStarted;
    j["cables"] = json::array();
    j["bulbs"] = json::array();
    // Without a board the two arrays stay empty but present, so a reader of the JSON finds the
    // same keys either way.
    if (b) {
        for (eng::GameObject* co : b->cableList) {
            const Cable* c = co->getComponent<Cable>();
            j["cables"].push_back(
                {{"no", c->no}, {"cableSize", c->cableSize}, {"isPowerOn", c->isPowerOn}, {"marked", c->isMarked()}});
        }
        for (eng::GameObject* n : b->bulbList) {
            const Bulb* r = nodeRec(n);
            if (r->isBattery) continue;
            j["bulbs"].push_back({{"name", n->name},
                                  {"maxConnections", r->maxConnections},
                                  {"currentConnections", r->currentConnections},
                                  {"isLightOn", r->isLightOn}});
        }
    }
    j["logLines"] = s.game.backend.logLineCount();
    j["log"] = json::array();
    // The last ten lines at most: with 14 lines it starts at index 4. The size is compared first
    // because it is unsigned, and 7 - 10 would wrap to a huge index.
    for (size_t i = log.size() > 10 ? log.size() - 10 : 0; i < log.size(); ++i) j["log"].push_back(log[i]);
    return j;
}

// A code that is already parsed goes first, then an empty code means a level number, and what
// remains is a code known only by its text.
void open(Session& s, const Target& t) {
    if (t.puzzle) s.openPuzzle(*t.puzzle);
    else if (t.code.empty()) s.openLevel(t.level);
    else s.openPuzzle(t.code);
}

// The board as the game laid it out: `board --json`, and `generate --json` before its own fields.
json layoutJson(const Session& s, const Target& t) {
    // Unlike boardJson this does not allow for a missing board, so open must have run on the
    // session before.
    const LevelGenerator* b = s.board();
    json j;
    j["level"] = t.code.empty() ? t.level : 0;
    j["label"] = s.labelText("levelNoLbl");
    j["nodes"] = json::array();
    for (eng::GameObject* o : b->bulbList) {
        const Bulb* r = nodeRec(o);
        j["nodes"].push_back(
            {{"name", o->name}, {"row", r->row}, {"col", r->col}, {"battery", r->isBattery}, {"max", r->maxConnections}});
    }
    j["cables"] = json::array();
    for (eng::GameObject* o : b->cableList) {
        const Cable* c = o->getComponent<Cable>();
        j["cables"].push_back({{"no", c->no},
                               {"side1", c->side1->name},
                               {"side2", c->side2->name},
                               {"vertical", c->isVertival},
                               {"index", c->index},
                               {"scaleX", shortest(o->transform.localScale.x)},
                               {"crosses", crosses(*b, c->no)}});
    }
    return j;
}

void printBoard(const Session& s, std::ostream& out) {
    const LevelGenerator* b = s.board();
    out << s.labelText("levelNoLbl") << "\n\n" << drawBoard(*b, false) << '\n';
    for (eng::GameObject* o : b->cableList) {
        const Cable* c = o->getComponent<Cable>();
        out << "cable " << c->no << ": " << c->side1->name << " - " << c->side2->name << ' '
            << (c->isVertival ? "vertical" : "horizontal") << " span " << c->index + 1;
        // The span printed above is index + 1, as index counts from 0. The crossing cables follow
        // only when there are some, so a cable without any ends its line at the span.
        auto x = crosses(*b, c->no);
        if (!x.empty()) {
            out << " crosses";
            for (int n : x) out << ' ' << n;
        }
        out << '\n';
    }
}

// Where counting solutions stops when a board is rated.
constexpr int kRateLimit = 1000;

}  // namespace

// Used in error messages: "level 7", or "puzzle easy-42" when there is a code.
std::string Target::describe() const { return code.empty() ? "level " + std::to_string(level) : "puzzle " + code; }

int levelsCommand(std::ostream& out) {
    out << "level bulbs sum cables crossings\n";
    for (int n = 1; n <= levels::kLevelCount; ++n) {
        // Made inside the loop, so each level's game is gone before the next one is opened.
        Session s;
        s.openLevel(n);
        LevelGenerator* b = s.board();
        int bulbs = 0, sum = 0;
        for (eng::GameObject* o : b->bulbList)
            if (!nodeRec(o)->isBattery) {
                ++bulbs;
                // Adds up what the bulbs require; the battery has been skipped and plays no part
                // in the sum.
                sum += nodeRec(o)->maxConnections;
            }
        out << n << ' ' << bulbs << ' ' << sum << ' ' << b->cableList.size() << ' ' << crossingPairs(*b) << '\n';
    }
    return 0;
}

int boardCommand(const Target& target, bool asJson, std::ostream& out) {
    Session s;
    open(s, target);
    if (asJson) out << layoutJson(s, target).dump() << '\n';
    else printBoard(s, out);
    return 0;
}

int generateCommand(const Target& target, bool asJson, std::ostream& out) {
    const std::optional<generator::PuzzleCode>& code = target.puzzle;
    Session s;
    open(s, target);
    // Static state of the generator, so it has to be read after open, which makes the game build
    // this board; earlier it would not be this puzzle's layout.
    const std::vector<std::string> rows = LevelGenerator::currentLayout().rows();
    // A target without a parsed code falls back to Easy here and to the default size below, which
    // keeps the optional from being read while empty. Targets made by codeArgument do carry one.
    const char* difficulty = generator::nameOf(code ? code->difficulty : generator::Difficulty::Easy);
    if (asJson) {
        json j = layoutJson(s, target);
        j["code"] = target.code;
        j["difficulty"] = difficulty;
        j["layout"] = rows;
        const levels::BoardSize size = code ? code->size : levels::BoardSize{};
        j["rows"] = size.rows;
        j["cols"] = size.cols;
        out << j.dump() << '\n';
        return 0;
    }
    printBoard(s, out);
    out << "\ndifficulty " << difficulty << ", layout:\n";
    for (const std::string& row : rows) out << "  " << row << '\n';
    return 0;
}

int rateCommand(const Target* target, bool asJson, std::ostream& out) {
    std::vector<Target> boards;
    // A null target means the whole catalogue. Those entries have neither a code nor a parsed
    // puzzle, so open takes them as levels.
    if (target) boards.push_back(*target);
    else
        for (int n = 1; n <= levels::kLevelCount; ++n) boards.push_back({n, {}, {}});
    // The columns are in the order of the text line written in the loop; a figure added to one has
    // to be added to the other.
    if (!asJson) out << "level bulbs solutions depth rounds difficulty tier1 tier2 lookahead\n";
    for (const Target& t : boards) {
        // Rated on the board the game builds, so it is the board a player meets.
        Session s;
        open(s, t);
        const generator::Rating r = generator::rate(HintGiver::puzzleOf(*s.board()), kRateLimit);
        if (asJson) {
            json j;
            if (t.code.empty()) j["level"] = t.level;
            else j["code"] = t.code;
            j["bulbs"] = r.bulbs;
            j["solutions"] = r.solutions;
            // Rating stops at kRateLimit, so a count of 1000 may hide more solutions and is not
            // called complete, while 999 is exact.
            j["complete"] = r.solutions < kRateLimit;  // every solution was counted
            j["depth"] = r.depth;
            j["rounds"] = r.rounds;
            j["difficulty"] = generator::nameOf(r.difficulty);
            j["tier1"] = r.tier1;
            j["tier2"] = r.tier2;
            j["lookahead"] = r.lookahead;
            out << j.dump() << '\n';
        } else {
            // The text form marks the same case with a plus sign: 1000 solutions are printed as
            // "1000+", 7 as "7".
            out << (t.code.empty() ? std::to_string(t.level) : t.code) << ' ' << r.bulbs << ' ' << r.solutions
                << (r.solutions >= kRateLimit ? "+ " : " ") << r.depth << ' ' << r.rounds << ' '
                << generator::nameOf(r.difficulty) << ' ' << r.tier1 << ' ' << r.tier2 << ' ' << r.lookahead << '\n';
        }
    }
    return 0;
}

// Opens the board and taps the cables as a finger would; false, said in one line, for a cable the
// board does not have.
bool openAndTap(Session& s, const PlayOptions& o, std::ostream& err) {
    open(s, o.board);
    LevelGenerator* b = s.board();
    // The whole list is checked before the first tap, so a wrong number at its end is refused
    // before a single frame has been played.
    for (int no : o.taps)
        if (!s.cable(no)) {
            err << "glowgrid-cli: " << o.board.describe() << " has no cable " << no << " (it has " << b->cableList.size()
                << ")\n";
            return false;
        }
    // The scene gets a frame to run and the help popup is dismissed before the first tap, so the
    // taps are made on the board and not under a popup.
    s.game.runFrames(1);
    s.dismissHelp();
    // In the order given, repeats included: "3,3,12" taps cable 3 twice and then cable 12. With
    // --frames 0 no frame is run between the taps.
    for (int no : o.taps) {
        s.game.tap(s.cable(no)->gameObject());
        s.game.runFrames(o.framesPerTap);
    }
    return true;
}

int playCommand(const PlayOptions& o, std::ostream& out, std::ostream& err) {
    Session s;
    // openAndTap has already written its line to err, so only the exit code is left to give.
    if (!openAndTap(s, o, err)) return 2;
    LevelGenerator* b = s.board();
    s.game.runSeconds(o.settleSeconds);
    s.game.runSeconds(o.extraSeconds);

    const auto& log = s.game.backend.logLines;
    if (o.json) {
        out << boardJson(s, o.board.level).dump() << '\n';
        return 0;
    }
    int lit = 0, bulbs = 0;
    for (eng::GameObject* n : b->bulbList)
        if (!nodeRec(n)->isBattery) {
            ++bulbs;
            // isLightOn counts as 0 or 1, so the sum is the number of bulbs lit after all the game
            // time has run.
            lit += nodeRec(n)->isLightOn;
        }
    out << s.labelText("levelNoLbl") << "   clock " << s.labelText("TimeLbl")
        << (Timer::isTimerStarted ? " (running)" : " (stopped)") << "\n\n"
        << drawBoard(*b, true) << '\n'
        << "lit " << lit << " of " << bulbs << " bulbs"
        << (s.popupShown("LevelCompletePopUp") ? ", level complete" : "")
        << (s.popupShown("LevelFailPopUp") ? ", out of time" : "") << '\n'
        << "log: " << s.game.backend.logLineCount() << " lines" << (log.empty() ? "" : ", last: " + log.back()) << '\n';
    return 0;
}

int hintCommand(const PlayOptions& o, std::ostream& out, std::ostream& err) {
    Session s;
    if (!openAndTap(s, o, err)) return 2;
    const LevelGenerator* b = s.board();
    // A board without cables has no move to advise, so it is answered before a Tutor is made. The
    // text is fixed and matches what the Solved case below prints.
    if (b->cableList.empty()) {
        out << (o.json ? "{\"solved\":true}\n" : "solved\n");
        return 0;
    }
    // The built-in levels keep the cable their hint has always tapped; a generated board gets the
    // first deduction's.
    solver::Tutor tutor(HintGiver::puzzleOf(*b));
    // Advice is given on the strands as they stand after the taps. The second argument is true for
    // a built-in level, which has no code, and false for a generated board.
    const solver::Advice a = tutor.advise(b->state().strands, o.board.code.empty());
    json j;
    // Solved and Wrong answer and return inside the switch. Only Move goes on to the lines below,
    // where the cable, strands and rule are written.
    switch (a.kind) {
        case solver::Advice::Kind::Solved:
            j["solved"] = true;
            out << (o.json ? j.dump() : std::string("solved")) << '\n';
            return 0;
        case solver::Advice::Kind::Wrong:
            j["wrong"] = a.cable;
            j["text"] = a.text;
            if (o.json) out << j.dump() << '\n';
            else out << "cable " << a.cable << " is wrong: " << a.text << '\n';
            return 0;
        case solver::Advice::Kind::Move: break;
    }
    // The text leaves the tier out when it is 0, while the JSON below always gives it.
    if (!o.json) {
        out << "cable " << a.cable << " takes " << a.strands << (a.strands == 1 ? " strand" : " strands") << " ("
            << a.ruleName() << (a.tier > 0 ? ", tier " + std::to_string(a.tier) : std::string()) << "): " << a.text
            << '\n';
        return 0;
    }
    j["cable"] = a.cable;
    j["strands"] = a.strands;
    j["rule"] = a.ruleName();
    j["tier"] = a.tier;
    j["pieces"] = json::array();
    // The pieces are indexes into bulbList, counted from 0 and with the battery among them; the
    // JSON gives their names, the same ones `board` prints.
    for (int n : a.pieces) j["pieces"].push_back(b->bulbList[n]->name);
    j["text"] = a.text;
    out << j.dump() << '\n';
    return 0;
}

int solveCommand(const SolveOptions& o, std::ostream& out, std::ostream& err) {
    // The puzzle is read off the board the game builds, so the cable numbers are the game's own.
    Session s;
    open(s, o.board);
    solver::Solver solver(HintGiver::puzzleOf(*s.board()));
    solver::Counts first;
    // Without --count the search may stop at the first solution, as one is enough to tap. With it
    // the search goes on up to the limit, and `first` still receives a solution for the tap list.
    int found = solver.countSolutions(o.count ? o.limit : 1, &first);
    if (found == 0) {
        err << "glowgrid-cli: " << o.board.describe() << " has no solution\n";
        // 1 and not 2: the request was in order, the board just cannot be solved.
        return 1;
    }
    std::vector<int> taps = solver::tapList(first);
    if (o.json) {
        json j;
        j["level"] = o.board.code.empty() ? o.board.level : 0;
        if (!o.board.code.empty()) j["code"] = o.board.code;
        j["taps"] = taps;
        if (o.count) {
            j["solutions"] = found;
            j["limit"] = o.limit;
            // When the limit is reached the count may happen to be exact, but the search stopped
            // there, so it is not claimed to be complete.
            j["complete"] = found < o.limit;  // every solution was counted
            j["unique"] = found == 1;
        }
        out << j.dump() << '\n';
        return 0;
    }
    if (o.count) {
        if (found >= o.limit) out << "at least " << found << " solutions (counting stopped at the limit)\n";
        else out << found << (found == 1 ? " solution: unique\n" : " solutions: not unique\n");
        return 0;
    }
    // The comma goes before each number but the first, which gives the form play --taps reads,
    // such as "3,3,12".
    for (size_t i = 0; i < taps.size(); ++i) out << (i ? "," : "") << taps[i];
    out << '\n';
    return 0;
}

int walkCommand(const WalkOptions& o, std::ostream& out, std::ostream& err) {
    // Every wait is read, and the walk's game time added up, before anything runs.
    std::vector<double> waits(o.presses.size(), 0);
    double total = 0;
    for (size_t i = 0; i < o.presses.size(); ++i) {
        const std::string& step = o.presses[i];
        // rfind with position 0 tests only the start of the text, so this means "begins with
        // wait:"; substr(5) then skips those five characters.
        if (step.rfind("wait:", 0) == 0) {
            if (!parseSeconds(step.substr(5), waits[i])) {
                err << "glowgrid-cli: step " << i + 1 << ": wait:S takes 0 to " << static_cast<int>(kMaxSeconds)
                    << " seconds, not " << args::quoted(step) << '\n';
                return 2;
            }
            total += waits[i];
        } else {
            const bool mark = step.rfind("mark:", 0) == 0;
            // A mark costs the time of a held press and one frame, a cable tap one frame, and
            // other steps the pause after a press. At 0.6 seconds a step, "PlayBtn,cable:3,wait:2"
            // comes to 2.6 seconds and a frame. quit is charged a pause as well, though it does
            // not wait.
            total += mark ? eng::Engine::kHoldSeconds + eng::HeadlessGame::kFrame
                          : step.rfind("cable:", 0) == 0 ? eng::HeadlessGame::kFrame : o.stepSeconds;
        }
    }
    // A walk of exactly the cap is allowed. The figure is rounded up, so the message never shows a
    // number that looks permitted.
    if (total > kMaxRunSeconds) {
        err << "glowgrid-cli: this walk would take " << static_cast<long long>(std::ceil(total))
            << " seconds of game time; at most " << static_cast<int>(kMaxRunSeconds) << '\n';
        return 2;
    }

    // The store file as the desktop keeps it, made before the game so that it outlives the engine,
    // whose objects save as they leave.
    // Its problems (damaged, unreadable, unsaveable) are said as the window says them, each once,
    // on stderr and in the JSON.
    // The store's last words may come as it closes, after the game: only what outlives it is told.
    json problems = json::array();
    // The storage callback reaches the game's log through this pointer, which is null while there
    // is no game to tell; `problems` and `err` are told either way.
    eng::HeadlessBackend* gameLog = nullptr;
    // Declared before the Session and so destroyed after it. It stays null without --data-dir, and
    // the backend then keeps the values in memory.
    std::unique_ptr<eng::FileStorage> file;
    Session s;
    gameLog = &s.game.backend;
    // Locals are destroyed in reverse order, so `unhook`, declared after the Session, clears the
    // pointer before the game goes. A message from the store during or after that teardown then
    // skips the backend's log.
    struct Unhook {
        eng::HeadlessBackend*& log;
        ~Unhook() { log = nullptr; }
    } unhook{gameLog};
    if (!o.dataDir.empty()) {
        file = std::make_unique<eng::FileStorage>(o.dataDir, [&problems, &gameLog, &err](const std::string& l) {
            if (gameLog) gameLog->logLine(l);
            problems.push_back(l);
            err << "glowgrid-cli: " << l << '\n';
        });
        // The backend only borrows the store; `file` stays its owner. It has to be set before the
        // first scene opens, or the game would start from the values in memory.
        s.game.backend.store = file.get();
    }
    // Written to whichever store is now in use, so with --data-dir these values go over the ones
    // in the folder. They are set before the first scene, which can then start from them.
    for (auto& [key, value] : o.store) s.game.backend.storage().set(key, value);
    // 0 means no date was given and leaves the backend's own in place.
    if (o.date) s.game.backend.date = o.date;
    s.open(content::kFirstScene);
    s.game.runFrames(1);

    // What the screen shows, read where the walk ends: at the last step, or as the window closes.
    json popups = json::array();
    // Stays null unless the walk ends on the game screen, and the JSON then has no "board" at all.
    json board;
    // Run once per walk, by quit or after the last step; a second run would list the popups twice.
    auto lookAtTheScreen = [&] {
        // Every popup and panel the screen shows, in the order the scene made them.
        for (const auto& o : s.game.engine.objects())
            if (auto* slide = o->getComponent<eng::PopupSlide>();
                slide && !o->isBeingRemoved() && o->activeInHierarchy() && slide->isShown())
                popups.push_back(o->name);
        if (s.game.engine.activeSceneName() == "GameScene") board = boardJson(s, GameManager::levelNo);
    };

    json steps = json::array();
    bool closed = false;
    for (size_t i = 0; i < o.presses.size(); ++i) {
        const std::string& step = o.presses[i];
        bool taken = false;
        // The steps before this one have been played by now, and in text mode already printed,
        // when the walk is refused.
        if (closed) {
            err << "glowgrid-cli: step " << i + 1 << ": " << args::quoted(step) << " comes after quit, when the game is closed\n";
            return 2;
        }
        if (step.rfind("wait:", 0) == 0) {
            s.game.runSeconds(waits[i]);
            taken = true;
        } else if (step == "quit") {
            // The window closes: every object leaves, and what leaving saves is saved.
            lookAtTheScreen();
            // The screen was read just before, because closing removes the objects that the popups
            // and the board are read from.
            s.game.engine.close();
            // step reports a step it cannot carry out by a message, which ends the walk. One that
            // is in order but had no effect returns no message and leaves `taken` false, and the
            // walk goes on.
            closed = taken = true;
        } else if (std::string problem = s.step(step, o.stepSeconds, taken); !problem.empty()) {
            err << "glowgrid-cli: step " << i + 1 << ": " << problem << '\n';
            return 2;
        }
        // The scene and level are those after the step, so each entry shows where the press led.
        steps.push_back({{"press", step}, {"taken", taken}, {"scene", s.game.engine.activeSceneName()},
                         {"level", GameManager::levelNo}});
        if (!o.json)
            out << i + 1 << ' ' << step << (taken ? "" : " (not taken)") << " -> " << s.game.engine.activeSceneName()
                << " level " << GameManager::levelNo << '\n';
    }
    if (!closed) lookAtTheScreen();
    if (file) file->finishWrites();  // a save another process's lock put off, given its bounded wait

    json store = json::object();
    // Single values and lists go into one object. The lists come second, so a key found in both
    // would show its list.
    for (auto& [key, value] : file ? file->values() : s.game.backend.memory.values) store[key] = value;
    // A list as the store writes it: "12000,13400".
    for (auto& [key, list] : file ? file->lists() : s.game.backend.memory.lists)
        store[key] = eng::MergePolicy::listText(list);
    if (o.json) {
        json j;
        j["scene"] = s.game.engine.activeSceneName();
        j["level"] = GameManager::levelNo;
        j["popups"] = popups;
        j["store"] = store;
        j["steps"] = steps;
        j["sounds"] = s.game.backend.sounds.size();
        j["opened"] = s.game.backend.openedUrls;
        // Null when nothing was copied, which keeps that apart from a copied empty text.
        j["clipboard"] = s.game.backend.clipboard ? json(*s.game.backend.clipboard) : json(nullptr);
        if (!board.is_null()) j["board"] = board;
        j["problems"] = problems;
        out << j.dump() << '\n';
    } else {
        out << "now on " << s.game.engine.activeSceneName() << ", popups " << popups.dump() << ", store "
            << store.dump() << '\n';
    }
    return 0;
}

int statsCommand(const StatsOptions& o, std::ostream& out) {
    std::unique_ptr<eng::FileStorage> file;
    Session s;
    if (!o.dataDir.empty()) {
        file = std::make_unique<eng::FileStorage>(o.dataDir, [&s](const std::string& l) { s.game.backend.logLine(l); });
        // Without --data-dir the session's own store is read.
        s.game.backend.store = file.get();
    }
    // The store and the day must both be set before PlayerStats reads, since the figures come from
    // the one and the streaks depend on the other.
    s.game.backend.date = o.date;
    // Read as the panel reads them: the figures of play against the clock.
    const PlayerStats stats = PlayerStats::read(false);
    // A time that does not exist becomes null and not 0, which would pass for a real time; the
    // text form prints it as "null".
    auto seconds = [](const auto& v) { return v ? json(static_cast<double>(*v)) : json(nullptr); };
    auto gradesOf = [&](const std::array<PlayerStats::Grade, generator::kDifficultyCount>& of) {
        json grades = json::object();
        // Each difficulty gets an entry even with nothing solved, so the JSON has the same keys
        // for any store.
        for (int g = 0; g < generator::kDifficultyCount; ++g) {
            const PlayerStats::Grade& grade = of[g];
            json recent = json::array();
            // Divided by 1000.0 and not 1000 to keep the fraction: 12345 ms becomes 12.345
            // seconds.
            for (int ms : grade.recentMs) recent.push_back(ms / 1000.0);
            grades[generator::nameOf(static_cast<generator::Difficulty>(g))] = {
                {"solved", grade.solved},
                {"bestSeconds", seconds(grade.bestSeconds)},
                {"medianSeconds", seconds(grade.medianSeconds)},
                {"recent", recent}};
        }
        return grades;
    };
    const json grades = gradesOf(stats.grades);
    // The endless panel's other sizes, by their rows and columns: "5x7", "9x11".
    json sizes = json::object();
    // The standard size is left out because its figures are the ones in "grades". keySuffix starts
    // with a separating character, which substr(1) drops to leave the name.
    for (const levels::BoardSize& size : EndlessPlay::kSizes)
        if (!size.isStandard())
            sizes[generator::PuzzleCode::keySuffix(size).substr(1)] = gradesOf(PlayerStats::readGrades(false, size));
    json days = json::array();
    for (const generator::CalendarDate& d : stats.days) days.push_back(d.text());
    json j = {{"levels", {{"solved", stats.levelsSolved}, {"bestTotalSeconds", stats.levelsBestTotalSeconds}}},
              {"grades", grades},
              {"daily", {{"streak", stats.streak}, {"longest", stats.longest}, {"days", days}}},
              {"sizes", sizes}};
    if (o.json) {
        out << j.dump() << '\n';
        return 0;
    }
    // Reads the JSON built above, so both forms of output show the same figures. The indent sets
    // another size's difficulties under its heading.
    auto gradeLines = [&out](const json& of, const char* indent) {
        for (auto& [name, g] : of.items())
            out << indent << name << ": " << g["solved"] << " solved, best " << g["bestSeconds"] << " s, median "
                << g["medianSeconds"] << " s, recent " << g["recent"].dump() << '\n';
    };
    out << "levels: " << stats.levelsSolved << " of " << levels::kLevelCount << " solved, best times "
        << stats.levelsBestTotalSeconds << " s in all\n";
    gradeLines(grades, "");
    out << "daily: streak " << stats.streak << ", longest " << stats.longest << ", days " << days.dump() << '\n';
    // Another size only once it has a solve, its difficulties under it.
    for (auto& [name, of] : sizes.items()) {
        // A size counts as played if one of its difficulties has a solve or a recent time. The
        // JSON form lists the sizes without this test, unplayed ones included.
        bool played = false;
        for (auto& [grade, g] : of.items()) played = played || g["solved"] != 0 || !g["recent"].empty();
        if (!played) continue;
        out << name << " boards:\n";
        gradeLines(of, "  ");
    }
    return 0;
}

}  // namespace cli
