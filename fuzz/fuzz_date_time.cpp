// Moments: the text form read back. Any text Parse takes must be the one text ToText writes for
// that moment; any moment (arithmetic included) must have a text that Parse reads back to it.

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/base/DateTime.h"

using zentrak::DateTime;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto moment = DateTime::Parse(text)) {
        if (moment->ToText() != text) __builtin_trap();
    }
    if (size >= 16) {
        int64_t seconds, step;
        std::memcpy(&seconds, data, 8);
        std::memcpy(&step, data + 8, 8);
        const DateTime moment = DateTime::FromSeconds(seconds).AddSeconds(step);
        const auto back = DateTime::Parse(moment.ToText());
        if (!back || *back != moment) __builtin_trap();
        (void)moment.SecondsSince(DateTime::FromSeconds(step));
    }
    return 0;
}
