#pragma once
// SdlInput: turns SDL events into the game's raw input — the left mouse button as finger 0,
// touches as fingers with small ids (the first finger down is 0, the next free id after it...),
// Escape and the phone's back key as the back key — all in canvas pixels; typed text, Backspace
// and Enter go to the open TextEntry.

#include <SDL.h>

#include <array>

#include "platform/base/PointerInput.h"
#include "platform/draw/CanvasViewport.h"

namespace zentrak {

class SdlInput {
public:
    static constexpr int kMaxFingers = 10;

    // Feeds one event; returns true when it was input (mouse, touch or the back key).
    bool Handle(const SDL_Event& event, const CanvasViewport& viewport, PointerInput& input);
    // Lifts every finger (and the mouse button) that is down, where it last was: the window was
    // hidden, and whatever comes of those touches later is not ours.
    void LiftAll(PointerInput& input);
    // Once a frame: SDL takes text (and a phone shows its keyboard) only while an entry is open.
    void FollowTextEntry();

private:
    int FingerSlot(SDL_FingerID id, bool claim);

    bool mouseDown_ = false;
    Vec2 mouseAt_{0, 0};  // canvas pixels
    std::array<SDL_FingerID, kMaxFingers> fingers_{};
    std::array<bool, kMaxFingers> used_{};
    std::array<Vec2, kMaxFingers> at_{};  // canvas pixels
};

}  // namespace zentrak
