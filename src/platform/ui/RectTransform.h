#pragma once
// RectTransform: the rectangle of a UI object, laid out in its parent's rectangle.
//
// Layout works like a phone engine's UI: anchors (fractions of the parent rectangle, (0, 0) bottom
// left, (1, 1) top right) give an anchor box; the rectangle's size is the box's size plus sizeDelta;
// its pivot (a fraction of its own size) sits at the box's pivot point plus the anchored position.
// Anchored positions are in canvas units with y up, so (0, -1200) is below the rest position.
//
// The anchored position is the object's local position (x, y) and the scale its local scale
// (x, y): scene-object tweens (move, scale) animate UI rectangles directly. The scale applies
// about the pivot and to the children.
//
// A rectangle without a RectTransform parent is laid out in the whole canvas. World rectangles
// are in canvas pixels with the origin at the top left and y down, like pointer positions.

#include "platform/base/Component.h"
#include "platform/base/Math.h"

namespace zentrak {

// A rectangle in canvas pixels, origin top left, y down.
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;

    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // The overlap of both (zero size when they do not meet).
    UiRect Intersect(const UiRect& o) const;
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

class RectTransform : public ComponentOf<RectTransform> {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    // Children are hit-tested and drawn only inside this rectangle (read when the UI is rebuilt:
    // set it while building the widgets).
    bool clipChildren = false;

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    Vec2 Scale() const;
    void SetScale(Vec2 scale);

    // Actual size in the parent's units (anchor box plus sizeDelta).
    Vec2 Size() const;
    // Keeps the anchors and sets sizeDelta so that the rectangle has this size.
    void SetSize(Vec2 size);
    void SetHeight(float height) { SetSize({Size().x, height}); }

    // Stretches over the parent rectangle, with insets (left, bottom) and (right, top) in units.
    void Stretch(Vec2 insetMin = {0, 0}, Vec2 insetMax = {0, 0});
    // Point anchor at (ax, ay) of the parent, with the pivot there too, and the given size.
    void Place(Vec2 anchor, Vec2 size, Vec2 anchoredPosition = {0, 0});

    // Where the rectangle is on the canvas, every ancestor's layout and scale applied.
    UiRect WorldRect() const;
    // Product of this and every ancestor's scale.
    Vec2 WorldScale() const;
    // Nearest RectTransform of an ancestor (nullptr: laid out in the canvas).
    RectTransform* ParentRect() const;

    void Awake() override;

private:
    // Frame of this rectangle's own coordinates on the canvas (y up): point p of the rectangle's
    // space sits at origin + scale * p; its rectangle spans [rectMin, rectMin + size].
    struct Space {
        Vec2 origin{0, 0};
        Vec2 scale{1, 1};
        Vec2 rectMin{0, 0};
        Vec2 size{0, 0};
    };
    Space ComputeSpace() const;

    mutable RectTransform* parent_ = nullptr;
    mutable bool parentResolved_ = false;
};

}  // namespace zentrak
