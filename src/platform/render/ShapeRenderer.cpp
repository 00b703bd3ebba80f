/*
 * Computes a shape's local bounding box from the fields its kind uses, and offers a shortcut for
 * adding a set-up renderer to an object.
 */
#include "platform/render/ShapeRenderer.h"

#include "platform/base/SceneObject.h"

namespace zentrak {

void ShapeRenderer::LocalBounds(Vec2& min, Vec2& max) const {
    switch (shape) {
        case ShapeKind::Circle:
        case ShapeKind::Ring:
            min = offset - Vec2(radius);
            max = offset + Vec2(radius);
            return;
        case ShapeKind::Box:
            min = offset - size * 0.5f;
            max = offset + size * 0.5f;
            return;
        case ShapeKind::Polygon:
        case ShapeKind::Line: {
            if (points.empty()) {
                min = max = offset;
                return;
            }
            min = max = points.front();
            for (Vec2 p : points) {
                min = glm::min(min, p);
                max = glm::max(max, p);
            }
            // A stroke reaches half its width beyond its points. With no offset, a line from (0,
            // 0) to (2, 0) of width 0.1 spans (-0.05, -0.05) to (2.05, 0.05).
            const float pad = shape == ShapeKind::Line ? width * 0.5f : 0;
            min += offset - Vec2(pad);
            max += offset + Vec2(pad);
            return;
        }
    }
}

ShapeRenderer& ShapeRenderer::AddTo(SceneObject& o, ShapeKind kind, Color color, int order) {
    auto& r = o.AddComponent<ShapeRenderer>();
    r.shape = kind;
    r.color = color;
    r.sortingOrder = order;
    return r;
}

}  // namespace zentrak
