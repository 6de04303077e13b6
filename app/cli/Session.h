#pragma once
// The tool's run of the game, and the readers of its lists.

#include <string>
#include <vector>

#include "app/driver/HeadlessDriver.h"

namespace cli {

// One run of the tool: the real game, headless.
using Session = driver::HeadlessDriver;

// "3,3,12" -> {3, 3, 12}; false for anything else (an empty text is an empty list).
bool parseTapList(const std::string& text, std::vector<int>& out);
// "a,b,c" -> {a, b, c}, each trimmed; false if any is empty.
bool parseList(const std::string& text, std::vector<std::string>& out);
// "key=1,other=2" -> pairs; false for anything else.
bool parseStore(const std::string& text, std::vector<std::pair<std::string, int>>& out);
// A whole decimal number in 32 bits, white space around it allowed.
bool parseInt(const std::string& text, int& out);
// Seconds of game time, 0 to kMaxSeconds, blanks around allowed: never a NaN or 1e300.
bool parseSeconds(const std::string& text, double& out);

}  // namespace cli
