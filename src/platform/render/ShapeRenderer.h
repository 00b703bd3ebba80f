#pragma once
// ShapeRenderer: a flat, anti-aliased shape in its object's local units, filled with `color`
// (the art of the game is drawn from these). The window draws it in the object's world transform.

#include <vector>

#include "platform/render/Renderer2D.h"

namespace zentrak {

enum class ShapeKind {
    Circle,   // radius
    Box,      // size, with rounded corners of cornerRadius (0: square corners)
    Polygon,  // points, filled (a simple polygon, either winding)
    Line,     // points joined by a stroke of `width` with round ends and joins (a capsule with two points)
    Ring,     // circle outline: outer radius `radius`, thickness `width`
};

class ShapeRenderer : public ComponentOf<ShapeRenderer, Renderer2D> {
public:
    ShapeKind shape = ShapeKind::Circle;
    Vec2 offset{0, 0};
    float radius = 0.5f;
    Vec2 size{1, 1};
    float cornerRadius = 0;
    std::vector<Vec2> points;
    float width = 0.1f;
    bool closed = false;  // Line: also join the last point to the first
    // Width of a soft edge in local units (0: a crisp, anti-aliased edge); a wide one turns the
    // shape into a shadow or a glow. It straddles the outline: half inside, half outside.
    float feather = 0;

    // The box around the shape in local units (offset included).
    void LocalBounds(Vec2& min, Vec2& max) const;

    // Adds a renderer of this kind, colour and drawing order to o (scene set-up).
    static ShapeRenderer& AddTo(SceneObject& o, ShapeKind kind, Color color, int order);
};

}  // namespace zentrak
