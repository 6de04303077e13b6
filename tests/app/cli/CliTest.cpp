// glowgrid-cli from the outside: its output shapes, exit codes and messages.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "levels/LevelCatalogue.h"

namespace {

using Json = nlohmann::ordered_json;  // keeps the fields in the order the tool writes them

// How one run ended: the exit code, and whatever the redirections let through to the pipe.
struct Outcome {
    int code;
    std::string out;
};

// Runs the tool with the given arguments; standard error is folded into the output, unless the
// redirections say otherwise.
Outcome cli(const std::string& args, const char* redirections = " 2>&1", const std::string& runner = "") {
    // The shell reads this line, so an argument with spaces needs quotes of its own, and a runner
    // has to end in a space to stay apart from the tool's path.
    std::string cmd = runner + GLOWGRID_CLI + " " + args + redirections;
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    // fread gives 0 at the end of the stream. The output is read to its end before pclose, since a
    // tool that writes more than the pipe holds would otherwise wait or be cut off.
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    int status = pclose(p);
    // pclose gives a wait status, not an exit code. -1 marks a shell that did not exit by itself;
    // a shell that outlives a tool killed by a signal reports 128 plus the signal's number.
    // Neither can pass for the 0, 1 or 2 expected here.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(Cli, BoardJsonHasTheAgreedShapeForEveryLevel) {
    for (int level = 1; level <= levels::kLevelCount; ++level) {
        Outcome r = cli("board " + std::to_string(level) + " --json");
        // ASSERT, not EXPECT: after a failure the output is an error line, and parsing it as JSON
        // would throw and hide the message.
        ASSERT_EQ(r.code, 0) << r.out;
        auto j = Json::parse(r.out);
        EXPECT_EQ(j["level"], level);
        EXPECT_EQ(j["label"], "Level : " + std::to_string(level));
        ASSERT_FALSE(j["nodes"].empty());
        EXPECT_EQ(j["nodes"][0]["name"], "Battery");
        EXPECT_EQ(j["nodes"][0]["battery"], true);
        int no = 0;
        for (const auto& c : j["cables"]) {
            // Cable numbers run from 1 without gaps in the order of the list, so cable n stands at
            // index n - 1. Other tests here rely on that when they look up a cable.
            EXPECT_EQ(c["no"], ++no);
            int span = c["index"].template get<int>() + 1;
            // The expected scale is written as decimal text and read back, so no product is
            // rounded on the way: index 0 spans 1 and gives "11e-2", 0.11; index 2 spans 3 and
            // gives "33e-2", 0.33.
            EXPECT_DOUBLE_EQ(c["scaleX"].template get<double>(), std::stod(std::to_string(span * 11) + "e-2"));
            // The crosses are cable numbers like "no", and a cable is not listed as crossing
            // itself.
            for (auto& x : c["crosses"]) EXPECT_NE(x, c["no"]);
        }
    }
    // The first level, field by field as agreed.
    auto j = Json::parse(cli("board 1 --json").out);
    // Comparing the dumped text pins the order of the fields and the types as well as the values:
    // max stays a number, battery a boolean. That works only because Json here is the ordered
    // kind.
    EXPECT_EQ(j["nodes"][1].dump(), R"({"name":"07","row":0,"col":7,"battery":false,"max":1})");
    EXPECT_EQ(j["cables"][0].dump(),
              R"({"no":1,"side1":"Battery","side2":"63","vertical":false,"index":0,"scaleX":0.11,"crosses":[]})");
}

// Two kinds of bad input are kept apart: a whole number past the last level still yields JSON with
// a label and empty lists, while text that is no number is an error of usage.
TEST(Cli, BoardOutsideTheCatalogueIsEmptyAndBadNumbersAreRefused) {
    auto j = Json::parse(cli("board 51 --json").out);
    EXPECT_TRUE(j["nodes"].empty());
    EXPECT_TRUE(j["cables"].empty());
    EXPECT_EQ(j["label"], "Level : 51");
    // Each entry breaks one rule: an argument left out, letters or a fraction in the number, an
    // empty tap between two commas, cable 8 on a board of seven, cable 0 where counting starts at
    // 1, a command that does not exist.
    for (const char* bad : {"board", "board x", "board 3x", "board 1.5", "play", "play abc", "play 1 --taps 1,,2",
                            "play 1 --taps 8", "play 1 --taps 0", "frobnicate"}) {
        Outcome r = cli(bad);
        EXPECT_EQ(r.code, 2) << bad;
        // Both streams are folded together here, so one line break means that nothing else was
        // printed on either of them.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << bad << ": " << r.out;
    }
    EXPECT_EQ(cli("--help").code, 0);
}

TEST(Cli, VersionIsOneLineOfNameAndVersion) {
    Outcome r = cli("--version");
    EXPECT_EQ(r.code, 0);
    // The whole output is compared, so a change of the version number has to be made here too.
    EXPECT_EQ(r.out, "glowgrid-cli 1.0.0\n");
}

// Every command, into a device that takes nothing: a failure, said once on stderr.
TEST(Cli, OutputThatCannotBeWrittenExitsOneWithOneLine) {
    for (const char* args : {"--help", "--version", "levels", "board 3", "board 3 --json", "generate easy-4",
                             "rate 3", "rate 3 --json", "play 1 --taps 1", "play 1 --taps 1 --json", "solve 3",
                             "solve 3 --json", "walk --presses PlayBtn", "walk --presses PlayBtn --json"}) {
        // The order of the redirections matters: stderr is first pointed at the pipe, then stdout
        // alone at /dev/full, the Linux device that fails each write as if the disk were full. The
        // other way round both would go to the device and the message would be lost.
        Outcome r = cli(args, " 2>&1 >/dev/full");
        EXPECT_EQ(r.code, 1) << args;
        // Short output may sit in a buffer until the program ends, so a tool that checks only its
        // single writes could miss this failure. The commands with one line of output cover that
        // case.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
        EXPECT_EQ(r.out.rfind("glowgrid-cli: cannot write the output", 0), 0u) << args << ": " << r.out;
    }
}

TEST(Cli, PlaySolvesLevelOneAndANearSolutionDoesNot) {
    // Nine taps: cables 6 and 7 take two strands each, the other five take one.
    auto j = Json::parse(cli("play 1 --taps 3,4,5,6,6,2,7,7,1 --json").out);
    EXPECT_EQ(j["complete"], true);
    EXPECT_EQ(j["failed"], false);
    EXPECT_EQ(j["timerStarted"], false);
    EXPECT_EQ(j["log"].back(), "Sending True");
    EXPECT_EQ(j["bulbs"].size(), 7u);
    EXPECT_EQ(j["cables"].size(), 7u);
    // The count may exceed the number of lines in the log, but must not fall below it.
    EXPECT_EQ(j["logLines"].get<size_t>() >= j["log"].size(), true);
    // The same taps with one of the two on cable 7 left out: one missing strand keeps the board
    // unsolved, and so the clock goes on running.
    auto near = Json::parse(cli("play 1 --taps 3,4,5,6,6,2,7,1 --json").out);
    EXPECT_EQ(near["complete"], false);
    EXPECT_EQ(near["timerStarted"], true);
}

TEST(Cli, RunningOutOfTimeShowsTheFailPopupWithTheClockStopped) {
    // The clock starts at 360, so 400 seconds run past its end. At 0 Timer::timerCounter opens the
    // popup and stops the clock; the ticks that follow return at once, which is why totalSeconds
    // reads 0 and not -40.
    auto j = Json::parse(cli("play 1 --taps 1 --seconds 400 --json").out);
    EXPECT_EQ(j["failed"], true);
    EXPECT_EQ(j["complete"], false);
    EXPECT_EQ(j["clock"], "0:00");
    EXPECT_EQ(j["totalSeconds"], 0);
    EXPECT_EQ(j["timerStarted"], false);
}

TEST(Cli, LevelsListsFiftyLines) {
    Outcome r = cli("levels");
    ASSERT_EQ(r.code, 0);
    // One heading and fifty levels.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 51);
    // The line break in front ties the match to the start of a line; without it, a row for level
    // 16 or 26 with the same figures would match too.
    EXPECT_NE(r.out.find("\n6 15 42 18 1\n"), std::string::npos);
}

}  // namespace

namespace {

TEST(Cli, WalkDrivesTheGameThroughNamedButtons) {
    // The nine cable presses are the taps that solve level 1 in the play test, with the help put
    // away first. NextBtn belongs to the finished level, so reaching level 2 shows that the solve
    // was noticed.
    auto j = Json::parse(cli("walk --presses \"PlayBtn,HelpOkBtn,cable:3,cable:4,cable:5,cable:6,cable:6,cable:2,"
                             "cable:7,cable:7,cable:1,wait:1,NextBtn\" --json")
                             .out);
    EXPECT_EQ(j["scene"], "GameScene");
    EXPECT_EQ(j["level"], 2);
    // Finishing level 1 unlocks level 2 in the store as well as opening it.
    EXPECT_EQ(j["store"]["maxUnlockedLevelNo"], 2);
    // --store seeds the store before the first press. With 12 as the highest unlocked level,
    // pressing button 13 is allowed but opens nothing, so the walk is still on the level list.
    auto locked = Json::parse(cli("walk --presses LevelsBtn,13 --store maxUnlockedLevelNo=12,isFirstRun=1 --json").out);
    EXPECT_EQ(locked["scene"], "LevelSelectScene");
    // Refused here are a button that does not exist, a cable pressed on the home screen where
    // there is no board, a wait without a number, a store entry without a value, an unknown
    // modifier key and an empty key name.
    for (const char* bad :
         {"walk --presses Nope", "walk --presses cable:1", "walk --presses wait:x",
          "walk --presses PlayBtn --store nonsense", "walk --presses key:Hyper+Q", "walk --presses key:"})
        EXPECT_EQ(cli(bad).code, 2) << bad;
}

TEST(Cli, WalkStepsEveryButtonThePlayersAdditionsBringByName) {
    // Every switch of the settings from the home screen, the level to continue at, undo and redo,
    // then back home and the kept board started over.
    const char* switches[][2] = {{"MusicBtn", "musicOff"},         {"EffectsBtn", "effectsOff"},
                                 {"RelaxedBtn", "relaxedMode"},    {"MotionBtn", "reducedMotion"},
                                 {"ContrastBtn", "highContrast"}, {"VibrationBtn", "isVibrationOff"},
                                 {"RefusedCueBtn", "refusedCue"}};
    std::string presses = "SettingsBtn,";
    // Each switch is pressed once, so each ends up opposite to how an empty store has it.
    for (auto& sw : switches) presses += std::string(sw[0]) + ",";
    presses += "SettingsCloseBtn,ContinueLevelBtn,cable:1,UndoBtn,RedoBtn,PauseBtn,HomeBtn,ContinueLevelBtn,StartOverBtn";
    auto j = Json::parse(cli("walk --store maxUnlockedLevelNo=3,isFirstRun=1 --presses \"" + presses + "\" --json").out);
    for (const auto& step : j["steps"]) EXPECT_TRUE(step["taken"].get<bool>()) << step["press"];
    // One value fits all seven: music, effects and the buzz are kept as "off" marks and start on,
    // the others are kept as "on" marks and start off, so a single press writes 1 either way.
    for (auto& sw : switches) EXPECT_EQ(j["store"][sw[1]], 1) << sw[0];
    EXPECT_EQ(j["scene"], "GameScene");
    EXPECT_EQ(j["level"], 3);
    // Json::array() is an empty list; a default Json would be null and would not compare equal to
    // it.
    EXPECT_EQ(j["popups"], Json::array());
    for (const auto& c : j["board"]["cables"]) EXPECT_EQ(c["cableSize"], 0) << "started over: " << c["no"];
}

TEST(Cli, WalkPressesKeysAsTheDesktopsKeyboardDoes) {
    // Keys alone: Play, the help away, a tap on the cursor's first cable, a pause; then the
    // settings from the pause panel by Tab, high contrast switched on in it (at the top of the
    // second column on a sideways screen).
    auto j = Json::parse(cli("walk --presses \"key:Down,key:Enter,key:Enter,key:Right,key:Space,key:P,key:Tab,"
                             "key:Tab,key:Tab,key:Tab,key:Enter,key:Right,key:Enter\" --json")
                             .out);
    EXPECT_EQ(j["scene"], "GameScene");
    // The settings were opened from the pause panel, which stays open beneath them, and the list
    // keeps that order.
    EXPECT_EQ(j["popups"], Json::parse(R"(["PausePanel","SettingsPanel"])"));
    EXPECT_EQ(j["store"]["highContrast"], 1);
    EXPECT_EQ(j["board"]["cables"][0]["cableSize"], 1);
    for (const auto& step : j["steps"]) EXPECT_TRUE(step["taken"].get<bool>()) << step["press"];
    // A key the screen has no use for is not taken, and the walk goes on.
    auto home = Json::parse(cli("walk --presses key:Z,key:Escape --json").out);
    // key:Z is a key the walk can read but the home screen ignores: the step is listed as not
    // taken. A name it cannot read, such as key:Hyper+Q, ends the walk with code 2 instead.
    EXPECT_FALSE(home["steps"][0]["taken"].get<bool>());
    EXPECT_EQ(home["scene"], "HomeScene");
}

// The store's problems, each said once on stderr and listed in the JSON, the exit code as ever. As
// root, the permission cases run as nobody (setpriv), where root's reach would hide them.
TEST(Cli, WalkSaysEveryStoreProblemOnceOnStderrAndInTheJson) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // folder.
    const fs::path dir = fs::temp_directory_path() / ("glowgrid-problems-" + std::to_string(::getpid()));
    const bool root = ::geteuid() == 0;
    std::error_code ec;
    // Each case is a state of the store's folder before the run, and a part of the message it has
    // to bring. The names only label the trace.
    const struct {
        const char* name;
        const char* store;  // nullptr: none
        bool fifo;
        bool asNobody;   // the folder stays root's: nobody can neither replace nor write in it
        const char* says;  // nullptr: no problem
    } cases[] = {
        {"Sound", "isFirstRun 1\n", false, false, nullptr},
        {"Damaged", "TopScore 12\nmaxUnl", false, false, "is damaged"},
        {"Fifo", nullptr, true, false, "cannot be read"},
        {"NoReadPermission", "isFirstRun 1\n", false, true, "cannot be read"},
        {"FolderNotWritable", nullptr, false, true, "progress cannot be saved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string run = "walk --presses PlayBtn,quit --data-dir " + dir.string();
        // Without root the test's own user is the unprivileged one: the folder is made read-only instead.
        const std::string runner =
            c.asNobody && root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
        // Builds the folder anew for each run, because a run may change what it finds. The text
        // run and the JSON run of one case must meet the same state, or their messages could not
        // be compared.
        auto walk = [&](const std::string& more, const char* redirections) {
            // A folder left read-only by the run before could not be emptied, so its rights come
            // back first. On the very first run there is no folder yet; passing ec keeps that from
            // throwing.
            fs::permissions(dir, fs::perms::owner_all, ec);
            fs::remove_all(dir);
            fs::create_directories(dir);
            // The stream is a temporary that closes at the end of the statement, so the text is in
            // the file before the tool starts.
            if (c.store) std::ofstream(dir / "store.txt") << c.store;
            if (c.fifo) {
                // A plain open of a pipe for reading waits until someone writes to it, and nobody
                // does here. The tool has to notice what kind of file it is, or this case would
                // hang.
                EXPECT_EQ(::mkfifo((dir / "store.txt").c_str(), 0644), 0);
            }
            // With no rights at all even the file's owner is kept out, which makes the case work
            // for an ordinary user as well as for nobody.
            if (c.asNobody && c.store) fs::permissions(dir / "store.txt", fs::perms::none);
            // Reading and entering stay allowed, so only the attempt to write fails.
            if (c.asNobody && !root) fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
            return cli(run + more, redirections, runner);
        };
        // The two runs listen to one stream each: the first to stderr alone, with stdout dropped
        // after stderr has been tied to the pipe, the second to stdout alone, so that its output
        // is pure JSON.
        Outcome text = walk("", " 2>&1 >/dev/null");
        Outcome json = walk(" --json", " 2>/dev/null");
        // The folder becomes writable again before the checks, so that it can be removed
        // afterwards.
        fs::permissions(dir, fs::perms::owner_all);
        EXPECT_EQ(text.code, 0) << text.out;
        ASSERT_EQ(json.code, 0) << json.out;
        const Json problems = Json::parse(json.out)["problems"];
        ASSERT_TRUE(problems.is_array());
        // A sound store must be silent in both forms: nothing on stderr, and a list that is
        // present but empty.
        if (!c.says) {
            EXPECT_EQ(text.out, "");
            EXPECT_EQ(problems, Json::array());
            continue;
        }
        EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 1) << text.out;
        EXPECT_NE(text.out.find(c.says), std::string::npos) << text.out;
        ASSERT_EQ(problems.size(), 1u) << problems.dump();
        EXPECT_NE(problems[0].get<std::string>().find(c.says), std::string::npos) << problems.dump();
        // The two runs are apart in time: a copy's name may carry another second.
        const std::regex digits("[0-9]+");
        // The message on stderr is the JSON's text with the tool's name before it and a line break
        // after it. Each run of digits becomes one "#", so times of different lengths still
        // compare equal.
        EXPECT_EQ(std::regex_replace(text.out, digits, "#"),
                  std::regex_replace("glowgrid-cli: " + problems[0].get<std::string>() + "\n", digits, "#"));
    }
    fs::remove_all(dir);
}

TEST(Cli, WalkKeepsTheStoreInADataDirAndQuitsAsAPlayerClosesTheWindow) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("glowgrid-walk-" + std::to_string(::getpid()));
    // Only removes what an earlier run may have left. The folder is not created here, so the first
    // walk has to make it before it can save.
    std::filesystem::remove_all(dir);
    const std::string where = " --data-dir " + dir.string() + " --json";

    // Undo takes back the tap on cable 4 and redo lays it again, so the board ends with one strand
    // on cable 3 and one on cable 4.
    auto first = Json::parse(cli("walk --presses \"PlayBtn,HelpOkBtn,cable:3,cable:4,UndoBtn,RedoBtn,wait:2,quit\"" +
                                 where).out);
    EXPECT_EQ(first["steps"].back()["press"], "quit");
    // After quit the report still describes the scene and the board the player was on.
    EXPECT_EQ(first["scene"], "GameScene");
    // The board as play --json gives it, field by field.
    auto played = Json::parse(cli("play 1 --taps 3,4 --json").out);
    std::vector<std::string> boardFields, playFields;
    for (auto& [k, v] : first["board"].items()) boardFields.push_back(k);
    for (auto& [k, v] : played.items()) playFields.push_back(k);
    // Only the names of the fields are compared, but in order, since both are gathered into
    // vectors. The values differ: the walk let two seconds pass.
    EXPECT_EQ(boardFields, playFields);
    EXPECT_EQ(first["board"]["cables"][2]["cableSize"], 1);
    EXPECT_EQ(first["board"]["cables"][3]["cableSize"], 1);
    EXPECT_EQ(first["board"]["timerStarted"], true);
    // The store file holds what the walk says it holds: every key, the kept board among them.
    std::map<std::string, int> file;
    std::ifstream in(dir / "store.txt");
    // The file is pairs of key and value parted by white space. This loop takes whole numbers
    // only, which holds for the keys this walk stores.
    for (std::string key; in >> key;) in >> file[key];
    std::map<std::string, int> said;
    for (auto& [k, v] : first["store"].items()) said[k] = v.get<int>();
    // Both maps are sorted by key, so the order of the lines in the file does not matter, while a
    // key missing on either side does.
    EXPECT_EQ(file, said);
    EXPECT_TRUE(said.count("board.level-1.check"));

    // The next walk goes on where the first stopped: the board back, its clock standing.
    auto second = Json::parse(cli("walk --presses PlayBtn,ContinueBtn" + where).out);
    EXPECT_EQ(second["popups"], Json::array());
    // The cables are compared whole, so strands and marks alike have to survive the trip through
    // the store.
    EXPECT_EQ(second["board"]["cables"], first["board"]["cables"]);
    EXPECT_EQ(second["board"]["totalSeconds"], first["board"]["totalSeconds"]);
    EXPECT_EQ(second["board"]["timerStarted"], false);

    auto home = Json::parse(cli("walk --presses wait:1" + where).out);
    // A walk that ends on the home screen reports no board at all, even though the store still
    // keeps one.
    EXPECT_FALSE(home.contains("board"));
    // Nothing may follow quit: the press after it is an error of usage.
    Outcome after = cli("walk --presses quit,PlayBtn" + where);
    EXPECT_EQ(after.code, 2);
    EXPECT_EQ(std::count(after.out.begin(), after.out.end(), '\n'), 1) << after.out;
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST(Cli, SolvePrintsATapListThatPlayCompletes) {
    for (int level : {1, 8, 23, 50}) {
        Outcome s = cli("solve " + std::to_string(level));
        ASSERT_EQ(s.code, 0);
        // Exactly one line, so cutting the last character below removes the line break and nothing
        // of the taps.
        ASSERT_EQ(std::count(s.out.begin(), s.out.end(), '\n'), 1);
        std::string taps = s.out.substr(0, s.out.size() - 1);
        // Digits and commas alone can go back to the shell without quotes.
        EXPECT_EQ(taps.find_first_not_of("0123456789,"), std::string::npos) << taps;
        auto j = Json::parse(cli("play " + std::to_string(level) + " --taps " + taps + " --json").out);
        EXPECT_EQ(j["complete"], true) << "level " << level;
    }
    EXPECT_EQ(cli("solve 1 --count").out, "1 solution: unique\n");
    auto counted = Json::parse(cli("solve 9 --count --json").out);
    // The rate test expects the same 22 for this level, so a change to the level or to the
    // counting has to show in both.
    EXPECT_EQ(counted["solutions"], 22);
    EXPECT_EQ(counted["unique"], false);
    EXPECT_EQ(counted["complete"], true);
    EXPECT_EQ(cli("solve x").code, 2);
}

}  // namespace

namespace {

// The walk names every popup and panel the screen shows, the home screen's panels among them.
TEST(Cli, WalkNamesEveryPanelShown) {
    // Json::array says outright that a list is meant, which a single string in plain braces may
    // not. Where two panels are open, the one opened first comes first.
    const std::pair<const char*, Json> cases[] = {
        {"EndlessBtn", Json::array({"EndlessPanel"})},
        {"SettingsBtn", Json::array({"SettingsPanel"})},
        {"EndlessBtn,EndlessCloseBtn", Json::array()},
        {"PlayBtn", Json::array({"HelpPopUp"})},
        {"PlayBtn,HelpOkBtn,PauseBtn,SettingsBtn", Json::array({"PausePanel", "SettingsPanel"})},
    };
    for (const auto& [presses, popups] : cases)
        EXPECT_EQ(Json::parse(cli(std::string("walk --presses ") + presses + " --json").out)["popups"], popups) << presses;
}

TEST(Cli, GeneratedBoardsTakeACodeWhereverALevelNumberGoes) {
    // The single quotes keep the spaces in the argument. The tool trims them, lowers the case and
    // drops the leading zero, so " HARD-042 " comes back as "hard-42".
    auto g = Json::parse(cli("generate ' HARD-042 ' --json").out);
    EXPECT_EQ(g["level"], 0);
    EXPECT_EQ(g["label"], "Hard · 42") << "the board's title, as the game shows it";
    EXPECT_EQ(g["code"], "hard-42");
    EXPECT_EQ(g["difficulty"], "hard");
    ASSERT_EQ(g["layout"].size(), 7u);
    for (const auto& row : g["layout"]) EXPECT_EQ(row.get<std::string>().size(), 9u);
    EXPECT_EQ(g["nodes"][0]["name"], "Battery");
    // The same board as `board` builds, field for field.
    auto b = Json::parse(cli("board hard-42 --json").out);
    // Not the whole object: generate adds fields of its own, such as the layout and the
    // difficulty.
    for (const char* field : {"level", "label", "nodes", "cables"}) EXPECT_EQ(g[field], b[field]) << field;
    EXPECT_EQ(cli("generate hard-42").out.rfind("Hard · 42\n", 0), 0u);

    // One code of each kind: the lowest number, a common one and a date. Each has to have exactly
    // one solution.
    for (const char* code : {"easy-0", "medium-42", "daily-2026-12-26"}) {
        EXPECT_EQ(cli(std::string("solve ") + code + " --count").out, "1 solution: unique\n") << code;
        Outcome s = cli(std::string("solve ") + code);
        ASSERT_EQ(s.code, 0) << code << ": " << s.out;
        auto p = Json::parse(cli(std::string("play ") + code + " --taps " + s.out.substr(0, s.out.size() - 1) + " --json").out);
        EXPECT_EQ(p["complete"], true) << code;
        EXPECT_EQ(p["code"], code);
        auto r = Json::parse(cli(std::string("rate ") + code + " --json").out);
        EXPECT_EQ(r["solutions"], 1) << code;
        // The generator's difficulty and the one rate measures have to agree. For the daily code
        // this is the only check, since its name does not give a difficulty.
        EXPECT_EQ(r["difficulty"], Json::parse(cli(std::string("generate ") + code + " --json").out)["difficulty"]);
    }

    // In order: no number, a level instead of a code, an unknown difficulty, a negative number, a
    // day February does not have, 2 to the power of 32, which is one more than 32 bits hold, and a
    // space where the hyphen belongs.
    for (const char* bad : {"generate hard-", "generate 5", "board huge-3", "play hard--1 --taps 1",
                            "solve daily-2026-02-30", "rate hard-4294967296", "generate 'hard 3'"}) {
        Outcome r = cli(bad);
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << bad << ": " << r.out;
        // The message has to show the form of a valid code, not merely say that this one is wrong.
        EXPECT_NE(r.out.find("daily-YYYY-MM-DD"), std::string::npos) << bad << ": " << r.out;
    }
}

TEST(Cli, SizedCodesWorkWhereverACodeGoesAndABadSizeIsOneLine) {
    // Rows come before columns in a code. The sizes take in the smallest square, the largest
    // board, and one tall and narrow enough to show if the two were swapped.
    const struct {
        const char* code;
        int rows, cols;
    } sized[] = {{"easy-5x5-1", 5, 5}, {"hard-11x13-3", 11, 13}, {"medium-6x12-7", 6, 12}, {"easy-11x5-2", 11, 5}};
    for (const auto& [code, rows, cols] : sized) {
        auto g = Json::parse(cli(std::string("generate ") + code + " --json").out);
        EXPECT_EQ(g["rows"], rows) << code;
        EXPECT_EQ(g["cols"], cols) << code;
        ASSERT_EQ(g["layout"].size(), static_cast<size_t>(rows)) << code;
        EXPECT_EQ(g["layout"][0].get<std::string>().size(), static_cast<size_t>(cols)) << code;
        Outcome s = cli(std::string("solve ") + code);
        ASSERT_EQ(s.code, 0) << code << ": " << s.out;
        auto p = Json::parse(cli(std::string("play ") + code + " --taps " + s.out.substr(0, s.out.size() - 1) + " --json").out);
        EXPECT_EQ(p["complete"], true) << code;
        EXPECT_EQ(Json::parse(cli(std::string("rate ") + code + " --json").out)["solutions"], 1) << code;
        // board and generate have to read the size from the code alike, or they would build
        // different nodes.
        EXPECT_EQ(Json::parse(cli(std::string("board ") + code + " --json").out)["nodes"], g["nodes"]) << code;
    }
    EXPECT_EQ(Json::parse(cli("generate hard-42 --json").out)["rows"], 7);
    // The standard size is 7 by 9, and spelling it out adds nothing: the code returns to its short
    // form, so that one board goes by one code.
    EXPECT_EQ(Json::parse(cli("generate HARD-7x9-42 --json").out)["code"], "hard-42");
    // 12 and 4 rows lie just outside the 5 to 11 that are allowed, 14 columns lies one past the
    // widest board above, and 0 by 0 is no board.
    for (const char* bad : {"board easy-12x5-1", "play hard-4x9-3 --taps 1", "generate medium-5x14-0", "solve easy-0x0-1"}) {
        Outcome r = cli(bad);
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << bad << ": " << r.out;
        EXPECT_NE(r.out.find("5 to 11"), std::string::npos) << bad << ": " << r.out;
    }
}

// hint: the next move with its reason, {solved: true} on a solved board, {wrong, text} on a broken
// one, exit 0 for all three; a bad board, code or tap list exits 2 with one line.
TEST(Cli, HintSaysWhy) {
    const std::string code = "medium-7";
    auto board = Json::parse(cli("board " + code + " --json").out);
    std::set<std::string> names;
    for (const auto& n : board["nodes"]) names.insert(n["name"].get<std::string>());
    const std::string taps = cli("solve " + code).out;
    // The solution as strands per cable, cable n at index n - 1. A medium code has only one
    // solution, so every right hint must agree with it.
    std::vector<int> solution(board["cables"].size(), 0);
    for (size_t at = 0; at < taps.size();) {
        const size_t end = taps.find_first_of(",\n", at);
        // Each tap adds one strand: "3,6,6" and a line break give one at index 2 and two at index
        // 5. The line break closes the last number, so the search finds an end for it too.
        ++solution[std::stoi(taps.substr(at, end - at)) - 1];
        at = end + 1;
    }

    Outcome first = cli("hint " + code + " --json");
    ASSERT_EQ(first.code, 0) << first.out;
    auto h = Json::parse(first.out);
    for (const char* key : {"cable", "strands", "rule", "tier", "pieces", "text"}) EXPECT_TRUE(h.contains(key)) << key;
    // The hint names the cable's full number of strands in the solution, not the next single one.
    EXPECT_EQ(h["strands"], solution[h["cable"].get<int>() - 1]);
    const std::set<std::string> rules{"counting", "crossing", "pair", "isolation", "reach", "look-ahead"};
    EXPECT_TRUE(rules.count(h["rule"].get<std::string>())) << h["rule"];
    // Tier 0 is left for a hint without a rule behind it, as on level 20 below; here a deduction
    // is required.
    EXPECT_GE(h["tier"].get<int>(), 1);
    EXPECT_LE(h["tier"].get<int>(), 2) << "a medium board";
    ASSERT_FALSE(h["pieces"].empty());
    // The pieces are names of nodes on this very board, so whoever shows the hint can find and
    // light them.
    for (const auto& piece : h["pieces"]) EXPECT_TRUE(names.count(piece.get<std::string>())) << piece;
    Outcome line = cli("hint " + code);
    EXPECT_EQ(std::count(line.out.begin(), line.out.end(), '\n'), 1) << line.out;
    EXPECT_NE(line.out.find(h["text"].get<std::string>()), std::string::npos) << line.out;

    // With the whole solution laid there is no move left, and the answer is this one field alone.
    // The line break is cut from the taps because they are put back into a shell command.
    EXPECT_EQ(cli("hint " + code + " --json --taps " + taps.substr(0, taps.size() - 1)).out, "{\"solved\":true}\n");
    // A cable the solution leaves empty, laid: the board is broken and the hint names it.
    int empty = 0;
    while (solution[empty] != 0) ++empty;
    // Index plus one is the cable's number. As the board has a single solution, a strand on a
    // cable that solution leaves empty cannot be right.
    Outcome wrong = cli("hint " + code + " --json --taps " + std::to_string(empty + 1));
    EXPECT_EQ(wrong.code, 0);
    auto w = Json::parse(wrong.out);
    EXPECT_EQ(w["wrong"], empty + 1);
    EXPECT_FALSE(w["text"].get<std::string>().empty());

    // A level's many solutions: where no tier reaches the cable the hint has always laid, one way on.
    auto level = Json::parse(cli("hint 20 --json").out);
    EXPECT_EQ(level["rule"], "solution");
    EXPECT_EQ(level["tier"], 0);
    EXPECT_EQ(level["text"].get<std::string>().rfind("One way on: ", 0), 0u);

    for (const char* bad :
         {"hint", "hint huge-3", "hint 60", "hint 0", "hint 1 --taps 99", "hint 1 --taps x", "hint 1 --frames 3"}) {
        // A level outside the catalogue is an error here, unlike for board, which answers 51 with
        // an empty board.
        Outcome r = cli(bad);
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << bad << ": " << r.out;
    }
}

// Marks: walk's mark:N holds a press on a cable; play --json and walk's board say which are marked.
TEST(Cli, MarksShowInPlayAndWalk) {
    // Three cables are marked, and cable 5 is then tapped: that leaves marks on 3 and 1 only.
    auto walk = Json::parse(cli("walk --presses PlayBtn,HelpOkBtn,mark:3,mark:5,cable:5,mark:1 --json").out);
    const auto& cables = walk["board"]["cables"];
    ASSERT_FALSE(cables.empty());
    for (const auto& c : cables) {
        const int no = c["no"].get<int>();
        EXPECT_EQ(c["marked"], no == 3 || no == 1) << "cable " << no;
    }
    EXPECT_EQ(cables[4]["cableSize"], 1) << "a tap takes the mark off and lays a strand";
    for (const auto& step : walk["steps"]) EXPECT_TRUE(step["taken"].get<bool>()) << step["press"];
    auto play = Json::parse(cli("play 1 --taps 1 --json").out);
    // play has no way to mark in its taps, yet the field is there and false, so both outputs have
    // the same shape.
    for (const auto& c : play["cables"]) EXPECT_EQ(c["marked"], false);
    // The first level has seven cables, so 99 is refused like a tap on a cable that is not there.
    Outcome bad = cli("walk --presses PlayBtn,HelpOkBtn,mark:99 --json");
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(std::count(bad.out.begin(), bad.out.end(), '\n'), 1) << bad.out;
}

TEST(Cli, RateMeasuresEveryLevel) {
    Outcome r = cli("rate");
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 51);
    // This heading gives the row below its meaning: level 1, 7 bulbs, 1 solution, depth 0, rounds
    // 0, easy, then 10 deductions of tier 1 and none of the others.
    EXPECT_EQ(r.out.rfind("level bulbs solutions depth rounds difficulty tier1 tier2 lookahead\n", 0), 0u) << r.out;
    // Forced moves alone solve level 1: ten deductions of counting lay it.
    EXPECT_NE(r.out.find("\n1 7 1 0 0 easy 10 0 0\n"), std::string::npos) << r.out;
    auto nine = Json::parse(cli("rate 9 --json").out);
    EXPECT_EQ(nine["solutions"], 22);
    EXPECT_EQ(nine["bulbs"], 23);
    // Level 5 has one solution, and only a look-ahead finds it.
    auto five = Json::parse(cli("rate 5 --json").out);
    EXPECT_EQ(five["solutions"], 1);
    // Only above zero, not an exact count: the rating may find its way with more or fewer steps,
    // but it needs both kinds.
    EXPECT_GT(five["tier1"].get<int>(), 0);
    EXPECT_GT(five["lookahead"].get<int>(), 0);
    EXPECT_EQ(five["difficulty"], "hard");
}

}  // namespace

namespace {

// The figures the panel shows, from the outside: an empty store, then a walk's solve of the daily
// puzzle on a day of the walk's choosing, read on that day and on later ones.
TEST(Cli, StatsReadsTheStoreAWalkLeftOnTheDayItIsToldAndTheClipboardHoldsTheShareLine) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("glowgrid-stats-" + std::to_string(::getpid()));
    // stats is then asked about a folder that does not exist, which has to read as an empty store
    // and not as an error.
    std::filesystem::remove_all(dir);
    const std::string where = " --data-dir " + dir.string();
    Outcome r = cli("stats --json" + where + " --date 2027-01-31");
    ASSERT_EQ(r.code, 0) << r.out;
    // The whole text is compared, so the order of fields counts. A time that has not been set is
    // null and not 0, and the other sizes are listed though nothing was played on them.
    EXPECT_EQ(Json::parse(r.out).dump(),
              R"({"levels":{"solved":0,"bestTotalSeconds":0},"grades":{"easy":{"solved":0,"bestSeconds":null,)"
              R"("medianSeconds":null,"recent":[]},"medium":{"solved":0,"bestSeconds":null,"medianSeconds":null,)"
              R"("recent":[]},"hard":{"solved":0,"bestSeconds":null,"medianSeconds":null,"recent":[]}},)"
              R"("daily":{"streak":0,"longest":0,"days":[]},"sizes":{"5x7":{"easy":{"solved":0,"bestSeconds":null,)"
              R"("medianSeconds":null,"recent":[]},"medium":{"solved":0,"bestSeconds":null,"medianSeconds":null,)"
              R"("recent":[]},"hard":{"solved":0,"bestSeconds":null,"medianSeconds":null,"recent":[]}},)"
              R"("9x11":{"easy":{"solved":0,"bestSeconds":null,"medianSeconds":null,"recent":[]},"medium":{"solved":0,)"
              R"("bestSeconds":null,"medianSeconds":null,"recent":[]},"hard":{"solved":0,"bestSeconds":null,)"
              R"("medianSeconds":null,"recent":[]}}}})");

    Outcome taps = cli("solve daily-2027-01-31");
    ASSERT_EQ(taps.code, 0) << taps.out;
    // Two seconds pass after the first tap, while the clock runs.
    std::string steps = "EndlessBtn,TodayBtn";
    // With "3,4" and a line break the size is 4: the loop reads from 0 and from 2, then stops at
    // 4. next is set in the body before the step at the end uses it.
    for (size_t at = 0, next; at < taps.out.size() - 1; at = next + 1) {
        next = taps.out.find_first_of(",\n", at);
        steps += ",cable:" + taps.out.substr(at, next - at) + (at == 0 ? ",wait:2" : "");
    }
    // The walk gets the date of the puzzle solved above, so that TodayBtn opens the board these
    // taps belong to.
    r = cli("walk --json --date 2027-01-31 --presses \"" + steps + ",wait:2,ShareBtn\"" + where);
    ASSERT_EQ(r.code, 0) << r.out;
    Json walk = Json::parse(r.out);
    // The store can hold text as well as numbers: this is a string, although it consists of
    // digits.
    EXPECT_EQ(walk["store"]["dailyDays"], "20270131");
    EXPECT_EQ(walk["store"]["dailyLongest"], 1);
    const std::string line = walk["clipboard"];
    // The check stops after the minutes, since the exact seconds depend on how long the taps take.
    EXPECT_EQ(line.rfind("Glowgrid · Daily · Sun 31 Jan 2027 · 0:", 0), 0u) << line;
    // The rest of the line from there on: no hints were used, and the code at the end lets others
    // open the same board.
    EXPECT_EQ(line.substr(line.find(" · no hints")), " · no hints · daily-2027-01-31");

    // The day after, the streak stands; a day later it has gone; in March, January's days are gone.
    struct Read {
        const char* date;
        int streak;
        size_t days;
    };
    for (const Read& d : {Read{"2027-02-01", 1, 1}, Read{"2027-02-02", 0, 1}, Read{"2027-03-01", 0, 0}}) {
        Json j = Json::parse(cli(std::string("stats --json --date ") + d.date + where).out);
        EXPECT_EQ(j["daily"]["streak"], d.streak) << d.date;
        // The longest streak is a record, so it stays at 1 when the current one drops to 0.
        EXPECT_EQ(j["daily"]["longest"], 1) << d.date;
        EXPECT_EQ(j["daily"]["days"].size(), d.days) << d.date;
        const auto& grade = j["grades"]["hard"];  // a Sunday's puzzle is hard
        EXPECT_EQ(grade["solved"], 1);
        ASSERT_EQ(grade["recent"].size(), 1u);
        // With one solve the median is that solve's own time.
        EXPECT_EQ(grade["medianSeconds"], grade["recent"][0]);
        // The two seconds waited after the first tap are the least this solve can have taken.
        EXPECT_GE(grade["recent"][0].get<double>(), 2.0);
    }
    EXPECT_EQ(Json::parse(cli("walk --json --presses StatsBtn" + where).out)["popups"], Json::array({"StatsPanel"}));
    // Nothing was shared in this walk, so the clipboard is null and not an empty text.
    EXPECT_EQ(Json::parse(cli("walk --json --presses StatsBtn").out)["clipboard"], nullptr);
    // A day that does not exist, a word, a real day that is too early to be taken, and an empty
    // folder name, which the escaped quotes carry through the shell as an argument.
    for (const char* bad : {"stats --date 2027-02-30", "stats --date tomorrow", "walk --presses PlayBtn --date 1999-12-31",
                            "stats --data-dir \"\""}) {
        Outcome b = cli(bad);
        EXPECT_EQ(b.code, 2) << bad;
        EXPECT_EQ(std::count(b.out.begin(), b.out.end(), '\n'), 1) << bad << ": " << b.out;
    }
    std::filesystem::remove_all(dir);
}

// The endless panel's other sizes beside the standard board's figures: each difficulty as `grades`
// has it, and in the text form a size only once it has a solve.
TEST(Cli, StatsSizesHoldTheOtherBoardSizesFigures) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("glowgrid-sizes-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Times are stored in thousandths of a second, with commas between them. The standard board's
    // keys have no size in them; the other sizes add theirs at the end, as in "best.medium.5x7".
    std::ofstream(dir / "store.txt") << "recent.easy 30000\nsolvedEasy 1\nrecent.medium.5x7 8000,4000,6500\n"
                                        "solvedMedium.5x7 3\nbest.medium.5x7 4000\n";
    const std::string where = " --data-dir " + dir.string() + " --date 2027-01-04";
    Outcome r = cli("stats --json" + where);
    ASSERT_EQ(r.code, 0) << r.out;
    const Json j = Json::parse(r.out);
    EXPECT_EQ(j["grades"]["easy"]["recent"], Json::array({30.0}));
    ASSERT_EQ(j["sizes"].size(), 2u);
    const Json& small = j["sizes"]["5x7"]["medium"];
    EXPECT_EQ(small["solved"], 3);
    EXPECT_EQ(small["bestSeconds"], 4);
    // Sorted, the three times are 4.0, 6.5 and 8.0, and the middle one is the median. The recent
    // list below keeps the order of the store.
    EXPECT_EQ(small["medianSeconds"], 6.5);
    EXPECT_EQ(small["recent"], Json::array({8.0, 4.0, 6.5}));
    for (const char* grade : {"easy", "medium", "hard"}) {
        // The standard board's hard grade has no solve either, so it serves as the pattern of an
        // empty grade.
        EXPECT_EQ(j["sizes"]["9x11"][grade], j["grades"]["hard"]) << grade << ": nothing played";
        EXPECT_EQ(j["sizes"]["5x7"][grade].size(), j["grades"][grade].size()) << grade;
    }
    const std::string text = cli("stats" + where).out;
    const size_t at = text.find("5x7 boards:\n");
    ASSERT_NE(at, std::string::npos) << text;
    // The search starts at the heading of the 5x7 boards, so a line for the standard board further
    // up cannot match.
    EXPECT_NE(text.find("  medium: 3 solved, best 4.0 s, median 6.5 s, recent [8.0,4.0,6.5]", at), std::string::npos)
        << text;
    EXPECT_EQ(text.find("9x11"), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

}  // namespace
