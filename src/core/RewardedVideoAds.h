#pragma once
// RewardedVideoAds: the game's one doorway to the rewarded-video service (IRewardedVideo in
// Services). Stateless; the continue screen and the coin shop hold a pointer to it.

#include <functional>
#include <string>

#include "platform/base/Component.h"

namespace zentrak {

class RewardedVideoAds : public ComponentOf<RewardedVideoAds> {
public:
    // The placement the service is asked for.
    static constexpr const char* PLACEMENT = "rewardedVideo";

    // Receives "Finished", "Skipped" or "Failed".
    using Callback = std::function<void(const std::string& result)>;

    // True when a video of the placement can be shown now; false without a service.
    bool IsAdReady() const;
    // Asks for a video and returns; when the viewing has ended the outcome is logged and handed
    // to callback, exactly once per request. Without a service the request fails at once.
    void ShowAd(Callback callback);
};

}  // namespace zentrak
