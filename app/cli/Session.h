#pragma once
// One run of the real game, headless: the content's scenes on the headless backend.

#include <string>
#include <vector>

#include "platform/Headless.h"

class LevelGenerator;
class Cable;

namespace cli {

class Session {
public:
    Session();
    ~Session();

    eng::HeadlessGame game;

    // Opens "GameScene" on level `level`; its board is built by then.
    void openLevel(int level);
    void open(const std::string& scene);
    LevelGenerator* board() const;
    Cable* cable(int no) const;  // by its number on the board, or none
    bool popupShown(const std::string& name) const;
    std::string labelText(const std::string& objectName) const;
    // Presses the help popup's button if it shows, and lets it slide away.
    void dismissHelp();
};

// "3,3,12" -> {3, 3, 12}; false for anything else (an empty text is an empty list).
bool parseTapList(const std::string& text, std::vector<int>& out);
// "a,b,c" -> {a, b, c}, each trimmed; false if any is empty.
bool parseList(const std::string& text, std::vector<std::string>& out);
// "key=1,other=2" -> pairs; false for anything else.
bool parseStore(const std::string& text, std::vector<std::pair<std::string, int>>& out);
// A whole decimal number in 32 bits, white space around it allowed.
bool parseInt(const std::string& text, int& out);

}  // namespace cli
