/*
 * Hands replays to worker threads and their outcomes back through futures. Submit queues a job,
 * and one worker takes it and fulfils its promise. mutex_ guards queue_ and stopping_, but is not
 * held while a run is verified.
 */
#include "VerificationPool.h"

#include <algorithm>

namespace zentrak::server {

VerificationPool::VerificationPool(const ReplayVerifier& verifier, size_t workers, size_t queueCapacity)
    : verifier_(verifier), capacity_(queueCapacity) {
    for (size_t i = 0; i < std::max<size_t>(workers, 1); ++i) threads_.emplace_back([this] { Work(); });
}

VerificationPool::~VerificationPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

std::optional<std::future<VerifyOutcome>> VerificationPool::Submit(std::string replay) {
    std::future<VerifyOutcome> result;
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() >= capacity_) return std::nullopt;
        Job& job = queue_.emplace_back(Job{std::move(replay), {}});
        // Taken under the lock: once that is released, a worker may move the job away.
        result = job.done.get_future();
    }
    wake_.notify_one();
    return result;
}

void VerificationPool::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            // Empty here means stopping_, so queued runs are finished before a worker leaves.
            if (queue_.empty()) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job.done.set_value(verifier_.Verify(job.replay));
    }
}

}  // namespace zentrak::server
