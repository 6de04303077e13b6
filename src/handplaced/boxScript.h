#pragma once
// A test object for hand-placed boards: it logs its taps.

#include "platform/GameObject.h"
#include "platform/Services.h"

class boxScript : public eng::Behaviour<boxScript> {
public:
    bool isClicked = false;  // kept for scenes that set it; nothing reads it

    void onTapRelease() override { eng::log("on clicked"); }
};
