#pragma once
// UiSystem: the UI's share of the frame's input phase, and the registry of every canvas.
//
// It runs before the touch-gesture service. For each pointer event of the frame:
//   - a press over a raycast-target graphic is taken: the event is marked `taken` and the finger is
//     held by the UI until its release, so neither the press nor its moves and release reach the
//     play field; the control owning the graphic (the nearest Button or Toggle at or above it) is
//     pressed if it is clickable;
//   - a release of that finger clicks the control when the top-most control under the finger is
//     still the pressed one and it is still clickable.
// Hit testing goes top-most first: canvases by sortOrder, inside a canvas the later sibling and the
// child over the parent (the draw order). Clipping rectangles (RectTransform::clipChildren) hide
// their children outside them from both drawing and touches.
//
// The draw list is rebuilt when widgets are added or removed (never per frame); visibility, colours
// and rectangles are read live.

#include <string_view>
#include <vector>

#include "platform/base/Scene.h"
#include "platform/ui/RectTransform.h"

namespace zentrak {

class Button;
class Canvas;
class Graphic;
class Label;
class PointerInput;
class Selectable;
class Toggle;

// One graphic in draw order, with what the window needs to draw it.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Selectable* control = nullptr;        // nearest control at or above the graphic, or nullptr
    const RectTransform* clip = nullptr;  // nearest clipping ancestor, or nullptr

    // Active in the hierarchy and enabled (the window skips the rest).
    bool Visible() const;
    // The area the graphic may show in (the canvas when nothing clips it).
    UiRect ClipRect() const;
    // 1, or a dimmed factor when the owning control is not clickable.
    float AlphaFactor() const;
    // 1, or slightly less while the owning control is held (scale about the control's centre).
    float PressScale() const;
};

class UiSystem final : public FrameSystem {
public:
    static constexpr float kDimmedAlpha = 0.45f;
    static constexpr float kPressedScale = 0.94f;

    explicit UiSystem(PointerInput& input);

    void Step(float dt) override;

    // Graphics of every canvas in draw order (bottom first). Transient: do not store.
    const std::vector<UiDrawItem>& DrawList();

    // The top-most raycast-target graphic at a canvas point, or nullptr.
    const UiDrawItem* HitTest(Vec2 point);

    // Widgets by name: "retryButton", or a path of names "ResultPanel/closeButton" whose last name
    // is the widget's object and whose earlier names are its ancestors, in order (not necessarily
    // direct parents). An active match wins over an inactive one. nullptr when none.
    Button* FindButton(std::string_view name);
    Toggle* FindToggle(std::string_view name);
    Selectable* FindControl(std::string_view name);
    Label* FindLabel(std::string_view name);
    SceneObject* FindObject(std::string_view name);

    // Registration, by the widgets themselves.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void MarkDirty() { dirty_ = true; }
    // Forgets every press of the control (it was disabled or destroyed while held).
    void Release(Selectable& control);

private:
    struct Press {
        bool active = false;
        Selectable* control = nullptr;
    };
    static constexpr int kMaxFingers = 32;

    void Rebuild();
    void Collect(SceneObject& object, Canvas& canvas, Selectable* control, const RectTransform* clip);
    static bool Matches(const SceneObject& object, std::string_view path);

    PointerInput& input_;
    std::vector<Canvas*> canvases_;
    std::vector<UiDrawItem> items_;
    std::vector<SceneObject*> objects_;  // every object under a canvas, in draw order
    Press presses_[kMaxFingers];
    bool dirty_ = true;
};

}  // namespace zentrak
