/*
 * Draws the world, then the UI if a UiSystem is found, and flushes the painter after both.
 */
#include "platform/sdl/SceneDrawer.h"

#include "platform/base/Services.h"
#include "platform/ui/UiSystem.h"

namespace zentrak {

void SceneDrawer::Draw(Scene& scene, Painter& painter) {
    world_.Draw(scene, painter);
    if (UiSystem* ui = Services::Find<UiSystem>()) ui_.Draw(*ui, painter);
    painter.Flush();
}

}  // namespace zentrak
