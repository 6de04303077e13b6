#pragma once
// Fits an object to the screen's width once, at creation: stretched and moved along x in
// proportion to the screen's aspect ratio against the 1.5 the screens were laid out for.

#include "platform/GameObject.h"

class ScaleRepositionSeript : public eng::Behaviour<ScaleRepositionSeript> {
public:
    bool isXScalable = false;
    bool isRepositionable = false;
    bool isYScalable = false;  // kept with the others; nothing depends on it
    float scaleFactor = 1;     // worked out at creation

    void onCreate() override;
};
