/*
 * Deals out slot numbers from 0 up; relaxed order suffices because only uniqueness matters.
 */
#include "platform/base/Services.h"

namespace zentrak {

size_t Services::NextId() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace zentrak
