#pragma once
// Toggle: an on/off control; a click flips it. Drawn with its icon struck through when off.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace zentrak {

class Toggle : public ComponentOf<Toggle, Selectable> {
public:
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // Sets the state; the listeners hear it only when it changes.
    void SetIsOn(bool on) {
        if (isOn_ == on) return;
        isOn_ = on;
        onValueChanged.Invoke(on);
    }
    // Sets the state without telling the listeners.
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    void Click() override {
        if (IsClickable()) SetIsOn(!isOn_);
    }

private:
    bool isOn_ = true;
};

}  // namespace zentrak
