#pragma once
// Rectangular hit areas, turned and scaled with their objects, and the area overlap query.

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

class BoxHitArea : public Behaviour<BoxHitArea> {
public:
    Vec2 offset{};    // centre, in the object's own space
    Vec2 size{1, 1};  // in the object's own space
    // Taps this close (board units) to either end of the long centre line are not taken: a piece
    // stands there. The overlap query still sees the whole box.
    float tapDeadRadius = 0;

    // The four corners in the board's plane, as the object stands now.
    std::array<Vec2, 4> worldCorners() const;
    bool contains(Vec2 worldPoint) const;
    bool takesTapAt(Vec2 worldPoint) const;
    Vec2 worldCentre() const;
    // A point on the box's long centre line, at fraction t from one end to the other.
    Vec2 worldPointAlong(float t) const;
    // How far a point lies from that centre line, in board units.
    float distanceToCentreLine(Vec2 worldPoint) const;
};

// Every hit area of an active object that overlaps the axis-aligned rectangle with corners a and b,
// in creation order. Reads the transforms as they are at the moment of the call.
ComponentList<BoxHitArea> overlapArea(Vec2 a, Vec2 b);

}  // namespace eng
