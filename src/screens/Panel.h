#pragma once
// Panel: what every screen shares: the transition flag, slides of UI rectangles, the back key,
// show and hide, and null-safe widget writes (a widget the scene did not set is skipped).
//
// A screen derives with ComponentOf<MyPanel, Panel>, holds its widgets in fields set by the scene
// and listens to the hub events that show and hide it.

#include <functional>
#include <string>

#include "platform/base/Component.h"
#include "platform/base/Math.h"

namespace zentrak {

class Label;
class RectTransform;
class Selectable;

class Panel : public Component {
public:
    // A slide runs (or a delayed slide is pending): hide requests and the back key are ignored.
    bool isTransition = false;

protected:
    static constexpr float kSlideDuration = 0.4f;

    // Places rect at `from`, then moves its anchored position to `to` in `duration` seconds,
    // ease-out quadratic; `done` runs when it arrives. A slide already running on the rectangle is
    // dropped first (its completion never runs). Without a rectangle, `done` runs at once.
    static void Slide(RectTransform* rect, Vec2 from, Vec2 to, float duration,
                      std::function<void()> done = {});
    static void Place(RectTransform* rect, Vec2 position);

    // The back key went down in this frame and no panel has acted on it yet. A panel that acts
    // takes it, so one press does one thing (closing a popup must not also open the exit dialog).
    static bool BackKeyDown();
    static void TakeBackKey();

    void Activate();
    void Deactivate();
    bool IsShown() const;

    static void SetEnabled(Selectable* control, bool enabled);
    static void SetText(Label* label, std::string text);
    // The localized text of key.
    static std::string Text(const char* key);
};

}  // namespace zentrak
