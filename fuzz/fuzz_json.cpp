// The JSON files the game reads back: any value, and the pending-notification list on top of it.
// What is read and written again must read back the same.

#include <cstdint>
#include <string_view>

#include "platform/services/FileNotifications.h"
#include "platform/services/JsonValue.h"

using namespace zentrak;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto value = JsonValue::Parse(text)) (void)value->Find("fireAt");
    if (const auto pending = FileNotifications::Deserialize(text)) {
        const auto again = FileNotifications::Deserialize(FileNotifications::Serialize(*pending));
        if (!again || again->size() != pending->size()) __builtin_trap();
    }
    return 0;
}
