/*
 * Turns every segment of the polylines into a quad and adds discs at the points that need
 * rounding, all shifted by offset and put into a list that is cleared first.
 */
#include "playfield/FloorLineCollider2D.h"

#include <cmath>

namespace zentrak {

void FloorLineCollider2D::BuildParts(std::vector<ColliderPart>& out) const {
    out.clear();
    const float half = width * 0.5f;
    auto disc = [&](Vec2 c) {
        ColliderPart part;
        part.circle = true;
        part.center = c + offset;
        part.radius = half;
        out.push_back(part);
    };
    // Looks at the height alone. With width 1.2 a disc at y = 0 would reach down to -0.6, out of
    // the piece.
    auto onEdge = [&](Vec2 p) { return std::fabs(p.y) < 1e-4f || std::fabs(p.y - top) < 1e-4f; };
    for (const auto& line : lines) {
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const Vec2 a = line[i], b = line[i + 1];
            const Vec2 along = b - a;
            const float length = glm::length(along);
            // Two equal points give no direction, and the division below would yield NaN.
            if (length <= 0) continue;
            // The normal to the left of the segment, half a width long: straight up with width 1.2
            // gives (-0.6, 0).
            const Vec2 side = Vec2(-along.y, along.x) / length * half;
            ColliderPart quad;
            quad.count = 4;
            quad.points[0] = a - side + offset;
            quad.points[1] = b - side + offset;
            quad.points[2] = b + side + offset;
            quad.points[3] = a + side + offset;
            out.push_back(quad);
        }
        for (size_t i = 0; i < line.size(); ++i) {
            const bool end = i == 0 || i + 1 == line.size();
            // Inner points get their disc at any height; only the first and last point of a
            // polyline can be left flat.
            if (!end || !onEdge(line[i])) disc(line[i]);
        }
    }
}

}  // namespace zentrak
