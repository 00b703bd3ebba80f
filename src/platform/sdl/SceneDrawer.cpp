#include "platform/sdl/SceneDrawer.h"

#include "platform/base/Services.h"
#include "platform/ui/UiSystem.h"

namespace zentrak {

void SceneDrawer::Draw(Scene&, Painter& painter) {
    painter.Clear(Color::FromBytes(150, 70, 255));
    if (UiSystem* ui = Services::Find<UiSystem>()) ui_.Draw(*ui, painter);
    painter.Flush();
}

}  // namespace zentrak
