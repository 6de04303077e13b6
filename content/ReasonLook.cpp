#include "content/ReasonLook.h"

#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"

namespace content {

// Works on the label's words where they stand: the hint writes them in one line, this look breaks
// them upright and joins them again sideways.
void ReasonLook::update() {
    if (!label) return;
    std::string& words = label->text;
    const size_t broken = words.find('\n');
    if (!eng::Engine::current().isUpright()) {
        if (broken != std::string::npos) words[broken] = ' ';
        return;
    }
    standUnderTheBoard();
    if (broken != std::string::npos || words.size() <= kUprightLine) return;
    const size_t half = words.size() / 2, after = words.find(' ', half), before = words.rfind(' ', half);
    const size_t at =
        before == std::string::npos || (after != std::string::npos && after - half < half - before) ? after : before;
    if (at != std::string::npos) words[at] = '\n';
}

// Halfway between the board's frame and the top of the buttons' row: the board shrinks on a
// narrower screen, so the gap moves with the shape. Upright the board is turned a quarter round,
// so the frame's width runs down the screen.
void ReasonLook::standUnderTheBoard() {
    const eng::Camera* cam = eng::Camera::main();
    auto* rect = row ? row->getComponent<eng::UIRect>() : nullptr;
    if (!frame || !rect || !cam) return;
    const float bottom = eng::Engine::current().worldToCanvas(frame->gameObject()->transform.position().xy()).y -
                         frame->size.x / 2 * eng::Engine::kCanvasHalfHeight / cam->orthographicSize;
    const float top = rect->canvasCentre().y + rect->hitSize().y / 2;
    label->gameObject()->transform.localPosition.y = (bottom + top) / 2;
}

void ReasonLook::visitRefs(eng::RefVisitor& v) {
    v(label);
    v(frame);
    v(row);
}

}  // namespace content
