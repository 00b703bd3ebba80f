/*
 * Runs the daily offer on screen: opening it reads the offer from GameData, fills the labels and
 * decides whether a countdown ticks. CheckBonus does that reading, on opening and again when the
 * countdown reaches zero, and Update redraws the time left once a second in between. A free offer
 * is announced through the hub as BonusCoin, and BonusCoinPanel answers by claiming it and adding
 * the coins. The rating prompt is a separate two-step question in the same card, which grows to
 * make room for it.
 */
#include "shop/BonusPanel.h"

#include <string>

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/OutwardServices.h"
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

DateTime Now(const Component& panel) {
    return panel.Get<IClock>().Now();
}

void SetHeight(RectTransform* rect, float height) {
    if (rect) rect->SetHeight(height);
}

}  // namespace

void BonusPanel::Awake() {
    sound_ = Object().GetComponent<AudioSource>();
    Buttons::Wire(closeButton, [this] { Close(); });
    Buttons::Wire(yesButton, [this] { Yes(); });
    Buttons::Wire(noButton, [this] { No(); });
    Subscribe<&BonusPanel::OnGameHome>(Hub().OnGameHome);
    Subscribe<&BonusPanel::OnGameBonus>(Hub().OnGameBonus);
    Subscribe<&BonusPanel::OnGameResume>(Hub().OnGameResume);
}

void BonusPanel::OnDestroy() {
    // The wired callbacks hold this, so they must not stay on the buttons once the panel is gone.
    for (Button* b : {closeButton, yesButton, noButton}) Buttons::Unwire(b);
}

void BonusPanel::Update() {
    // The back key waits for the transition to end, while closeButton works during it.
    if (BackKeyDown() && !isTransition) {
        TakeBackKey();
        Close();
    }
    if (!isCountdownBonus) return;
    currTime += DeltaTime();
    // Frame times add up to a full second before the clock is read and the label rebuilt, so most
    // frames stop here.
    if (currTime < 1) return;
    diff = static_cast<int64_t>(countdownTime.SecondsSince(Now(*this)));
    SetText(isBonusClaimed ? countdown2Text : countdownText, Countdown::Format(diff));
    // Must come before CheckBonus, which sets currTime to 1 to get the new offer drawn in the next
    // frame. Reset after it, the new countdown would stay blank for a second.
    currTime = 0;
    // Ran out while open: the check finds the next offer and redraws the panel with it.
    if (diff <= 0) CheckBonus();
}

void BonusPanel::OnGameBonus() {
    Activate();
    SetText(titleText, Text(TextKeys::DAILY_BONUS));
    // The offer and the rate prompt are settled before the transition starts, so the card pops in
    // with its final texts and height.
    CheckBonus();
    CheckRateApp();
    OnTransInStart();
}

void BonusPanel::OnGameHome() {
    Deactivate();
}
void BonusPanel::OnGameResume() {
    Deactivate();
}

void BonusPanel::Close() {
    Hub().TotalCoinSet(SaturatingAdd(Data().GetTotalCoin(), coin));
    // The panel is not deactivated here: OnGameResume does that when the hub reports the resume.
    Hub().GameResume();
}

void BonusPanel::CheckBonus() {
    GameData& data = Data();
    // Runs before the fields are read, so that bonusClaimed and the offer below are those left by
    // this check.
    data.CheckNewBonus();
    isBonusClaimed = data.bonusClaimed;
    const BonusData& offer = data.GetBonusData();
    const bool known =
        isBonusClaimed || offer.type == GameData::BONUS_FREE || offer.type == GameData::BONUS_SCORE;
    // An unclaimed offer of another type changes none of the texts, nor countdownTime or
    // isCountdownBonus.
    if (known) {
        SetText(countdownText, "");
        SetText(countdown2Text, "");
        const auto end = DateTime::Parse(offer.endTime);
        // An end time that does not parse gives a countdown of 24 hours from now, restarted at
        // each check.
        countdownTime = end ? *end : Now(*this).AddHours(24);
    }
    if (isBonusClaimed) {
        SetText(coinText, " ???");
        SetText(conditionText, "");
        SetText(requirementText, "");
        // With the offer claimed, Update writes the time to countdown2Text instead of
        // countdownText.
        isCountdownBonus = true;
    } else if (offer.type == GameData::BONUS_FREE) {
        SetText(coinText, "+ " + std::to_string(offer.coin));
        SetText(conditionText, "");
        SetText(requirementText, Text(TextKeys::FREE));
        // A free offer is granted right away, so no time is drawn and both countdown labels stay
        // blank.
        isCountdownBonus = false;
        PlaySound();
        // BonusCoinPanel marks the claim and adds the coins on this event. Adding them here too
        // would pay twice.
        Hub().BonusCoin(offer.coin);
    } else if (offer.type == GameData::BONUS_SCORE) {
        SetText(coinText, "+ " + std::to_string(offer.coin));
        SetText(conditionText, Text(TextKeys::CONDITIONS));
        SetText(requirementText, Text(TextKeys::SCORE) + ": " + std::to_string(offer.requiredScore));
        // A score offer is only displayed here, with its condition and the time left; this branch
        // grants nothing.
        isCountdownBonus = true;
        PlaySound();
    }
    currTime = 1;  // the next frame draws the countdown at once
    if (presentIcon) presentIcon->SetActive(data.CheckHoliday());
}

void BonusPanel::CheckRateApp() {
    const GameData& data = Data();
    // Yes and No both end in SetRateApp, and a nonzero GetRateApp keeps the prompt away from then
    // on.
    if (data.GetPlayTime() < RATE_FROM_LAUNCH || data.GetRateApp() != 0) {
        HideRateApp();
        return;
    }
    if (ratePanel) ratePanel->SetActive(true);
    SetHeight(mainPanel, HEIGHT_WITH_RATE);
    SetText(rateText, Text(TextKeys::RATE1));
    SetText(yesText, Text(TextKeys::YES));
    SetText(noText, Text(TextKeys::NO));
    // Each opening starts again at the first question. Closing the panel after a single yes saves
    // nothing, so the prompt returns.
    hasRate = false;
}

void BonusPanel::HideRateApp() {
    if (ratePanel) ratePanel->SetActive(false);
    SetHeight(mainPanel, HEIGHT);
}

void BonusPanel::Yes() {
    // The first press only changes the question and the button's text; the second one opens the
    // store page and saves the answer.
    if (!hasRate) {
        hasRate = true;
        SetText(rateText, Text(TextKeys::RATE2));
        SetText(yesText, Text(TextKeys::SURE));
        return;
    }
    GameData& data = Data();
    // Without an app control service no page opens, but the answer is still saved and the prompt
    // goes. Platforms other than iPhone get ANDROID_URL.
    if (IAppControl* app = Find<IAppControl>()) {
        const bool ios = app->Platform() == RuntimePlatform::IPhone;
        app->OpenUrl(std::string(ios ? GameData::IOS_URL : GameData::ANDROID_URL));
    }
    data.SetRateApp();
    data.TrackRateApp("yes");
    HideRateApp();
}

// Counts as the final answer at either question, the first or the second.
void BonusPanel::No() {
    GameData& data = Data();
    data.SetRateApp();
    data.TrackRateApp("no");
    HideRateApp();
}

// A popup: it grows in place, and its buttons stay clickable meanwhile.
Panel::Transit BonusPanel::Transition() const {
    return {.rect = mainPanel, .duration = POP_DURATION, .ease = Ease::OutElastic, .pop = true};
}

void BonusPanel::PlaySound() {
    if (sound_ && Data().GetSoundOn()) sound_->Play();
}

void BonusPanel::Build(SceneObject& canvas) {
    using namespace layout;
    SceneObject& root = ModalRoot(canvas, "BonusPanel");
    AddSound(root, "reward");
    BonusPanel& panel = root.AddComponent<BonusPanel>();
    panel.mainPanel = &MainCard(root, {600, BonusPanel::HEIGHT});
    SceneObject& card = panel.mainPanel->Object();

    Image& present = F::Icon(card, "presentIcon", TOP_LEFT, 72, {40, -40}, Icons::GIFT, UiColors::ACCENT);
    panel.presentIcon = &present.Object();
    panel.titleText =
        &F::Text(card, "titleText", TOP, {F::TitleWidth(600, 24), 80}, {0, -32}, 46, FontRole::Display);
    panel.closeButton =
        &F::RoundButton(card, "closeButton", TOP_RIGHT, {-24, -24}, Icons::TIMES, F::kCloseSize);
    F::Icon(card, "coinIcon", TOP, 64, {-90, -183}, Icons::CIRCLE, UiColors::GOLD);
    panel.coinText = &F::Text(card, "coinText", TOP, {260, 80}, {70, -175}, 64, FontRole::Display,
                              UiColors::INK, TextAlign::Left);
    panel.conditionText =
        &F::Text(card, "conditionText", TOP, {520, 44}, {0, -265}, 30, FontRole::Body, UiColors::MUTED);
    panel.requirementText = &F::Text(card, "requirementText", TOP, {520, 52}, {0, -315}, 38, FontRole::Body);
    panel.countdownText =
        &F::Text(card, "countdownText", TOP, {520, 64}, {0, -400}, 48, FontRole::Display, UiColors::ACCENT);
    // Shares its place with countdownText. CheckBonus blanks both before Update fills one, so the
    // two never overlap.
    panel.countdown2Text =
        &F::Text(card, "countdown2Text", TOP, {520, 64}, {0, -400}, 48, FontRole::Display, UiColors::ACCENT2);

    Image& rate = F::Card(card, "ratePanel", BOTTOM, {560, 200}, {0, 20}, kRowColor);
    rate.shadow = 0;
    rate.cornerRadius = 22;
    rate.raycastTarget = false;
    panel.ratePanel = &rate.Object();
    panel.rateText = &F::Text(rate.Object(), "rateText", TOP, {520, 70}, {0, -12}, 30, FontRole::Body);
    panel.rateText->wrap = true;
    panel.yesButton =
        &F::Pill(rate.Object(), "yesButton", BOTTOM, {220, F::kMinTouchSize}, {-125, 16}, UiColors::GOOD, 32);
    panel.yesText = Caption(*panel.yesButton, "yesText");
    panel.noButton =
        &F::Pill(rate.Object(), "noButton", BOTTOM, {220, F::kMinTouchSize}, {125, 16}, UiColors::MUTED, 32);
    panel.noText = Caption(*panel.noButton, "noText");
}

}  // namespace zentrak
