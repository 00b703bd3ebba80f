#pragma once
// Renderer2D: what every drawn 2D component shares — a tint colour and a drawing order.
// The window front-end draws active, enabled renderers of live objects in increasing sortingOrder
// (ties: the order of the scene walk), each in its object's world transform. Renderers are data
// only: nothing here draws.

#include "platform/base/Component.h"
#include "platform/base/Math.h"

namespace zentrak {

class Renderer2D : public Component {
public:
    Color color{1, 1, 1, 1};
    int sortingOrder = 0;

    Color GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    // Changes the alpha only, keeping red, green and blue.
    void SetAlpha(float a) { color.a = a; }
};

}  // namespace zentrak
