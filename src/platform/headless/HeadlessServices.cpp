#include "platform/headless/HeadlessServices.h"

#include "platform/base/Services.h"

namespace zentrak {

void MemoryNotifications::Schedule(const std::string& title, const std::string& message,
                                   int64_t delaySeconds) {
    const IClock* clock = Services::Find<IClock>();
    const DateTime now = clock ? clock->Now() : SystemClock().Now();
    pending_.push_back({title, message, now.AddSeconds(delaySeconds)});
}

}  // namespace zentrak
