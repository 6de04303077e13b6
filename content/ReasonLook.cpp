#include "content/ReasonLook.h"

#include <algorithm>

#include "platform/Engine.h"

namespace content {

void ReasonLook::update() {
    if (!label) return;
    const bool upright = eng::Engine::current().isUpright();
    if (upright) standUnderTheBoard();
    if (label->text == shown_ && upright == upright_) return;  // the hint has said nothing new
    std::string words = label->text;
    std::replace(words.begin(), words.end(), '\n', ' ');
    if (upright && words.size() > kUprightLine) {
        const size_t middle = words.size() / 2;
        auto off = [middle](size_t i) { return i > middle ? i - middle : middle - i; };
        size_t at = std::string::npos;
        for (size_t i = 0; i < words.size(); ++i)
            if (words[i] == ' ' && (at == std::string::npos || off(i) < off(at))) at = i;
        if (at != std::string::npos) words[at] = '\n';
    }
    label->text = shown_ = std::move(words);
    upright_ = upright;
}

// Halfway between the board's frame on the screen and the top of the buttons' row: the board
// shrinks on a narrower screen, so the gap moves with the shape.
void ReasonLook::standUnderTheBoard() {
    auto* rect = row ? row->getComponent<eng::UIRect>() : nullptr;
    if (!frame || !rect) return;
    const eng::Engine& e = eng::Engine::current();
    const eng::Vec2 c = frame->gameObject()->transform.position().xy(), h{frame->size.x / 2, frame->size.y / 2};
    float bottom = eng::Engine::kCanvasHalfHeight;
    for (eng::Vec2 corner : {eng::Vec2{c.x - h.x, c.y - h.y}, eng::Vec2{c.x + h.x, c.y - h.y},
                             eng::Vec2{c.x - h.x, c.y + h.y}, eng::Vec2{c.x + h.x, c.y + h.y}})
        bottom = std::min(bottom, e.worldToCanvas(corner).y);
    const float top = rect->canvasCentre().y + rect->hitSize().y / 2;
    label->gameObject()->transform.localPosition.y = (bottom + top) / 2;
}

void ReasonLook::visitRefs(eng::RefVisitor& v) {
    v(label);
    v(frame);
    v(row);
}

}  // namespace content
