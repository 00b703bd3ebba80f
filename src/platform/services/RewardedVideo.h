#pragma once
// IRewardedVideo: the rewarded-video advertising service as the game sees it.
//
// Contract: every Show request ends in exactly one call of its `done` callback, on the main thread,
// after Show has returned (never inside it). A request the service cannot play ends with Failed.

#include <functional>
#include <string_view>

namespace zentrak {

enum class AdOutcome { Finished, Skipped, Failed };

// "Finished", "Skipped" or "Failed": the outcome names the game hands to its callers.
constexpr std::string_view AdOutcomeName(AdOutcome outcome) {
    switch (outcome) {
        case AdOutcome::Finished:
            return "Finished";
        case AdOutcome::Skipped:
            return "Skipped";
        case AdOutcome::Failed:
            break;
    }
    return "Failed";
}

class IRewardedVideo {
public:
    using Done = std::function<void(AdOutcome)>;

    virtual ~IRewardedVideo() = default;
    // Whether the placement has a video ready to show now. No side effect.
    virtual bool IsReady(std::string_view placement) const = 0;
    // Starts showing the placement's video and returns at once; `done` follows (see the contract).
    virtual void Show(std::string_view placement, Done done) = 0;
};

}  // namespace zentrak
