#pragma once
// The hint's reason on the screen: one line where the screen is wide; on an upright screen two,
// broken at the space nearest the middle, in the gap between the board's frame and the row of
// buttons under it, so a phone shows it large enough to read.

#include <cstddef>

#include "platform/Component.h"
#include "platform/Sprite.h"
#include "platform/Ui.h"

namespace content {

class ReasonLook : public eng::Behaviour<ReasonLook> {
public:
    static constexpr size_t kUprightLine = 36;  // letters an upright screen's line holds at its size

    eng::UIText* label = nullptr;
    eng::SpriteRenderer* frame = nullptr;  // the board's frame
    eng::GameObject* row = nullptr;        // a button of the row under the board, upright

    void update() override;
    void visitRefs(eng::RefVisitor& v) override;

private:
    void standUnderTheBoard();
};

}  // namespace content
