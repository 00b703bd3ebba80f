/*
 * Lets the player buy or watch their way back into a lost run. A hub event picks the layout, Open
 * parks the card, lays it out and starts the slide after a wait, and the buttons lead to Continue
 * or Close. Every way out reports either GameContinue or GameResult to the hub, because the run
 * stands still until one of them comes. For a video that report waits for the ad's callback.
 */
#include "screens/ContinuePanel.h"

#include <string>

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/RewardedVideoAds.h"
#include "platform/base/Log.h"
#include "platform/base/Scene.h"
#include "platform/base/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/PanelLayout.h"
#include "text/TextKeys.h"

namespace zentrak {
namespace {
constexpr Vec2 PARKED{0, -1200}, REST{0, 0};
constexpr float OPEN_DELAY = 0.5f;

void SetY(RectTransform* rect, float y) {
    if (rect) rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
}
}  // namespace

void ContinuePanel::Awake() {
    // The listeners capture this, so OnDestroy has to remove them before the panel is gone.
    if (videoButton) videoButton->onClick.AddListener([this] { Continue(State::VIDEO); });
    if (coinButton) coinButton->onClick.AddListener([this] { Continue(State::COIN); });
    if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
    Subscribe<&ContinuePanel::OnGameContinueCoin>(Hub().OnGameContinueCoin);
    Subscribe<&ContinuePanel::OnGameContinueVideo>(Hub().OnGameContinueVideo);
    Subscribe<&ContinuePanel::OnGameHome>(Hub().OnGameHome);
}

void ContinuePanel::OnDestroy() {
    for (Button* b : {videoButton, coinButton, closeButton})
        if (b) b->onClick.RemoveAllListeners();
}

bool ContinuePanel::IsAdReady() const {
    // A scene without a video service counts as one whose ad is not ready, so the callers need no
    // null check of their own.
    return rewardedVideoAds && rewardedVideoAds->IsAdReady();
}

void ContinuePanel::Open(float height, float videoY, float coinY) {
    Activate();
    // Set before the delayed call, not by it: during the wait the back key in Update and the hub's
    // GameHome must already find the panel in transition and leave it alone.
    isTransition = true;
    Place(mainPanel, PARKED);
    // The heights follow from the options, each 120 high. The upper one, centred at -188, ends at
    // -248, which leaves 40 in a card of 288. The lower one, centred at -332, ends at -392 and
    // leaves the same 40 in a card of 432.
    if (mainPanel) mainPanel->SetHeight(height);
    SetY(videoPanel, videoY);
    SetY(coinPanel, coinY);
    UpdateText();
    GetScene().Invoke(
        *this, [this] { OnTransInStart(); }, OPEN_DELAY);
}

void ContinuePanel::OnGameContinueCoin() {
    if (IsAdReady()) {
        // The arguments are the video's place, then the coins' place: coins go on top here, the
        // video below.
        Open(TWO_OPTIONS_HEIGHT, LOWER_Y, UPPER_Y);
    } else {
        Open(ONE_OPTION_HEIGHT, PARKED_Y, UPPER_Y);
    }
}

void ContinuePanel::OnGameContinueVideo() {
    // The card is never shown in this case; the run goes straight on to its result.
    if (!IsAdReady()) {
        Hub().GameResult();
        Log::Write("Ad Not Ready");
        return;
    }
    Open(ONE_OPTION_HEIGHT, UPPER_Y, PARKED_Y);
}

void ContinuePanel::UpdateText() {
    SetText(continueText, Text(TextKeys::CONTINUE));
    SetText(coinText, Text(TextKeys::USE));
    SetText(coinText2, "x " + std::to_string(Data().GetContinueCoin()) + "?");
    SetText(videoText, Text(TextKeys::WATCH_VIDEO_CONTINUE));
}

void ContinuePanel::EnableButtons(bool enabled) {
    SetEnabled(videoButton, enabled);
    SetEnabled(coinButton, enabled);
    SetEnabled(closeButton, enabled);
}

void ContinuePanel::Continue(State state) {
    GameData& data = Data();
    switch (state) {
        // The price is taken before the run goes on. With a total of 120 and a price of 50,
        // TotalCoinSet gets 70.
        case State::COIN:
            // Only the coin offer shows this option, and it opens only when the total covers the price.
            Hub().TotalCoinSet(SaturatingAdd(data.GetTotalCoin(), -data.GetContinueCoin()));
            OnTransOutStart();
            Hub().GameContinue();
            data.TrackContinue("coin");
            return;
        case State::VIDEO:
            // No slide here: the card is parked at once and the transition ended by hand, so the
            // panel is out of the way before the ad is asked for.
            Place(mainPanel, PARKED);
            OnTransOutEnd();
            if (rewardedVideoAds) {
                rewardedVideoAds->ShowAd([this](const std::string& result) { AdCallback(result); });
            } else {
                AdCallback("Failed");  // no video service in this scene: the run ends
            }
            return;
    }
    // Both named states return above, so only a value outside the enum gets here; it ends the run
    // as the close button does.
    Close();
}

void ContinuePanel::AdCallback(const std::string& result) {
    // The text must match exactly. Whatever else the service reports, a skipped or failed ad
    // included, ends the run without a continue.
    if (result == "Finished") {
        Hub().GameContinue();
        Data().TrackContinue("video");
        return;
    }
    Hub().GameResult();
}

void ContinuePanel::Close() {
    OnTransOutStart();
    Hub().GameResult();
    Data().TrackContinue("close");
}

Panel::Transit ContinuePanel::Transition() const {
    return {mainPanel, PARKED, REST, PARKED};
}

void ContinuePanel::Update() {
    if (BackKeyDown() && !isTransition) {
        TakeBackKey();
        Close();
    }
}

void ContinuePanel::OnGameHome() {
    if (IsShown() && !isTransition) Deactivate();
}

void ContinuePanel::Build(SceneObject& canvas, RewardedVideoAds* ads) {
    using namespace layout;
    SceneObject& root = PanelRoot(canvas, "ContinuePanel");
    F::Blocker(root, "blocker");
    // Awake attaches listeners only to buttons that are already set, so the fields below must be
    // filled before it runs.
    ContinuePanel& panel = root.AddComponent<ContinuePanel>();
    panel.rewardedVideoAds = ads;
    SceneObject& card =
        F::Card(root, "mainPanel", CENTER, {600, ContinuePanel::TWO_OPTIONS_HEIGHT}, {0, -1200}).Object();
    panel.mainPanel = card.GetComponent<RectTransform>();
    panel.mainPanel->clipChildren = true;  // a parked option is neither seen nor tapped

    panel.continueText =
        &F::Text(card, "continueText", TOP, {F::TitleWidth(600, 16), 80}, {0, -24}, 48, FontRole::Display);
    panel.closeButton =
        &F::RoundButton(card, "closeButton", TOP_RIGHT, {-16, -16}, Icons::TIMES, F::kCloseSize);

    // Each option is a pill filling its panel: icon on the left, texts beside it.
    RectTransform& video = F::Rect(card, "videoPanel", TOP, {520, 120}, {0, ContinuePanel::LOWER_Y});
    // UPPER_Y and LOWER_Y are meant for the option's middle; a pivot on its top edge would set it
    // 60 lower.
    video.pivot = CENTER;
    panel.videoPanel = &video;
    Button& videoButton =
        F::Pill(video.Object(), "videoButton", CENTER, {520, 120}, {0, 0}, UiColors::ACCENT2, 34);
    panel.videoButton = &videoButton;
    panel.videoText = F::Caption(videoButton);
    panel.videoText->Rect()->Stretch({110, 0}, {24, 0});
    panel.videoText->wrap = true;
    F::Icon(videoButton.Object(), "icon", {0, 0.5f}, 56, {40, 0}, Icons::VIDEO_CAMERA, UiColors::WHITE);

    RectTransform& coins = F::Rect(card, "coinPanel", TOP, {520, 120}, {0, ContinuePanel::UPPER_Y});
    coins.pivot = CENTER;
    panel.coinPanel = &coins;
    Button& coinButton =
        F::Pill(coins.Object(), "coinButton", CENTER, {520, 120}, {0, 0}, UiColors::ACCENT, 40);
    panel.coinButton = &coinButton;
    panel.coinText = F::Caption(coinButton);
    // The three parts share the pill's 520 without touching: this text spans -220 to 0 from the
    // centre, the icon 5 to 55 and the price 65 to 235. The text is aligned right and the price
    // left, so both stay close to the icon.
    panel.coinText->Rect()->Place(CENTER, {220, 100}, {-110, 0});
    panel.coinText->alignment = TextAlign::Right;
    F::Icon(coinButton.Object(), "coinIcon", CENTER, 50, {30, 0}, Icons::CIRCLE, UiColors::GOLD);
    panel.coinText2 = &F::Text(coinButton.Object(), "coinText2", CENTER, {170, 100}, {150, 0}, 40,
                               FontRole::Display, UiColors::WHITE, TextAlign::Left);
}

}  // namespace zentrak
