#pragma once
// Undo and redo of the player's accepted taps, back to the board as it opened. It hears the board's
// moves as values; a step plays one move back or forward, and the nodes and cables then follow
// through their own frames, exactly as after a tap. The clock is never touched, and nothing moves while a popup shows or the
// game is paused.

#include <cstdint>
#include <vector>

#include "board/MoveListener.h"
#include "model/Move.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

class BoardKeeper;
class LevelGenerator;

class MoveHistory : public eng::Behaviour<MoveHistory>, public MoveListener {
public:
    LevelGenerator* board = nullptr;
    BoardKeeper* keeper = nullptr;  // whose popups stop a step
    eng::UIButton* undoButton = nullptr;
    eng::UIButton* redoButton = nullptr;
    const eng::AudioClip* undoSound = nullptr;  // a soft reverse click
    const eng::AudioClip* redoSound = nullptr;  // the tap's own click

    // The game scene's history, or none on the other screens: what keys and buttons call.
    static MoveHistory* inScene();

    // An accepted tap or hint is kept; a new one ends what could be replayed.
    void moved(const model::Move& m, MoveOrigin origin) override;
    bool undo();  // false when nothing was taken back
    bool redo();
    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }

    void onCreate() override;
    void update() override { showButtons(); }
    void visitRefs(eng::RefVisitor& v) override;

private:
    // The lists hold each move as its five numbers, so they share the code of every list of ints.
    using Steps = std::vector<int32_t>;
    static void push(Steps& steps, const model::Move& m);
    static model::Move last(const Steps& steps);
    static void pop(Steps& steps);

    bool mayStep() const;
    // Undo and redo alike: the last move of `from` played (reversed for an undo) and moved to `to`.
    bool travel(Steps& from, Steps& to, MoveOrigin origin, const eng::AudioClip* sound);
    void showButtons();

    Steps done_;
    Steps undone_;
};
