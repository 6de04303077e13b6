#pragma once
// Fits an object to the screen's width once, at creation: stretched and moved along x in
// proportion to the screen's aspect ratio against the 1.5 the screens were laid out for. An object
// with a place of its own on upright (or near-square) screens, created on one, is fitted the first
// time it stands in its sideways place instead: that place is fitted to a sideways screen.

#include "platform/GameObject.h"

class ScaleRepositionSeript : public eng::Behaviour<ScaleRepositionSeript> {
public:
    bool isXScalable = false;
    bool isRepositionable = false;
    bool isYScalable = false;  // kept with the others; nothing depends on it
    float scaleFactor = 1;     // worked out at creation

    void onCreate() override;
    void onScreenShape() override;

private:
    void fit();
    bool waiting_ = false;  // created in a place of its own: the fit waits for its sideways place
};
