#pragma once
// The completion watcher of a board laid out by hand: every frame, no popup.

#include <vector>

#include "platform/GameObject.h"

class LevelManager : public eng::Behaviour<LevelManager> {
public:
    std::vector<eng::GameObject*> levelArray;  // may be filled with the scene; nothing reads it

    void update() override;
    bool isGameOver();
    void visitRefs(eng::RefVisitor& v) override { v(levelArray); }

private:
    bool isLevelOver = false;
};
