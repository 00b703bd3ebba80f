#pragma once
// FloorLineCollider2D: the collider of a piece's floor line, a thick polyline. Each segment is a
// quad; joints and the ends at a break are discs, so the line has round joins and caps. The ends
// on the piece's bottom and top edge are cut flat, so that the collider's box spans the piece's
// height exactly and two pieces join without a bump.

#include <vector>

#include "platform/physics/Collider2D.h"

namespace zentrak {

class FloorLineCollider2D : public ComponentOf<FloorLineCollider2D, Collider2D> {
public:
    FloorLineCollider2D() = default;
    FloorLineCollider2D(const FloorLineCollider2D& other)
        : ComponentOf(other), lines(other.lines), width(other.width), top(other.top) {}

    // Fixed once the collider is first enabled (a piece's floor never changes shape).
    std::vector<std::vector<Vec2>> lines;  // local units
    float width = 1.2f;
    float top = 0;  // local y of the piece's top edge

    void BuildParts(std::vector<ColliderPart>& out) const override;

protected:
    bool ShapeChanged() const override { return !built_ || offset != builtOffset_; }
    void KeepBuiltShape() override {
        built_ = true;
        builtOffset_ = offset;
    }

private:
    bool built_ = false;
};

}  // namespace zentrak
