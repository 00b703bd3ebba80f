#include "RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace zentrak::server {

int RateLimiter::Take(const std::string& key, Clock::time_point now) {
    if (rate_ <= 0) return 0;
    std::lock_guard lock(mutex_);
    if (buckets_.size() >= kMaxKeys) {
        // Full buckets say nothing a new bucket would not: forget them, so many addresses
        // cannot grow the table without end.
        std::erase_if(buckets_, [&](const auto& kv) {
            const double seconds = std::chrono::duration<double>(now - kv.second.at).count();
            return kv.second.tokens + seconds * rate_ >= burst_;
        });
        if (buckets_.size() >= kMaxKeys) buckets_.clear();
    }
    auto [it, added] = buckets_.try_emplace(key, Bucket{burst_, now});
    Bucket& b = it->second;
    const double seconds = std::chrono::duration<double>(now - b.at).count();
    b.tokens = std::min(burst_, b.tokens + std::max(0.0, seconds) * rate_);
    b.at = now;
    if (b.tokens >= 1) {
        b.tokens -= 1;
        return 0;
    }
    return std::max(1, static_cast<int>(std::ceil((1 - b.tokens) / rate_)));
}

}  // namespace zentrak::server
