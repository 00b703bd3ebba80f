/*
 * Translates each SDL event into pointer phases or a back press on PointerInput, or into calls on
 * the active text entry. Handle remembers which button and fingers are down and where they last
 * were; LiftAll uses that to release them without an event from SDL. The result tells the caller
 * whether the event was consumed.
 */
#include "platform/sdl/SdlInput.h"

#include "platform/input/TextEntry.h"

namespace zentrak {

// Looks for the finger among the used slots first, and claims the lowest free one only when asked.
// With fingers in slots 0 and 1, lifting the first frees 0, and the next finger down gets 0.
int SdlInput::FingerSlot(SDL_FingerID id, bool claim) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (used_[i] && fingers_[i] == id) return i;
    // A move or lift of a finger not held, such as one already released by LiftAll, is ignored
    // this way.
    if (!claim) return -1;
    for (int i = 0; i < kMaxFingers; ++i) {
        if (!used_[i]) {
            used_[i] = true;
            fingers_[i] = id;
            return i;
        }
    }
    return -1;
}

void SdlInput::LiftAll(PointerInput& input) {
    if (mouseDown_) input.Push(0, PointerPhase::Up, mouseAt_);
    mouseDown_ = false;
    for (int i = 0; i < kMaxFingers; ++i) {
        if (used_[i]) input.Push(i, PointerPhase::Up, at_[i]);
        used_[i] = false;
    }
}

void SdlInput::FollowTextEntry() {
    const TextEntry* entry = entry_;
    const bool wanted = entry && entry->Active();
    // SDL is called only when the state changes, not on every frame.
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool SdlInput::Handle(const SDL_Event& event, const CanvasViewport& viewport, PointerInput& input) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A touch screen also reports its touches as mouse clicks; the touch events carry them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            // Also swallows the real release that arrives after LiftAll has already sent one.
            if ((event.type == SDL_MOUSEBUTTONDOWN) == mouseDown_) return true;  // no double press
            mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
            mouseAt_ = viewport.WindowToCanvas(Vec2(event.button.x, event.button.y));
            input.Push(0, mouseDown_ ? PointerPhase::Down : PointerPhase::Up, mouseAt_);
            return true;
        case SDL_MOUSEMOTION:
            // Motion counts only during a press; hovering is not reported.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
            mouseAt_ = viewport.WindowToCanvas(Vec2(event.motion.x, event.motion.y));
            input.Push(0, PointerPhase::Move, mouseAt_);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = event.type == SDL_FINGERDOWN;
            int slot = FingerSlot(event.tfinger.fingerId, down);
            if (slot < 0) return false;
            // Touch points are fractions of the window.
            Vec2 window = viewport.WindowSize() * Vec2(event.tfinger.x, event.tfinger.y);
            PointerPhase phase = down ? PointerPhase::Down
                                      : (event.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move);
            // Kept so that LiftAll can release the finger at its last point.
            at_[slot] = viewport.WindowToCanvas(window);
            input.Push(slot, phase, at_[slot]);
            if (event.type == SDL_FINGERUP) used_[slot] = false;
            return true;
        }
        case SDL_TEXTINPUT:
            if (TextEntry* entry = entry_; entry && entry->Active()) {
                entry->Type(event.text.text);
                return true;
            }
            return false;
        case SDL_KEYDOWN:
            // An active entry takes only Backspace and Enter here; other keys fall through, so
            // Escape still works as back.
            if (TextEntry* entry = entry_; entry && entry->Active()) {
                const SDL_Keycode key = event.key.keysym.sym;
                if (key == SDLK_BACKSPACE) entry->Backspace();  // held, it repeats
                // A held Enter submits once, yet its repeats are still consumed below.
                if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && !event.key.repeat) entry->Enter();
                if (key == SDLK_BACKSPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER) return true;
            }
            // Holding the back key gives one press, not a stream of them.
            if (event.key.repeat) return false;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                input.PressBack();
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace zentrak
