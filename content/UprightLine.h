#pragma once
// Named pieces in one line on an upright screen: a row across or a column down, centred on a point.
// The line is laid out at creation, once every piece made before it has settled whether it shows,
// so a piece that hides itself (an offer with nothing to offer) leaves no gap, and pieces added to
// a scene later only need naming here.

#include <array>
#include <cstddef>
#include <initializer_list>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace content {

class UprightLine : public eng::Behaviour<UprightLine> {
public:
    struct Piece {
        const char* name = nullptr;  // a name the scene's code spells out
        float slots = 1;  // places it takes in the line
        float dy = 0;     // its button stands this far above its own centre
        float scale = 1;  // against the line's scale
    };
    static constexpr size_t kMostPieces = 6;
    std::array<Piece, kMostPieces> pieces{};  // those named, then empty ones

    bool across = true;
    eng::Vec2 centre{};
    float slot = 1;   // a place's width in a row, its height in a column, canvas units
    float scale = 1;  // every piece's scale upright

    // A line made last in a scene's build, so that it is created after the pieces it lays out.
    static UprightLine* make(eng::Engine& e, bool across, eng::Vec2 centre, float slot, float scale,
                             std::initializer_list<Piece> pieces);

    void onCreate() override;
};

}  // namespace content
