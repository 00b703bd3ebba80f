#pragma once
// SceneDrawer: draws a scene with a Painter — the world seen by its orthographic camera, then the
// UI canvas over it. Drawing reads the scene and never changes it.

#include <vector>

#include "platform/base/Scene.h"
#include "platform/sdl/Painter.h"

namespace zentrak {

class SceneDrawer {
public:
    void Draw(Scene& scene, Painter& painter);
};

}  // namespace zentrak
