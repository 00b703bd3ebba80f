#pragma once
// VerificationPool: a fixed number of workers (one per core by default), each re-playing one run
// at a time through the ReplayVerifier, fed by a bounded queue. A full queue refuses at once, so
// the caller can answer 503 instead of holding the request.

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ReplayVerifier.h"

namespace zentrak::server {

class VerificationPool {
public:
    VerificationPool(const ReplayVerifier& verifier, size_t workers, size_t queueCapacity);
    ~VerificationPool();  // lets the queued runs finish

    // nullopt when the queue is full.
    std::optional<std::future<VerifyOutcome>> Submit(std::string replay);

    size_t Workers() const { return threads_.size(); }

private:
    struct Job {
        std::string replay;
        std::promise<VerifyOutcome> done;
    };
    void Work();

    const ReplayVerifier& verifier_;
    const size_t capacity_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace zentrak::server
