/*
 * Makes the cross from two overlapping rectangles centred on offset, the second with the two sides
 * of the first swapped.
 */
#include "playfield/CrossCollider2D.h"

namespace zentrak {

void CrossCollider2D::BuildParts(std::vector<ColliderPart>& out) const {
    out.clear();
    // With the default size (1, 0.2) the half extents are (0.5, 0.1) for the flat bar, then (0.1,
    // 0.5) for the upright one.
    for (const Vec2 h : {Vec2(size.x, size.y) * 0.5f, Vec2(size.y, size.x) * 0.5f}) {
        ColliderPart bar;
        bar.count = 4;
        bar.points[0] = Vec2(-h.x, -h.y) + offset;
        bar.points[1] = Vec2(h.x, -h.y) + offset;
        bar.points[2] = Vec2(h.x, h.y) + offset;
        bar.points[3] = Vec2(-h.x, h.y) + offset;
        out.push_back(bar);
    }
}

}  // namespace zentrak
