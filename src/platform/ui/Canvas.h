#pragma once
// Canvas: the root of a UI tree, the whole portrait canvas (kCanvasWidth x kCanvasHeight).
//
// Its object carries a RectTransform stretched over the canvas (added by Create). Canvases are
// drawn in increasing sortOrder (then in the order made); the top-most takes a touch first.

#include <string>

#include "platform/base/Component.h"
#include "platform/base/PointerInput.h"

namespace zentrak {

class Scene;
class SceneObject;

class Canvas : public ComponentOf<Canvas> {
public:
    static constexpr float kReferenceWidth = kCanvasWidth;
    static constexpr float kReferenceHeight = kCanvasHeight;

    Canvas() = default;
    explicit Canvas(int order) : sortOrder(order) {}

    // Read when the UI is next rebuilt (set it before the canvas gets widgets).
    int sortOrder = 0;

    // A top-level object with a Canvas and a stretched RectTransform.
    static Canvas& Create(Scene& scene, std::string name, int sortOrder = 0);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zentrak
