#pragma once
// Undo and redo of the player's accepted taps, back to the board as it opened. A step sets one
// cable's strand count back or forward; the nodes and cables then follow through their own frames,
// exactly as after a tap. The clock is never touched, and nothing moves while a popup shows or the
// game is paused.

#include <cstdint>
#include <vector>

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

class BoardKeeper;
class LevelGenerator;

class MoveHistory : public eng::Behaviour<MoveHistory> {
public:
    LevelGenerator* board = nullptr;
    BoardKeeper* keeper = nullptr;  // keeps the board after every step
    eng::UIButton* undoButton = nullptr;
    eng::UIButton* redoButton = nullptr;
    const eng::AudioClip* undoSound = nullptr;  // a soft reverse click
    const eng::AudioClip* redoSound = nullptr;  // the tap's own click

    // The game scene's history, or none on the other screens: what keys and buttons call.
    static MoveHistory* inScene();

    // An accepted tap. A new tap ends what could be replayed.
    void record(int32_t cableNo, int32_t from, int32_t to);
    bool undo();  // false when nothing was taken back
    bool redo();
    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }

    void onCreate() override { showButtons(); }
    void update() override { showButtons(); }
    void visitRefs(eng::RefVisitor& v) override;

private:
    struct Step {
        int32_t cableNo;
        int32_t from;
        int32_t to;
    };
    // The lists hold each step as its three numbers, so they share the code of every list of ints.
    using Steps = std::vector<int32_t>;
    static void push(Steps& steps, const Step& s);
    static Step last(const Steps& steps);
    static void pop(Steps& steps);

    bool mayStep() const;
    bool setStrands(int32_t cableNo, int32_t size, const eng::AudioClip* sound);
    void showButtons();

    Steps done_;
    Steps undone_;
};
