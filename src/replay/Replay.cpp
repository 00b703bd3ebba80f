/*
 * Formats a hash as zero-padded lowercase hex, so 255 becomes 00000000000000ff.
 */
#include "replay/Replay.h"

#include <cstdio>

namespace zentrak {

std::string HashHex(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace zentrak
