#pragma once
// What hears of the board's moves as values: the history, the keeper. The board tells each listener
// of every move it takes, with where the move came from.

#include "model/Move.h"

enum class MoveOrigin { Tap, Hint, Undo, Redo, Restore };

class MoveListener {
public:
    virtual ~MoveListener() = default;
    virtual void moved(const model::Move& m, MoveOrigin origin) = 0;
    // A tap reached a cable while the game runs, taken or refused.
    virtual void tapReached() {}
};
