#pragma once
// Button: runs its click listeners on a press and release over it.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace zentrak {

class Button : public ComponentOf<Button, Selectable> {
public:
    UiEvent<> onClick;

    // Runs the listeners when the button is clickable.
    void Click() override {
        if (IsClickable()) onClick.Invoke();
    }
};

}  // namespace zentrak
