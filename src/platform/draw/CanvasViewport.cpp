/*
 * Fits the canvas into the drawable and maps window points back onto it. Resize derives the scale
 * and offset that the other methods use, so call it whenever either size changes.
 */
#include "platform/draw/CanvasViewport.h"

#include <algorithm>
#include <cmath>

#include "platform/base/PointerInput.h"

namespace zentrak {

void CanvasViewport::Resize(Vec2 windowSize, Vec2 drawableSize) {
    // Sizes of at least 1 keep the divisions in WindowToCanvas away from zero.
    window_ = glm::max(windowSize, Vec2(1));
    drawable_ = glm::max(drawableSize, Vec2(1));
    // A 1440 × 1280 drawable gives min(2, 1) = 1 and the offset (360, 0).
    scale_ = std::min(drawable_.x / kCanvasWidth, drawable_.y / kCanvasHeight);
    // Whole pixels for the origin keep one-pixel rims crisp.
    offset_ = glm::floor((drawable_ - Vec2(kCanvasWidth, kCanvasHeight) * scale_) * 0.5f);
}

Vec2 CanvasViewport::CanvasSizeInPixels() const {
    return Vec2(kCanvasWidth, kCanvasHeight) * scale_;
}

Vec2 CanvasViewport::WindowToCanvas(Vec2 windowPoint) const {
    Vec2 pixel = windowPoint * (drawable_ / window_);
    return (pixel - offset_) / scale_;
}

}  // namespace zentrak
