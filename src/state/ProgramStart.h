#pragma once
// The static state of the game (GameManager's values, the clock) as a new process finds it. Every
// program, test, benchmark and fuzz target calls this once before its first scene, through the one
// start-up call (content::start) when it has the content.

namespace state {

void resetAtProgramStart();

}  // namespace state
