#include "core/RewardedVideoAds.h"

#include <utility>

#include "platform/base/Log.h"
#include "platform/base/Services.h"
#include "platform/services/RewardedVideo.h"

namespace zentrak {
namespace {

void Report(const RewardedVideoAds::Callback& callback, AdOutcome outcome) {
    const std::string result(AdOutcomeName(outcome));
    Log::Write(result);
    if (callback) callback(result);
}

}  // namespace

bool RewardedVideoAds::IsAdReady() const {
    const IRewardedVideo* service = Find<IRewardedVideo>();
    return service && service->IsReady(PLACEMENT);
}

void RewardedVideoAds::ShowAd(Callback callback) {
    IRewardedVideo* service = Find<IRewardedVideo>();
    if (!service) {
        Report(callback, AdOutcome::Failed);
        return;
    }
    // The callback travels with the request, not with this component: the service may end the
    // viewing after the caller's screen has changed.
    service->Show(PLACEMENT,
                  [callback = std::move(callback)](AdOutcome outcome) { Report(callback, outcome); });
}

}  // namespace zentrak
