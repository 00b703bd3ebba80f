/*
 * Works out where a UI rectangle lies from its anchors, pivot, size delta and the object's local
 * position and scale. Sizes and positions are not stored: Size, WorldRect and WorldScale climb
 * through ParentRect to the root at each call, so a change in an ancestor shows at the next one.
 * Only the link to the parent rectangle is cached. Layout runs with y up, and WorldRect flips the
 * result to y down as its last step.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/base/PointerInput.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/ui/UiSystem.h"

namespace zentrak {

UiRect UiRect::Intersect(const UiRect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that do not meet give a zero size, never a negative one: spans 0 to 10 and 20 to
    // 30 give x1 - x0 = -10, clamped to 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A copy lays itself out in its own parent, found again on first use.
RectTransform::RectTransform(const RectTransform& other)
    : ComponentOf<RectTransform>(other),
      anchorMin(other.anchorMin),
      anchorMax(other.anchorMax),
      pivot(other.pivot),
      sizeDelta(other.sizeDelta),
      clipChildren(other.clipChildren) {}

// A new rectangle joins the objects that name lookups search.
void RectTransform::Awake() {
    if (auto* ui = Find<UiSystem>()) ui->MarkDirty();
}

RectTransform* RectTransform::ParentRect() const {
    if (!parentResolved_) {
        parentResolved_ = true;
        // Ancestors without a rectangle are passed over. The answer is kept even when it is null,
        // which makes this a root.
        for (SceneObject* p = Object().Parent(); p && !parent_; p = p->Parent())
            parent_ = p->GetComponent<RectTransform>();
    }
    return parent_;
}

Vec2 RectTransform::AnchoredPosition() const {
    const Vec3 p = Object().LocalPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    const Vec3 p = Object().LocalPosition();
    Object().SetLocalPosition({position.x, position.y, p.z});
}

Vec2 RectTransform::Scale() const {
    const Vec3 s = Object().LocalScale();
    return {s.x, s.y};
}

void RectTransform::SetScale(Vec2 scale) {
    const Vec3 s = Object().LocalScale();
    Object().SetLocalScale({scale.x, scale.y, s.z});
}

namespace {
Vec2 ParentSize(const RectTransform* parent) {
    return parent ? parent->Size() : Vec2(kCanvasWidth, kCanvasHeight);
}
}  // namespace

Vec2 RectTransform::Size() const {
    // The anchors take a share of the parent and sizeDelta is added: anchors 0 to 1 in a parent
    // 300 wide with a sizeDelta of -20 give 280.
    return (anchorMax - anchorMin) * ParentSize(ParentRect()) + sizeDelta;
}

void RectTransform::SetSize(Vec2 size) {
    // The inverse of Size for the parent's present size; with anchors apart, the size still
    // follows the parent later.
    sizeDelta = size - (anchorMax - anchorMin) * ParentSize(ParentRect());
}

void RectTransform::Stretch(Vec2 insetMin, Vec2 insetMax) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Insets of 10 and 30 in a width of 300 give a sizeDelta of -40 and a position of -10: the
    // centre lies at 140 and the rectangle spans 10 to 270.
    sizeDelta = -(insetMin + insetMax);
    SetAnchoredPosition((insetMin - insetMax) * 0.5f);
}

void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 anchoredPosition) {
    // With anchor and pivot equal, position zero puts a corner or edge of the rectangle on the
    // same one of the parent.
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    SetAnchoredPosition(anchoredPosition);
}

RectTransform::Space RectTransform::ComputeSpace() const {
    Space parent;
    if (const RectTransform* p = ParentRect()) {
        parent = p->ComputeSpace();
    } else {
        parent.size = {kCanvasWidth, kCanvasHeight};
    }
    // Positions here are relative to the parent's pivot, so its box starts at rectMin, not at
    // zero.
    const Vec2 boxMin = parent.rectMin + anchorMin * parent.size;
    const Vec2 boxMax = parent.rectMin + anchorMax * parent.size;
    const Vec2 size = (boxMax - boxMin) + sizeDelta;
    const Vec2 pivotAt = boxMin + (boxMax - boxMin) * pivot + AnchoredPosition();
    Space own;
    // The parent's scale moves the pivot point, while the own scale acts only around that point.
    // Sizes stay unscaled until WorldRect.
    own.origin = parent.origin + parent.scale * pivotAt;
    own.scale = parent.scale * Scale();
    own.rectMin = -pivot * size;
    own.size = size;
    return own;
}

UiRect RectTransform::WorldRect() const {
    const Space s = ComputeSpace();
    const Vec2 a = s.origin + s.scale * s.rectMin;
    const Vec2 b = s.origin + s.scale * (s.rectMin + s.size);
    // A negative scale swaps the corners, so they are sorted to keep width and height from going
    // negative.
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return {x0, kCanvasHeight - y1, x1 - x0, y1 - y0};  // y up to y down
}

Vec2 RectTransform::WorldScale() const {
    const Vec2 own = Scale();
    const RectTransform* p = ParentRect();
    return p ? p->WorldScale() * own : own;
}

}  // namespace zentrak
