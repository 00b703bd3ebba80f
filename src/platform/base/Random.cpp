#include "platform/base/Random.h"

namespace zentrak {

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    // Rejection sampling: drop the top values that would make some results more likely.
    const uint32_t limit = UINT32_MAX - (UINT32_MAX % span + 1) % span;
    uint32_t draw;
    do {
        ++draws_;
        draw = static_cast<uint32_t>(engine_());
    } while (draw > limit);
    return static_cast<int>(a + static_cast<int64_t>(draw % span));
}

float Random::Value() {
    ++draws_;
    return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace zentrak
