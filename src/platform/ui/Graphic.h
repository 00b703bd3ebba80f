#pragma once
// Graphic: a drawn UI element (Image, Label) with a colour, and whether it catches touches.
//
// A raycast target takes the touches that start over it, whether or not a button owns it; a
// fully transparent one still does (a modal panel's blocker is such an image).

#include "platform/base/Component.h"
#include "platform/base/Math.h"

namespace zentrak {

class RectTransform;

class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic& other);

    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    void SetAlpha(float alpha) { color.a = alpha; }
    // The rectangle of this object (nullptr when the object has none).
    RectTransform* Rect() const;

    void Awake() override;
    void OnDestroy() override;

private:
    mutable RectTransform* rect_ = nullptr;
    mutable bool rectResolved_ = false;
};

}  // namespace zentrak
