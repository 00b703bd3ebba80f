/*
 * Marks the UI dirty when a drawn element appears or goes away, and finds the element's rectangle
 * on first use.
 */
#include "platform/ui/Graphic.h"

#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace zentrak {

// The cached rectangle belongs to the other object, so the copy starts without one and looks up
// its own.
Graphic::Graphic(const Graphic& other)
    : Component(other), color(other.color), raycastTarget(other.raycastTarget) {}

RectTransform* Graphic::Rect() const {
    if (!rectResolved_) {
        // Set before the lookup, so finding no rectangle is remembered too.
        rectResolved_ = true;
        rect_ = Object().GetComponent<RectTransform>();
    }
    return rect_;
}

void Graphic::Awake() {
    if (auto* ui = Find<UiSystem>()) ui->MarkDirty();
}

void Graphic::OnDestroy() {
    if (auto* ui = Find<UiSystem>()) ui->MarkDirty();
}

}  // namespace zentrak
