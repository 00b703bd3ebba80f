#include "shop/Countdown.h"

#include <cstdio>

namespace zentrak {

std::string Countdown::Format(int64_t seconds) {
    // A poll may land a second after the end; a negative span would read "00:00:-01".
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

}  // namespace zentrak
