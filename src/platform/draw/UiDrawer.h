#pragma once
// UiDrawer: draws the UI canvases (cards, pill and round buttons, icons, toggles, labels) in the
// order of the UI system's draw list, over the world. Pressed controls draw slightly smaller,
// controls that cannot be used draw dimmed, a toggle that is off strikes its icon through,
// clipping rectangles cut their children, and a one-line label too long for its rectangle (a
// long translation) is set in a smaller size that fits.

#include <string>

#include "platform/draw/Painter.h"
#include "platform/ui/RectTransform.h"

namespace zentrak {

class UiSystem;
struct UiDrawItem;
class Image;
class Label;

class UiDrawer {
public:
    void Draw(UiSystem& ui, Painter& painter);
    // The largest rectangle (canvas pixels) that an opaque UI shape at rest covers completely:
    // whatever is drawn under it this frame is never seen. Empty (w = 0) when there is none.
    static UiRect OpaqueCover(UiSystem& ui);

    // The face a label is drawn with: the display face, the bold body face for captions of
    // buttons and toggles, the body face otherwise (the display face falls back to the bold body
    // face for scripts it lacks; see TextTextures).
    static FontFace FaceOf(const Label& label, bool onControl);

private:
    void DrawImage(const UiDrawItem& item, const Image& image, Painter& painter);
    void DrawLabel(const UiDrawItem& item, const Label& label, Painter& painter);
    void SetClip(const UiDrawItem& item, Painter& painter);

    std::string glyph_;  // scratch: one character of a spaced-out label
};

}  // namespace zentrak
