/*
 * Runs the end-of-run card from one event: OnGameResult parks the card and schedules InitData,
 * then the slide-in, on the scene's timer. InitData books the coins and starts three value tweens
 * that write the labels, and the completion of the score tween checks the daily offer. Every way
 * of leaving from the card's own buttons or the back key goes through Close. The share and link
 * buttons look their services up at each press and do without those that are absent.
 */
#include "screens/ResultPanel.h"

#include <string>

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/base/OutwardServices.h"
#include "platform/base/Scene.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/SharedRunLink.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/PanelLayout.h"
#include "screens/WatchRunButton.h"
#include "text/TextKeys.h"

namespace zentrak {
namespace {
constexpr Vec2 PARKED{0, -1200}, REST{0, 0};
constexpr float INIT_DELAY = 0.2f;
constexpr float SLIDE_DELAY = 0.7f;
constexpr float COUNT_DELAY = 0.6f;  // after InitData
// INIT_DELAY, COUNT_DELAY and COUNT_DURATION add up to 0.2 + 0.6 + 0.8 = 1.6 s, the moment of the
// offer check. Build hands the same sum to WatchRunButton, so a change here moves both.
constexpr float COUNT_DURATION = 0.8f;
}  // namespace

void ResultPanel::Awake() {
    if (retryButton) retryButton->onClick.AddListener([this] { Retry(); });
    if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
    if (shareButton) shareButton->onClick.AddListener([this] { Share(); });
    if (fbButton) fbButton->onClick.AddListener([this] { Fb(); });
    if (twitterButton) twitterButton->onClick.AddListener([this] { Twitter(); });
    if (moreButton) moreButton->onClick.AddListener([this] { More(); });
    Subscribe<&ResultPanel::OnGameResult>(Hub().OnGameResult);
    Subscribe<&ResultPanel::OnGameHome>(Hub().OnGameHome);
    Subscribe<&ResultPanel::OnGameContinue>(Hub().OnGameContinue);
}

void ResultPanel::OnDestroy() {
    // The listeners capture this, so they must be gone before the panel is.
    for (Button* b : {retryButton, closeButton, shareButton, fbButton, twitterButton, moreButton})
        if (b) b->onClick.RemoveAllListeners();
}

void ResultPanel::OnGameResult() {
    Activate();
    // Raised 0.7 s before the slide begins, so that the back key or a home or continue event
    // cannot dismiss the card while it waits.
    isTransition = true;
    Place(mainPanel, PARKED);
    GetScene().Invoke(
        *this, [this] { InitData(); }, INIT_DELAY);
    GetScene().Invoke(
        *this, [this] { OnTransInStart(); }, SLIDE_DELAY);
}

void ResultPanel::InitData() {
    GameData& data = Data();
    // Both words are kept for the count-ups, which rewrite their labels at each tween step and
    // would otherwise look the text up each time. They are read anew for each result, so a
    // language change between runs is picked up.
    bestscoreStr = Text(TextKeys::BEST_SCORE);
    scoreStr = Text(TextKeys::SCORE);
    data.BookRunCoins();  // raises TotalCoinSet with the run's coins added

    // Not attached to the screen: leaving early does not stop them, nor the offer check.
    TweenService& tweens = Get<TweenService>();
    // Only the score tween carries a completion, so the offer is checked once per result, when the
    // score has finished counting.
    tweens
        .Value(nullptr, 0.0f, static_cast<float>(data.GetCurScore()), COUNT_DURATION,
               [this](float v) { UpdateScore(v); })
        .SetDelay(COUNT_DELAY)
        .OnComplete([this] { CheckBonusScore(); });
    tweens
        .Value(nullptr, 0.0f, static_cast<float>(data.GetBestScore()), COUNT_DURATION,
               [this](float v) { UpdateBestScore(v); })
        .SetDelay(COUNT_DELAY);
    tweens
        .Value(nullptr, 0.0f, static_cast<float>(data.GetCurCoin()), COUNT_DURATION,
               [this](float v) { UpdateCoin(v); })
        .SetDelay(COUNT_DELAY);
    // Puts the three numbers back to zero, so the previous run's values do not show during the 0.6
    // s before the tweens start writing.
    UpdateText();
}

void ResultPanel::UpdateText() {
    SetText(coinText, " + 0");
    SetText(bestscoreText, Text(TextKeys::BEST_SCORE) + ": 0");
    SetText(scoreText, Text(TextKeys::SCORE) + ": 0");
    SetText(moreText, Text(TextKeys::MORE));
    SetText(retryText, Text(TextKeys::RETRY));
    SetText(watchAgainText, Text(TextKeys::WATCH_AGAIN));
}

void ResultPanel::UpdateScore(float v) {
    // The cast cuts the fraction off: on the way to 42, a value of 41.9 still shows 41, and 42
    // appears only when the tween arrives.
    SetText(scoreText, scoreStr + ": " + std::to_string(static_cast<int64_t>(v)));
}

void ResultPanel::UpdateBestScore(float v) {
    SetText(bestscoreText, bestscoreStr + ": " + std::to_string(static_cast<int64_t>(v)));
}

void ResultPanel::UpdateCoin(float v) {
    SetText(coinText, " + " + std::to_string(static_cast<int64_t>(v)));
}

void ResultPanel::CheckBonusScore() {
    GameData& data = Data();
    if (!data.CheckBonus() || data.isBonusClaimed()) return;
    const BonusData& bonus = data.GetBonusData();
    // Reaching the required score exactly is enough: with 50 required, 50 earns the offer and 49
    // does not. The amount goes out as a hub event; this panel adds no coins itself.
    if (bonus.type == GameData::BONUS_SCORE && data.GetCurScore() >= bonus.requiredScore)
        Hub().BonusCoin(bonus.coin);
}

void ResultPanel::EnableButtons(bool enabled) {
    SetEnabled(retryButton, enabled);
    SetEnabled(shareButton, enabled);
    SetEnabled(fbButton, enabled);
    SetEnabled(moreButton, enabled);
    SetEnabled(closeButton, enabled);
    SetEnabled(watchAgainButton, enabled);
}

Panel::Transit ResultPanel::Transition() const {
    // The way in starts and the way out ends at PARKED, so the card leaves along the path it came
    // by, with the default duration and easing.
    return {mainPanel, PARKED, REST, PARKED};
}

void ResultPanel::Retry() {
    // Retry returns home just as the close button does; it starts no run itself.
    Close();
}

void ResultPanel::Close() {
    // The way out must start before GameHome is raised. It puts isTransition up, so this panel's
    // own OnGameHome handler leaves the card alone and the slide can finish; in the other order
    // the handler would hide the card at once.
    OnTransOutStart();
    Hub().GameHome();
}

void ResultPanel::Update() {
    // A press during a move is not taken, so it stays available to other panels in that frame.
    if (BackKeyDown() && !isTransition) {
        TakeBackKey();
        Close();
    }
}

void ResultPanel::OnGameHome() {
    // Serves a return home raised elsewhere while the card is at rest: it hides at once, without a
    // slide.
    if (IsShown() && !isTransition) Deactivate();
}

void ResultPanel::OnGameContinue() {
    if (IsShown() && !isTransition) Deactivate();
}

void ResultPanel::OpenUrl(std::string_view url) {
    if (auto* app = Find<IAppControl>()) app->OpenUrl(std::string(url));
}

void ResultPanel::Share() {
    std::string_view link;
    if (auto* app = Find<IAppControl>()) {
        if (app->Platform() == RuntimePlatform::Android) link = GameData::ANDROID_URL;
        if (app->Platform() == RuntimePlatform::IPhone) link = GameData::IOS_URL;
    }
    // Without a store page to link, the best run is shared as a link that plays it (where the
    // game knows its web page).
    std::string runLink;
    if (const auto* runs = Find<ISharedRunLink>(); link.empty() && runs) {
        // The link is only a view into runLink, so that string is declared outside this block and
        // lives until the shared text is built.
        runLink = runs->BestRunLink();
        link = runLink;
    }
    if (auto* sheet = Find<IShareSheet>())
        sheet->Share(Text(TextKeys::SHARE), Text(TextKeys::SHARE2) + " " + std::string(link));
    // Counted at each press, even when there is no share sheet to open.
    Data().TrackSocial("share");
}

void ResultPanel::Fb() {
    OpenUrl(GameData::FB_TAMZORI_URL);
    Data().TrackSocial("facebook");
}

void ResultPanel::Twitter() {
    OpenUrl(GameData::TWITTER_TAMZORI_URL);
    Data().TrackSocial("twitter");
}

void ResultPanel::More() {
    const auto* app = Find<IAppControl>();
    // The pages are per platform, so on a platform other than these two, or without the app
    // service, the press does nothing.
    if (!app) return;
    if (app->Platform() == RuntimePlatform::Android) OpenUrl(GameData::ANDROID_TAMZORI_URL);
    if (app->Platform() == RuntimePlatform::IPhone) OpenUrl(GameData::IOS_TAMZORI_URL);
}

void ResultPanel::Build(SceneObject& canvas) {
    using namespace layout;
    SceneObject& root = PanelRoot(canvas, "ResultPanel");
    F::Blocker(root, "blocker");
    // The component is added before its widget fields are filled. Awake skips null buttons, so it
    // has to run after Build has finished or the buttons would get no listeners.
    ResultPanel& panel = root.AddComponent<ResultPanel>();
    // The offset repeats PARKED, so the card is built where OnGameResult will place it.
    SceneObject& card = F::Card(root, "mainPanel", CENTER, {600, 800}, {0, -1200}).Object();
    panel.mainPanel = card.GetComponent<RectTransform>();

    panel.closeButton =
        &F::RoundButton(card, "closeButton", TOP_RIGHT, {-24, -24}, Icons::TIMES, F::kCloseSize);
    // The score keeps clear of the close button on both sides, so it stays centred.
    panel.scoreText =
        &F::Text(card, "scoreText", CENTER, {F::TitleWidth(600, 24), 90}, {0, 270}, 60, FontRole::Display);
    panel.bestscoreText =
        &F::Text(card, "bestscoreText", CENTER, {540, 56}, {0, 190}, 38, FontRole::Body, UiColors::MUTED);
    // The icon is 52 wide around x -90 and so ends at -64; the text box, 200 wide around 40,
    // starts at -60. Left alignment keeps the amount next to the coin whatever its length.
    F::Icon(card, "coinIcon", CENTER, 52, {-90, 100}, Icons::CIRCLE, UiColors::GOLD);
    panel.coinText = &F::Text(card, "coinText", CENTER, {200, 70}, {40, 100}, 52, FontRole::Display,
                              UiColors::INK, TextAlign::Left);

    panel.retryButton = &F::Pill(card, "retryButton", CENTER, {440, 112}, {0, -30}, UiColors::ACCENT, 48);
    panel.retryText = F::Caption(*panel.retryButton);
    panel.shareButton = &F::RoundButton(card, "shareButton", CENTER, {-150, -190}, Icons::SHARE_ALT, 96,
                                        UiColors::ACCENT2, UiColors::WHITE);
    panel.fbButton = &F::RoundButton(card, "fbButton", CENTER, {0, -190}, Icons::FACEBOOK, 96,
                                     Color::FromBytes(59, 89, 152), UiColors::WHITE);
    panel.twitterButton = &F::RoundButton(card, "twitterButton", CENTER, {150, -190}, Icons::TWITTER, 96,
                                          Color::FromBytes(29, 161, 242), UiColors::WHITE);
    // This pill and the watch-again pill are 270 wide around x 150 and -150, which leaves 30
    // between them and 15 to each edge of the 600 wide card.
    panel.moreButton = &F::Pill(card, "moreButton", CENTER, {270, 96}, {150, -320}, UiColors::INK, 36);
    panel.moreText = F::Caption(*panel.moreButton);
    panel.watchAgainButton =
        &F::Pill(card, "watchAgainButton", CENTER, {270, 96}, {-150, -320}, UiColors::ACCENT2, 36);
    panel.watchAgainText = F::Caption(*panel.watchAgainButton);
    // Shown once the offer check has run: leaving for the replay tears this world down.
    WatchRunButton::Attach(card, WatchRunButton::Run::Last, *panel.watchAgainButton,
                           {panel.watchAgainButton->Rect(), panel.moreButton->Rect()}, 300,
                           INIT_DELAY + COUNT_DELAY + COUNT_DURATION);
}

}  // namespace zentrak
