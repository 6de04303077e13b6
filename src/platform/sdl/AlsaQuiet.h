#pragma once
// libasound writes lines of its own to stderr when a machine has no sound card, before SDL can
// report the one failure the game says itself. This turns its messages off for the process.

namespace eng::sdl {

class AlsaQuiet {
public:
    // Loads libasound at run time if it is there (the game does not link it) and gives it a
    // handler that says nothing; the library stays loaded so the handler stays. Safe to call often.
    static void silence();
};

}  // namespace eng::sdl
