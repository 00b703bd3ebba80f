/*
 * Stores a scheduled notification with its due time, the current time plus the delay, in order of
 * the calls.
 */
#include "platform/headless/HeadlessServices.h"

namespace zentrak {

void MemoryNotifications::Schedule(const std::string& title, const std::string& message,
                                   int64_t delaySeconds) {
    const DateTime now = clock_ ? clock_->Now() : SystemClock().Now();
    pending_.push_back({title, message, now.AddSeconds(delaySeconds)});
}

}  // namespace zentrak
