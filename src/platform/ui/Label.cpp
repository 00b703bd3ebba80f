/*
 * Stores a label's text, cut to a byte limit without splitting a UTF-8 character.
 */
#include "platform/ui/Label.h"

#include "platform/base/Log.h"
#include "platform/base/SceneObject.h"

namespace zentrak {

void Label::SetText(std::string value) {
    text = std::move(value);
    if (text.size() <= MAX_TEXT_BYTES) return;
    // A three-byte character starting at byte 4095 has a continuation byte at 4096, so end steps
    // back to 4095 and the whole character goes.
    size_t end = MAX_TEXT_BYTES;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // inside a character
    if (!cutLogged_)
        Log::Write("Label " + Object().Name() + ": a text of " + std::to_string(text.size()) +
                   " bytes cut to " + std::to_string(end));
    cutLogged_ = true;
    text.resize(end);
}

}  // namespace zentrak
