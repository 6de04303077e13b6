/*
 * Works out where a turned, scaled box lies on the board and which boxes a rectangle touches. A
 * point is tested by taking it back through the inverse of the object's world matrix into the
 * box's own space, while overlap compares world corners along separating axes. No result is kept
 * between calls, so each answer costs a fresh matrix.
 */
#include "platform/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace eng {

std::array<Vec2, 4> BoxHitArea::worldCorners() const {
    Affine m = transform().worldMatrix();
    Vec2 h = size * 0.5f;
    return {m.apply({offset.x - h.x, offset.y - h.y}), m.apply({offset.x + h.x, offset.y - h.y}),
            m.apply({offset.x + h.x, offset.y + h.y}), m.apply({offset.x - h.x, offset.y + h.y})};
}

Vec2 BoxHitArea::worldCentre() const { return transform().worldMatrix().apply(offset); }

Vec2 BoxHitArea::worldPointAlong(float t) const {
    Affine m = transform().worldMatrix();
    // The long side in board units decides which way the centre line runs.
    float lx = std::hypot(m.a, m.b) * size.x, ly = std::hypot(m.c, m.d) * size.y;
    // With size {1, 3}, no offset and no scaling, t = 0 gives (0, -1.5) and t = 1 gives (0, 1.5).
    // When both sides are equally long the line runs along x; distanceToCentreLine breaks the tie
    // the same way, and the two must agree.
    Vec2 local = lx >= ly ? Vec2{offset.x - size.x * 0.5f + size.x * t, offset.y}
                          : Vec2{offset.x, offset.y - size.y * 0.5f + size.y * t};
    return m.apply(local);
}

float BoxHitArea::distanceToCentreLine(Vec2 worldPoint) const {
    Affine m = transform().worldMatrix();
    Vec2 p = m.inverse().apply(worldPoint) - offset;
    float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    // The offset across the line is in the object's units, so that axis's scale turns it into
    // board units: 0.25 at scale 2 is 0.5. The line counts as endless here, so a point beyond the
    // box's end is measured straight across.
    return sx * size.x >= sy * size.y ? std::abs(p.y) * sy : std::abs(p.x) * sx;
}

bool BoxHitArea::contains(Vec2 worldPoint) const {
    Vec2 p = transform().worldMatrix().inverse().apply(worldPoint) - offset;
    return std::abs(p.x) <= size.x * 0.5f && std::abs(p.y) <= size.y * 0.5f;
}

bool BoxHitArea::takesTapAt(Vec2 worldPoint) const {
    if (!contains(worldPoint)) return false;
    if (tapDeadRadius <= 0) return true;
    // For a 1 by 3 box with radius 0.5, a tap 0.3 from an end is refused and one 0.6 away is
    // taken.
    for (float t : {0.0f, 1.0f}) {
        Vec2 end = worldPointAlong(t);
        if (std::hypot(worldPoint.x - end.x, worldPoint.y - end.y) < tapDeadRadius) return false;
    }
    return true;
}

namespace {

// Projections of a polygon onto an axis.
void project(const std::array<Vec2, 4>& pts, Vec2 axis, float& lo, float& hi) {
    lo = std::numeric_limits<float>::max();
    hi = std::numeric_limits<float>::lowest();
    for (Vec2 p : pts) {
        float d = p.x * axis.x + p.y * axis.y;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// Separating axes: the rectangle's two and the turned box's two edge directions.
bool overlaps(const std::array<Vec2, 4>& box, const std::array<Vec2, 4>& rect) {
    Vec2 e0 = box[1] - box[0], e1 = box[3] - box[0];
    // The axes need no unit length, because both shapes are projected onto the same one and
    // stretch alike.
    const Vec2 axes[4] = {{1, 0}, {0, 1}, {-e0.y, e0.x}, {-e1.y, e1.x}};
    for (Vec2 axis : axes) {
        if (axis.x == 0 && axis.y == 0) continue;
        float alo, ahi, blo, bhi;
        project(box, axis, alo, ahi);
        project(rect, axis, blo, bhi);
        // Strict comparisons: shapes that merely touch count as overlapping.
        if (ahi < blo || bhi < alo) return false;
    }
    return true;
}

}  // namespace

ComponentList<BoxHitArea> overlapArea(Vec2 a, Vec2 b) {
    // The corners may come in either order, and equal ones make a single point, which can still
    // hit a box.
    Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    const std::array<Vec2, 4> rect{lo, Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}};
    ComponentList<BoxHitArea> out;
    for (auto* h : Engine::current().hitAreas()) {
        GameObject* o = h->gameObject();
        if (o->isBeingRemoved() || !o->activeInHierarchy() || !h->enabled) continue;
        if (overlaps(h->worldCorners(), rect)) out.items.push_back(h);
    }
    return out;
}

}  // namespace eng
