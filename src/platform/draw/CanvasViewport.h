#pragma once
// CanvasViewport: where the portrait logical canvas (720 × 1280) sits in a window.
//
// The canvas keeps its aspect: it is scaled to the largest size that fits the drawable (the
// window in real pixels, larger than the window's own size on HiDPI screens) and centred, with
// bars on the two free sides. Everything is drawn at drawable resolution through this map, so
// edges and text stay sharp at any size.

#include "platform/base/Math.h"
#include "platform/draw/GeometryBatch.h"

namespace zentrak {

class CanvasViewport {
public:
    // windowSize: the size input events use; drawableSize: the pixels rendered.
    void Resize(Vec2 windowSize, Vec2 drawableSize);

    float Scale() const { return scale_; }   // drawable pixels per canvas pixel
    Vec2 Offset() const { return offset_; }  // drawable pixel of the canvas origin
    Vec2 CanvasSizeInPixels() const;         // the canvas in drawable pixels
    Vec2 DrawableSize() const { return drawable_; }
    Vec2 WindowSize() const { return window_; }
    // Canvas pixels to drawable pixels, as a drawing transform.
    Affine2 CanvasToPixels() const { return {scale_, 0, 0, scale_, offset_.x, offset_.y}; }
    // A point in window coordinates (mouse, touch × window size) to canvas pixels; points on the
    // bars land outside [0, 720) × [0, 1280).
    Vec2 WindowToCanvas(Vec2 windowPoint) const;

private:
    Vec2 window_{720, 1280};
    Vec2 drawable_{720, 1280};
    float scale_ = 1;
    Vec2 offset_{0, 0};
};

}  // namespace zentrak
