/*
 * Mirrors the state of the local video service on screen. Awake finds the service and hides the
 * screen; from then on Update asks it each frame whether a video is showing, flips the screen to
 * match and redraws the countdown and the bar from the seconds left. The overlay keeps no timer of
 * its own: the close button just tells the service to skip, and the screen goes away when a later
 * Update sees that nothing is showing.
 */
#include "shop/RewardedVideoOverlay.h"

#include <cmath>
#include <string>

#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/services/RewardedVideoSimulator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/PanelLayout.h"
#include "text/Localization.h"
#include "text/TextKeys.h"

namespace zentrak {
namespace {

// The text of key with "{0}" replaced by value.
std::string Format(const Localization& texts, const char* key, int value) {
    std::string text = texts.GetText(key);
    // The first placeholder is replaced, and a text without one comes back unchanged: "Reward in
    // {0}" with 5 gives "Reward in 5".
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

}  // namespace

void RewardedVideoOverlay::Awake() {
    ads_ = Find<RewardedVideoSimulator>();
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
    // Compared with the object's real state instead of a remembered flag, so the screen is
    // switched on a change and not each frame.
    if (!screen || showing != screen->ActiveSelf()) Show(showing);
    if (!showing) return;
    const float left = ads_->SecondsLeft();
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once no time is left.
    const int seconds = static_cast<int>(std::ceil(left));
    if (seconds != shownSeconds_ && countdownText) {
        shownSeconds_ = seconds;
        countdownText->SetText(Format(Texts(), TextKeys::REWARD_IN, seconds));
    }
    // With the full time left the anchor is at 0, with a quarter left at 0.75, with none left at
    // 1.
    if (progressBar) progressBar->anchorMax.x = 1.0f - left / RewardedVideoSimulator::kVideoSeconds;
}

void RewardedVideoOverlay::Show(bool on) {
    if (on) {
        const Localization& texts = Texts();
        if (titleText) titleText->SetText(texts.GetText(TextKeys::VIDEO));
        if (closeText) closeText->SetText(texts.GetText(TextKeys::CLOSE));
        // No countdown reads -1, so the next Update writes the text even if the last video stopped
        // on the same second.
        shownSeconds_ = -1;
    }
    if (screen && screen->ActiveSelf() != on) screen->SetActive(on);
}

void RewardedVideoOverlay::Build(SceneObject& canvas) {
    using namespace layout;
    SceneObject& host = F::Fill(canvas, "RewardedVideoOverlay").Object();
    auto& overlay = host.AddComponent<RewardedVideoOverlay>();
    SceneObject& screen = F::Fill(host, "screen").Object();
    F::Blocker(screen, "blocker", Color::FromBytes(8, 10, 20));
    overlay.screen = &screen;
    overlay.titleText =
        &F::Text(screen, "titleText", TOP, {600, 80}, {0, -220}, 48, FontRole::Display, UiColors::WHITE);
    SceneObject& video =
        F::Card(screen, "video", CENTER, {600, 340}, {0, 120}, Color::FromBytes(42, 54, 82)).Object();
    F::Icon(video, "play", CENTER, 140, {0, 0}, Icons::PLAY, UiColors::WHITE);
    overlay.countdownText =
        &F::Text(screen, "countdownText", CENTER, {600, 60}, {0, -110}, 36, FontRole::Body, UiColors::WHITE);
    Image& track = F::Card(screen, "progress", CENTER, {600, 16}, {0, -180}, Color{1, 1, 1, 0.2f});
    track.cornerRadius = 8;
    track.shadow = 0;
    // The bar fills the track, so anchorMax.x alone sets its width as a share of the track.
    Image& bar = F::Fill(track.Object(), "bar").Object().AddComponent<Image>();
    bar.shape = ImageShape::RoundedRect;
    bar.cornerRadius = 8;
    bar.color = UiColors::GOLD;
    overlay.progressBar = bar.Rect();
    overlay.closeButton = &F::Pill(screen, "closeButton", BOTTOM, {320, 96}, {0, 200}, UiColors::ACCENT, 36);
    overlay.closeText = F::Caption(*overlay.closeButton);
    overlay.closeText->Object().SetName("closeText");
}

}  // namespace zentrak
