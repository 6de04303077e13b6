#pragma once
// Prepares the level-select screen: numbers its 50 buttons and locks those past the furthest
// unlocked level.

#include "platform/GameObject.h"

class LevelMenuGenerator : public eng::Behaviour<LevelMenuGenerator> {
public:
    void onCreate() override;
};
