#pragma once
// SceneDrawer: draws a scene with a Painter — the world seen by its orthographic camera, then the
// UI canvases over it; the world only where no opaque UI panel covers it. Drawing reads the
// scene and never changes it.

#include "platform/base/Scene.h"
#include "platform/draw/Painter.h"
#include "platform/draw/UiDrawer.h"
#include "platform/draw/WorldDrawer.h"

namespace zentrak {

class SceneDrawer {
public:
    void Draw(Scene& scene, Painter& painter);

private:
    WorldDrawer world_;
    UiDrawer ui_;
};

}  // namespace zentrak
