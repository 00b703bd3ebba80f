/*
 * Keeps the fingers held by the UI as bits of one word; ids outside 0..31 are ignored and read as
 * not held.
 */
#include "platform/base/PointerInput.h"

namespace zentrak {

bool PointerInput::IsHeldByUi(int finger) const {
    return finger >= 0 && finger < 32 && (uiFingers_ & (1u << finger)) != 0;
}

void PointerInput::SetHeldByUi(int finger, bool held) {
    if (finger < 0 || finger >= 32) return;
    if (held) {
        uiFingers_ |= 1u << finger;
    } else {
        uiFingers_ &= ~(1u << finger);
    }
}

}  // namespace zentrak
