#include "platform/sdl/SceneDrawer.h"

namespace zentrak {

void SceneDrawer::Draw(Scene&, Painter& painter) {
    painter.Clear(Color::FromBytes(150, 70, 255));
    painter.Flush();
}

}  // namespace zentrak
