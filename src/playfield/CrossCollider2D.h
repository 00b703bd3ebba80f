#pragma once
// CrossCollider2D: a plus sign of two bars (arm length × thickness) as one collider, so that the
// ball meets a cross once however many arms it touches. Built from two convex parts.

#include "platform/physics/Collider2D.h"

namespace zentrak {

class CrossCollider2D : public ComponentOf<CrossCollider2D, Collider2D> {
public:
    Vec2 size{1, 0.2f};  // arm length (tip to tip), thickness; local units
    void BuildParts(std::vector<ColliderPart>& out) const override;

protected:
    bool ShapeChanged() const override { return size != builtSize_ || offset != builtOffset_; }
    void KeepBuiltShape() override {
        builtSize_ = size;
        builtOffset_ = offset;
    }

private:
    Vec2 builtSize_{0, 0};
};

}  // namespace zentrak
