#pragma once
// Panel: what every screen shares: the transition flag, the way in and out with its controls
// locked meanwhile, slides of UI rectangles, the back key, show and hide, and null-safe widget
// writes (a widget the scene did not set is skipped).
//
// A screen derives with ComponentOf<MyPanel, Panel>, holds its widgets in fields set by the scene
// and listens to the hub events that show and hide it. A screen that comes and goes as one
// rectangle says how in Transition() and which controls it locks in EnableButtons; then
// OnTransInStart and OnTransOutStart do the rest.

#include <functional>
#include <string>

#include "platform/base/Component.h"
#include "platform/base/Math.h"
#include "platform/tween/Easing.h"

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

    // How a screen comes and goes: `rect` moves from `in` to `rest` on the way in and from `rest`
    // to `out` on the way out, `duration` seconds each, eased. A pop instead grows the rectangle
    // from nothing to full size on the way in (a popup hides without a way out).
    struct Transit {
        RectTransform* rect = nullptr;
        Vec2 in{}, rest{}, out{};
        float duration = kSlideDuration;
        Ease ease = Ease::OutQuad;
        bool pop = false;
    };
    // The screen's way in and out, read when a move starts (the scene sets the rectangle late).
    virtual Transit Transition() const { return {}; }
    // Locks (false) or frees the controls that must not be used while the screen moves.
    virtual void EnableButtons(bool /*enabled*/) {}

    // The way in: the transition flag is up and the controls are locked until the move arrives,
    // then OnTransInEnd runs. A screen whose other parts move along adds their slides around it.
    virtual void OnTransInStart();
    // The way out, the same; OnTransOutEnd runs when it ends.
    virtual void OnTransOutStart();
    // The move in arrived: the flag drops and the controls are freed.
    virtual void OnTransInEnd();
    // The move out ended: the flag drops and the screen hides.
    virtual void OnTransOutEnd();

    // Places rect at `from`, then moves its anchored position to `to` in `duration` seconds with
    // `ease`; `done` runs when it arrives. A move already running on the rectangle is dropped
    // first (its completion never runs). Without a rectangle, `done` runs at once.
    static void Slide(RectTransform* rect, Vec2 from, Vec2 to, float duration,
                      std::function<void()> done = {}, Ease ease = Ease::OutQuad);
    static void Place(RectTransform* rect, Vec2 position);

    // The back key went down in this frame and no panel has acted on it yet. A panel that acts
    // takes it, so one press does one thing (closing a popup must not also open the exit dialog).
    bool BackKeyDown() const;
    void TakeBackKey();

    void Activate();
    void Deactivate();
    bool IsShown() const;

    static void SetEnabled(Selectable* control, bool enabled);
    static void SetText(Label* label, std::string text);
    // The localized text of key.
    std::string Text(const char* key) const;
};

}  // namespace zentrak
