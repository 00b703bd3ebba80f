/*
 * Carries requests over to later calls: Show stores the callback in showing_ or failing_, and Step
 * or End hands it back through Deliver. A callback may call Show again, so it is moved out of
 * those fields before it runs. Requests() minus Delivered() is therefore the number still open.
 */
#include "platform/services/RewardedVideoSimulator.h"

#include <utility>

namespace zentrak {

std::optional<RewardedVideoMode> RewardedVideoSimulator::ParseMode(std::string_view text) {
    if (text == "ready") return RewardedVideoMode::Ready;
    if (text == "unavailable") return RewardedVideoMode::Unavailable;
    if (text == "fail") return RewardedVideoMode::Fail;
    return std::nullopt;
}

std::string_view RewardedVideoSimulator::ModeName(RewardedVideoMode mode) {
    switch (mode) {
        case RewardedVideoMode::Ready:
            return "ready";
        case RewardedVideoMode::Unavailable:
            return "unavailable";
        case RewardedVideoMode::Fail:
            break;
    }
    return "fail";
}

bool RewardedVideoSimulator::IsReady(std::string_view placement) const {
    return placement == kPlacement && mode_ != RewardedVideoMode::Unavailable && !IsShowing();
}

void RewardedVideoSimulator::Show(std::string_view placement, Done done) {
    ++requests_;
    // IsReady is true for an idle simulator in Fail mode, so that mode needs its own test.
    if (!IsReady(placement) || mode_ == RewardedVideoMode::Fail) {
        failing_.push_back(std::move(done));
        return;
    }
    showing_ = std::move(done);
    secondsLeft_ = kVideoSeconds;
}

void RewardedVideoSimulator::Step(float dt) {
    if (!failing_.empty()) {
        // A callback may ask again; its request then waits for the next Step.
        delivering_.swap(failing_);
        for (Done& done : delivering_) Deliver(done, AdOutcome::Failed);
        delivering_.clear();
    }
    // A viewing started by a callback above already loses this dt.
    if (!IsShowing()) return;
    secondsLeft_ -= dt;
    if (secondsLeft_ <= 0) End(AdOutcome::Finished);
}

bool RewardedVideoSimulator::End(AdOutcome outcome) {
    if (!IsShowing()) return false;
    // Taken out first: the callback may start the next viewing.
    Done done = std::move(*showing_);
    showing_.reset();
    secondsLeft_ = 0;
    Deliver(done, outcome);
    return true;
}

void RewardedVideoSimulator::Deliver(Done& done, AdOutcome outcome) {
    ++delivered_;
    // An empty callback is skipped, but its outcome has been counted.
    if (done) done(outcome);
}

}  // namespace zentrak
