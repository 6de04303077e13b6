#pragma once
// Draws a frame's list on the page's 2D canvas. The art is the page's own SVG images, drawn by the
// browser at the size they are shown and kept per size and colour; shapes are canvas paths; text
// is the canvas's own, in the game's face.

#include <string>
#include <vector>

#include "platform/Callback.h"
#include "platform/DrawList.h"

namespace eng::web {

class WebCanvas {
public:
    using LogFn = Callback<void(const std::string&)>;

    WebCanvas(const char* selector, LogFn log);

    // Draws the list into the game's area, whose corner is at (x, y) canvas pixels; the rest of the
    // canvas shows the list's background.
    void draw(const DrawList& list, int x, int y);
    // Art or a face has arrived since the last frame was drawn: the screen needs drawing again.
    bool assetsArrived() const;
    // The last frame drawn had all its pictures and faces: nothing was left out for want of them.
    bool lastFrameWhole() const;

private:
    void drawShape(const DrawList::Item& item, int shape);
    void drawArt(const DrawList::Item& item);
    void drawText(const DrawList::Item& item);

    LogFn log_;
    std::vector<std::string> unknown_;  // shape names already reported: a few at most, a plain list
};

}  // namespace eng::web
