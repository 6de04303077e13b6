#pragma once
// What must hold on the game's board whatever the player did: strand counts within 0 to 2, never
// two crossing cables laid, and once taps stop and the board stands still, the four promises of
// the power spread.

#include <string>
#include <vector>

#include "app/driver/Driver.h"

class Cable;
class LevelGenerator;

namespace checks {

// Two cables cross when one runs through the gap the other spans, judged from their end nodes alone.
bool crossing(const Cable& a, const Cable& b);

// The strands of every cable, in board order.
std::vector<int> strands(const LevelGenerator& board);

// Empty when sound; otherwise what is broken. Holds at any moment.
std::string countFault(const LevelGenerator& board);
// Between two moments with a tap or none in between: each cable changed by at most one step of
// 0, 1, 2, 0, only `maxChanged` of them, and none was laid across a laid cable.
std::string tapFault(const LevelGenerator& board, const std::vector<int>& before, size_t maxChanged);
// Whether a tap at this point of the canvas reaches a button that sets strands by a rule of its own
// (undo, redo, a kept board put back): the tap rule says nothing about what such a press changes.
bool reachesStrandButton(const eng::Engine& engine, eng::Vec2 canvas);
bool isStrandButton(const eng::GameObject* o);
// The four promises, on a board that stands still.
std::string settledFault(const LevelGenerator& board);

// Runs frames until no count, power or light changes from one frame to the next.
enum class Settled { Still, Moving, Replaced };  // Moving: still changing after `maxFrames`
Settled settle(driver::Driver& drive, int maxFrames = 200);

}  // namespace checks
