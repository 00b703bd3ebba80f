#include "platform/draw/SceneDrawer.h"

#include "platform/base/Services.h"
#include "platform/ui/UiSystem.h"

namespace zentrak {

void SceneDrawer::Draw(Scene& scene, Painter& painter) {
    painter.Texts().NewFrame();
    UiSystem* ui = Services::Find<UiSystem>();
    // The play field is drawn only where no opaque panel hides it.
    world_.Draw(scene, painter, ui ? UiDrawer::OpaqueCover(*ui) : UiRect{});
    if (ui) ui_.Draw(*ui, painter);
    painter.Flush();
}

}  // namespace zentrak
