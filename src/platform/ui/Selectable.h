#pragma once
// Selectable: what buttons and toggles share: two switches and the pressed state.
//
// - enabled (the component's flag, SetEnabled): panels switch it off while they slide, so taps
//   are ignored during transitions;
// - interactable: the control's own availability (a reward not due yet).
// A control reacts only when both are on and its object is active; otherwise a touch on it is
// still taken by the UI (it never reaches the play field) but does nothing. Either switch off
// draws the control dimmed.
//
// The touches themselves come from UiSystem: a press starts on the control's graphic, a click
// needs the release over the same control.

#include "platform/base/Component.h"

namespace zentrak {

class RectTransform;

class Selectable : public Component {
public:
    Selectable() = default;
    Selectable(const Selectable& other) : Component(other), interactable(other.interactable) {}

    bool interactable = true;

    // Both switches on and the object active.
    bool IsClickable() const { return interactable && IsActiveAndEnabled(); }
    // A finger holds the control (drawn slightly smaller).
    bool IsPressed() const { return presses_ > 0; }
    RectTransform* Rect() const;

    // A press and release on this control (UiSystem, or a test driving it directly).
    virtual void Click() = 0;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class UiSystem;
    int presses_ = 0;
    mutable RectTransform* rect_ = nullptr;
    mutable bool rectResolved_ = false;
};

}  // namespace zentrak
