/*
 * Cuts each collider's settings into convex pieces in local units, which PhysicsSystem turns into
 * fixtures and WorldBounds into a box. BuildParts reads only the settings, and WorldBounds adds
 * only the object's transform, so neither needs a registered collider. OnEnable registers with the
 * PhysicsSystem if one is found, and OnDisable leaves it again.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/physics/PhysicsSystem.h"

namespace zentrak {
namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Shoelace sum: positive for counter-clockwise points. The square (0,0), (1,0), (1,1), (0,1) sums
// to 2 and gives 1.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

bool IsConvex(const std::vector<Vec2>& p, float sign) {
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        // sign turns a clockwise outline into the counter-clockwise case; a straight corner gives
        // 0 and passes.
        if (Cross(b - a, c - b) * sign < 0) return false;
    }
    return true;
}

// The three edge tests must not disagree in sign, which works for either winding and counts a
// point on an edge as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

ColliderPart Polygon(std::initializer_list<Vec2> pts, Vec2 offset) {
    ColliderPart part;
    for (Vec2 p : pts) part.points[part.count++] = p + offset;
    return part;
}

}  // namespace

void CircleCollider2D::BuildParts(std::vector<ColliderPart>& out) const {
    out.clear();
    ColliderPart part;
    part.circle = true;
    part.center = offset;
    part.radius = radius;
    out.push_back(part);
}

void BoxCollider2D::BuildParts(std::vector<ColliderPart>& out) const {
    out.clear();
    const Vec2 h = size * 0.5f;
    out.push_back(Polygon({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, offset));
}

void PolygonCollider2D::BuildParts(std::vector<ColliderPart>& out) const {
    out.clear();
    if (points.size() < 3) return;
    const float area = SignedArea(points);
    // No area means no winding: the collider then has no parts, so it gets no fixture, and
    // WorldBounds falls back to the object's position.
    if (area == 0) return;
    const float sign = area > 0 ? 1.0f : -1.0f;
    if (points.size() <= static_cast<size_t>(ColliderPart::kMaxPoints) && IsConvex(points, sign)) {
        ColliderPart part;
        for (Vec2 p : points) part.points[part.count++] = p + offset;
        out.push_back(part);
        return;
    }
    // Ear clipping: cut off a convex corner with no other point inside, until a triangle is left.
    std::vector<size_t> ring(points.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = i;
    // Bounds the search, since i would move on without end if no corner of the ring were an ear.
    size_t guard = ring.size() * ring.size();
    size_t i = 0;
    while (ring.size() > 3 && guard-- > 0) {
        const size_t n = ring.size();
        const Vec2 a = points[ring[(i + n - 1) % n]], b = points[ring[i % n]], c = points[ring[(i + 1) % n]];
        bool ear = Cross(b - a, c - b) * sign > 0;
        for (size_t k = 0; ear && k < n; ++k) {
            const Vec2 p = points[ring[k]];
            // Compared by value, so another ring entry at the same place as a corner does not
            // block the ear.
            if (p != a && p != b && p != c && InTriangle(p, a, b, c)) ear = false;
        }
        if (ear) {
            out.push_back(Polygon({a, b, c}, offset));
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % n));
        } else {
            ++i;
        }
    }
    if (ring.size() == 3) out.push_back(Polygon({points[ring[0]], points[ring[1]], points[ring[2]]}, offset));
}

Bounds2D Collider2D::WorldBounds() const {
    std::vector<ColliderPart> parts;
    BuildParts(parts);
    const SceneObject& o = Object();
    const Vec3 s = o.LossyScale();
    const float maxScale = std::max(std::fabs(s.x), std::fabs(s.y));
    Bounds2D b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
               {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    auto add = [&](Vec2 p) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    };
    for (const ColliderPart& part : parts) {
        if (part.circle) {
            const Vec2 c(o.TransformPoint(Vec3(part.center, 0)));
            // Same rule as in BuildFixtures, so the box agrees with the physics circle under
            // uneven scale: radius 0.5 at scale (2, -3) gives 1.5.
            const float r = part.radius * maxScale;
            add(c - Vec2(r));
            add(c + Vec2(r));
        } else {
            for (int i = 0; i < part.count; ++i) add(Vec2(o.TransformPoint(Vec3(part.points[i], 0))));
        }
    }
    // Without parts b is still inside out, with min above max.
    if (parts.empty()) {
        const Vec2 p(o.Position());
        return {p, p};
    }
    return b;
}

void Collider2D::OnEnable() {
    if (PhysicsSystem* physics = Find<PhysicsSystem>()) physics->Add(*this);
}

void Collider2D::OnDisable() {
    // system_ is null if there was no PhysicsSystem to join or it has been destroyed since.
    if (system_) system_->Remove(*this);
}

}  // namespace zentrak
