#pragma once
// PointerInput: the raw finger events of one frame, in canvas pixels.
//
// The window (mouse = finger 0, real touches with their finger ids) and the headless runner's
// script push events between frames. In the frame's input phase the UI takes the presses that
// start over a widget first (Take), then the touch-gesture service turns what is left into touch
// start / held / drag / up reports. The events and the back key stay for the whole frame (later
// phases may still look at them); the world clears both once the frame has run.

#include <vector>

#include "platform/base/Math.h"

namespace zentrak {

// The portrait logical canvas every front-end draws and reads input in (pixels, y down).
inline constexpr int kCanvasWidth = 720;
inline constexpr int kCanvasHeight = 1280;

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    int finger = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position{0, 0};  // canvas pixels, origin top left
    bool taken = false;   // claimed by the UI: the gesture service ignores it
};

class PointerInput {
public:
    PointerInput() { events_.reserve(32); }

    void Push(int finger, PointerPhase phase, Vec2 position) {
        events_.push_back({finger, phase, position, false});
    }
    std::vector<PointerEvent>& Events() { return events_; }
    void Clear() { events_.clear(); }

    // Fingers the UI holds (pressed on a widget): their moves and ups belong to the UI too.
    bool IsHeldByUi(int finger) const;
    void SetHeldByUi(int finger, bool held);

    // Back key (Escape, the phone's back key): pushed by the front-end, read as "went down in
    // this frame" by the screens, cleared with the events.
    void PressBack() { backPressed_ = true; }
    bool BackPressed() const { return backPressed_; }
    void ClearBack() { backPressed_ = false; }

private:
    std::vector<PointerEvent> events_;
    unsigned uiFingers_ = 0;
    bool backPressed_ = false;
};

}  // namespace zentrak
