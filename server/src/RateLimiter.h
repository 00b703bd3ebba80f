#pragma once
// RateLimiter: a token bucket per key (an address, a player): `perSecond` tokens flow in, up to
// `burst`; each request takes one. A rate of 0 lets everything through.

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zentrak::server {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(double perSecond, double burst) : rate_(perSecond), burst_(burst) {}

    // 0 when allowed; else the seconds to wait before the next one is.
    int Take(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point at;
    };
    static constexpr size_t kMaxKeys = 100000;

    double rate_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace zentrak::server
