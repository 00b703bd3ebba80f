#pragma once
// PanelButtons: the button chores the shop screens share; each skips a button the scene did not set.

#include <functional>
#include <utility>

#include "platform/ui/Button.h"

namespace zentrak {

class PanelButtons {
public:
    static void Wire(Button* button, std::function<void()> action) {
        if (button) button->onClick.AddListener(std::move(action));
    }
    static void Unwire(Button* button) {
        if (button) button->onClick.RemoveAllListeners();
    }
    static void SetInteractable(Button* button, bool on) {
        if (button) button->interactable = on;
    }
};

}  // namespace zentrak
