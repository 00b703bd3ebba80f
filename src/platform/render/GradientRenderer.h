#pragma once
// GradientRenderer: a rectangle whose colour runs from `startColor` at its bottom edge to
// `endColor` at its top edge (along local +y), each multiplied by the tint `color`, so a tween of
// `color` fades the whole gradient (the overlay over the play-field background).

#include "platform/render/Renderer2D.h"

namespace zentrak {

class GradientRenderer : public ComponentOf<GradientRenderer, Renderer2D> {
public:
    Vec2 size{1, 1};  // local units
    Vec2 offset{0, 0};
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};

    // The drawn colour at fraction f from bottom (0) to top (1).
    Color ColorAt(float f) const {
        const Color c = Lerp(startColor, endColor, f);
        return {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
    }
};

}  // namespace zentrak
