/*
 * Runs the coin shop from hub events: OnGameShop2 activates the panel, refreshes the captions and
 * both offers, then slides the card in; the close button and the back key slide it out and send
 * GameHome. Each offer is paid by setting a new coin total through the hub and recording the claim
 * in GameData, with both writes in one batch. CheckFreeVideoCoin decides between a ready video, a
 * countdown and a switched-off button, and Update drives the countdown through the fields it
 * shares with that method.
 */
#include "shop/Shop2Panel.h"

#include <string>

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/RewardedVideoAds.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "shop/Countdown.h"
#include "shop/PanelButtons.h"
#include "shop/ShopLayout.h"
#include "text/TextKeys.h"

namespace zentrak {
namespace {

using Buttons = PanelButtons;

// The card enters from x -900, rests at 0 and leaves towards 900, so it goes out on the side
// opposite to the one it came in by. Build parks it at the same -900.
constexpr Vec2 kInStart{-900, 0};
constexpr Vec2 kOutEnd{900, 0};
constexpr Vec2 kRest{0, 0};

DateTime Now(const Component& panel) {
    return panel.Get<IClock>().Now();
}

}  // namespace

void Shop2Panel::Awake() {
    sound_ = Object().GetComponent<AudioSource>();
    Buttons::Wire(closeButton, [this] { Close(); });
    Buttons::Wire(freeButton, [this] { Free(); });
    Buttons::Wire(videoButton, [this] { Video(); });
    Subscribe<&Shop2Panel::OnGameHome>(Hub().OnGameHome);
    Subscribe<&Shop2Panel::OnGameShop2>(Hub().OnGameShop2);
}

void Shop2Panel::OnDestroy() {
    // The listeners capture `this`, so they are removed before the panel goes; a button wired in
    // Awake belongs in this list too.
    for (Button* b : {closeButton, freeButton, videoButton}) Buttons::Unwire(b);
}

void Shop2Panel::Update() {
    if (BackKeyDown() && !isTransition) {
        TakeBackKey();
        // The slide has to start before GameHome: OnGameHome deactivates a shown panel that is not
        // in transition, which would cut the slide off.
        OnTransOutStart();
        Hub().GameHome();
    }
    if (!isCountdownFree) return;
    currTimeFree += DeltaTime();
    if (currTimeFree < 1) return;
    // Measured from the clock to the stored due time and not by adding up frames, so slow frames
    // do not make the countdown drift.
    const int64_t left = static_cast<int64_t>(freeVideoCoinTime.SecondsSince(Now(*this)));
    SetText(videoText, Countdown::Format(left));
    currTimeFree = 0;
    // Once the due time is reached the offer is checked afresh, which stops the countdown unless
    // GameData still reports the reward as not due.
    if (left <= 0) CheckFreeVideoCoin();
}

void Shop2Panel::OnGameShop2() {
    Activate();
    // Puts the plain caption back on the video button first; a running countdown overwrites it
    // from the next Update on.
    UpdateText();
    CheckFreeCoin();
    CheckFreeVideoCoin();
    OnTransInStart();
}

void Shop2Panel::OnGameHome() {
    if (IsShown() && !isTransition) Deactivate();
    isCountdownFree = false;
}

void Shop2Panel::Close() {
    OnTransOutStart();
    Hub().GameHome();
}

void Shop2Panel::UpdateText() {
    SetText(titleText, Text(TextKeys::SHOP));
    SetText(freeText, Text(TextKeys::FREE));
    SetText(videoText, Text(TextKeys::WATCH_VIDEO));
}

void Shop2Panel::EnableButtons(bool enabled) {
    for (Button* b : {freeButton, videoButton, closeButton}) SetEnabled(b, enabled);
}

void Shop2Panel::CheckFreeCoin() {
    const bool taken = Data().CheckFreeCoin() != 0;
    freeClaimed = taken ? 2 : 0;
    Buttons::SetInteractable(freeButton, !taken);
}

void Shop2Panel::CheckFreeVideoCoin() {
    const GameData& data = Data();
    // An ad that is not ready wins over the rest: the button goes off and no countdown runs, even
    // if the reward itself is due.
    if (!rewardedVideoAds || !rewardedVideoAds->IsAdReady()) {
        Buttons::SetInteractable(videoButton, false);
        isCountdownFree = false;
    } else if (data.CheckFreeVideoCoin()) {
        Buttons::SetInteractable(videoButton, true);
        isCountdownFree = false;
    } else {
        Buttons::SetInteractable(videoButton, false);
        isCountdownFree = true;
        currTimeFree = 1;  // the next frame draws the countdown at once
        freeVideoCoinTime = data.GetFreeVideoCoinTime();
    }
}

void Shop2Panel::Free() {
    if (freeClaimed != 0) return;
    GameData& data = Data();
    PlaySound();
    {
        const PreferenceBatch batch = data.SaveTogether();  // the coins and the gift's claim
        // TotalCoinSet takes the whole new total, not the amount to add, so the current total has
        // to be read first.
        Hub().TotalCoinSet(SaturatingAdd(data.GetTotalCoin(), GameData::COIN_FREE));
        data.ClaimFreeCoin();
    }
    // Taken for good: a second tap before the shop is opened again must not pay twice.
    freeClaimed = 2;
    Buttons::SetInteractable(freeButton, false);
    data.TrackFreeCoin("free");
}

void Shop2Panel::Video() {
    if (!rewardedVideoAds) return;
    // One request at a time: the button stays off until the outcome has been handled.
    Buttons::SetInteractable(videoButton, false);
    rewardedVideoAds->ShowAd([this](const std::string& result) { VideoAdCallback(result); });
}

void Shop2Panel::VideoAdCallback(const std::string& result) {
    if (result == "Finished") {
        GameData& data = Data();
        {
            const PreferenceBatch batch = data.SaveTogether();  // the coins and the next day's wait
            Hub().TotalCoinSet(SaturatingAdd(data.GetTotalCoin(), GameData::COIN_VIDEO));
            PlaySound();
            data.ClaimFreeVideoCoin();
        }
        CheckFreeVideoCoin();
        data.TrackFreeCoin("video");
    }
    Buttons::SetInteractable(videoButton, false);
}

Panel::Transit Shop2Panel::Transition() const {
    return {mainPanel, kInStart, kRest, kOutEnd};
}

void Shop2Panel::PlaySound() {
    if (sound_ && Data().GetSoundOn()) sound_->Play();
}

namespace {

using namespace layout;

// A coin icon with a figure to its right, the pair centred at `center` (centre anchor).
Label& CoinFigure(SceneObject& parent, std::string name, Vec2 center, float size) {
    // With size 48 and a centre at x 40 the icon is centred on -8 and the 144 wide text on 112, so
    // the figure starts at 40.
    F::Icon(parent, name + "Icon", CENTER, size, {center.x - size, center.y}, Icons::CIRCLE, UiColors::GOLD);
    return F::Text(parent, std::move(name), CENTER, {size * 3, size * 1.2f},
                   {center.x + size * 1.5f, center.y}, size * 0.8f, FontRole::Display, UiColors::INK,
                   TextAlign::Left);
}

}  // namespace

void Shop2Panel::Build(SceneObject& canvas, RewardedVideoAds* ads) {
    SceneObject& root = ModalRoot(canvas, "Shop2Panel");
    // Awake finds this source with GetComponent, so it goes on the same object as the panel.
    AddSound(root, "reward");
    Shop2Panel& panel = root.AddComponent<Shop2Panel>();
    panel.rewardedVideoAds = ads;
    // Laid out from the top: the title, then each offer's figure over its button.
    constexpr float height = 636;
    // Turns a distance from the card's top into an offset from its centre: 190 becomes 318 - 190 =
    // 128, and 541 becomes -223.
    auto y = [&](float fromTop) { return height / 2 - fromTop; };
    panel.mainPanel = &MainCard(root, {600, height}, {-900, 0});
    SceneObject& card = panel.mainPanel->Object();
    panel.titleText =
        &F::Text(card, "titleText", TOP, {F::TitleWidth(600, 24), 80}, {0, -32}, 52, FontRole::Display);
    panel.closeButton =
        &F::RoundButton(card, "closeButton", TOP_RIGHT, {-24, -24}, Icons::TIMES, F::kCloseSize);

    F::Icon(card, "freeIcon", CENTER, 80, {-150, y(190)}, Icons::GIFT, UiColors::ACCENT);
    CoinFigure(card, "freeCoinText", {40, y(190)}, 48).SetText("+ " + std::to_string(GameData::COIN_FREE));
    panel.freeButton = &F::Pill(card, "freeButton", CENTER, {440, 110}, {0, y(300)}, UiColors::GOOD, 40);
    panel.freeText = Caption(*panel.freeButton, "freeText");

    F::Icon(card, "videoIcon", CENTER, 80, {-150, y(430)}, Icons::VIDEO_CAMERA, UiColors::ACCENT2);
    CoinFigure(card, "videoCoinText", {40, y(430)}, 48).SetText("+ " + std::to_string(GameData::COIN_VIDEO));
    panel.videoButton = &F::Pill(card, "videoButton", CENTER, {440, 110}, {0, y(541)}, UiColors::ACCENT2, 40);
    panel.videoText = Caption(*panel.videoButton, "videoText");
}

}  // namespace zentrak
