#pragma once
// CrossCollider2D: a plus sign of two bars (arm length × thickness) as one collider, so that the
// ball meets a cross once however many arms it touches. Built from two convex parts.

#include "platform/physics/Collider2D.h"

namespace zentrak {

class CrossCollider2D : public SizedCollider2D<CrossCollider2D> {
public:
    CrossCollider2D() : SizedCollider2D(Vec2(1, 0.2f)) {}  // arm length (tip to tip), thickness
    void BuildParts(std::vector<ColliderPart>& out) const override;
};

}  // namespace zentrak
