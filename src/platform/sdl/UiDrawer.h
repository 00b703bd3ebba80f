#pragma once
// UiDrawer: draws the UI canvases (cards, pill and round buttons, icons, toggles, labels) in the
// order of the UI system's draw list, over the world. Pressed controls draw slightly smaller,
// controls that cannot be used draw dimmed, a toggle that is off strikes its icon through, and
// clipping rectangles cut their children.

#include <string>

#include "platform/sdl/Painter.h"

namespace zentrak {

class UiSystem;
struct UiDrawItem;
class Image;
class Label;

class UiDrawer {
public:
    void Draw(UiSystem& ui, Painter& painter);

private:
    void DrawImage(const UiDrawItem& item, const Image& image, Painter& painter);
    void DrawLabel(const UiDrawItem& item, const Label& label, Painter& painter);
    void SetClip(const UiDrawItem& item, Painter& painter);

    std::string glyph_;  // scratch: one character of a spaced-out label
};

}  // namespace zentrak
