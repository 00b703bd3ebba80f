/*
 * Draws the local video service's playback by polling it every frame. Update shows or hides the
 * screen to match the service, then refreshes the countdown and the progress bar while a video
 * plays. The close button only asks the service to skip; the overlay goes once the service stops
 * showing.
 */
#include "shop/RewardedVideoOverlay.h"

#include <cmath>
#include <string>

#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/services/RewardedVideoSimulator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/Localization.h"
#include "screens/TextKeys.h"

namespace zentrak {
namespace {

// The text of key with "{0}" replaced by value.
std::string Format(const char* key, int value) {
    std::string text = Localization::Instance().GetText(key);
    // Only the first {0} is replaced, and a text without it comes back unchanged.
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

}  // namespace

void RewardedVideoOverlay::Awake() {
    ads_ = Services::Find<RewardedVideoSimulator>();
    if (closeButton)
        closeButton->onClick.AddListener([this] {
            if (ads_) ads_->Skip();
        });
    Show(false);
}

void RewardedVideoOverlay::OnDestroy() {
    if (closeButton) closeButton->onClick.RemoveAllListeners();
}

void RewardedVideoOverlay::Update() {
    const bool showing = ads_ && ads_->IsShowing();
    if (!screen || showing != screen->ActiveSelf()) Show(showing);
    if (!showing) return;
    const float left = ads_->SecondsLeft();
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when no time is left.
    const int seconds = static_cast<int>(std::ceil(left));
    if (seconds != shownSeconds_ && countdownText) {
        shownSeconds_ = seconds;
        countdownText->SetText(Format(TextKeys::REWARD_IN, seconds));
    }
    // Half the video left puts the right anchor at 0.5, none left at 1.
    if (progressBar) progressBar->anchorMax.x = 1.0f - left / RewardedVideoSimulator::kVideoSeconds;
}

void RewardedVideoOverlay::Show(bool on) {
    if (on) {
        const Localization& texts = Localization::Instance();
        if (titleText) titleText->SetText(texts.GetText(TextKeys::VIDEO));
        if (closeText) closeText->SetText(texts.GetText(TextKeys::CLOSE));
        // Matches no count of seconds left, so the first countdown after opening is drawn even if
        // it equals the last one shown.
        shownSeconds_ = -1;
    }
    if (screen && screen->ActiveSelf() != on) screen->SetActive(on);
}

}  // namespace zentrak
