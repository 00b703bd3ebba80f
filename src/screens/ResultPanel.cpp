#include "screens/ResultPanel.h"

#include <string>

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/base/OutwardServices.h"
#include "platform/base/Scene.h"
#include "platform/base/Services.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/SharedRunLink.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/TextKeys.h"

namespace zentrak {
namespace {
constexpr Vec2 PARKED{0, -1200}, REST{0, 0};
constexpr float INIT_DELAY = 0.2f;
constexpr float SLIDE_DELAY = 0.7f;
constexpr float COUNT_DELAY = 0.6f;  // after InitData
constexpr float COUNT_DURATION = 0.8f;
}  // namespace

void ResultPanel::Awake() {
    if (retryButton) retryButton->onClick.AddListener([this] { Retry(); });
    if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
    if (shareButton) shareButton->onClick.AddListener([this] { Share(); });
    if (fbButton) fbButton->onClick.AddListener([this] { Fb(); });
    if (twitterButton) twitterButton->onClick.AddListener([this] { Twitter(); });
    if (moreButton) moreButton->onClick.AddListener([this] { More(); });
    Subscribe<&ResultPanel::OnGameResult>(GameController::OnGameResult);
    Subscribe<&ResultPanel::OnGameHome>(GameController::OnGameHome);
    Subscribe<&ResultPanel::OnGameContinue>(GameController::OnGameContinue);
}

void ResultPanel::OnDestroy() {
    for (Button* b : {retryButton, closeButton, shareButton, fbButton, twitterButton, moreButton})
        if (b) b->onClick.RemoveAllListeners();
}

void ResultPanel::OnGameResult() {
    Activate();
    isTransition = true;
    Place(mainPanel, PARKED);
    GetScene().Invoke(
        *this, [this] { InitData(); }, INIT_DELAY);
    GetScene().Invoke(
        *this, [this] { OnTransInStart(); }, SLIDE_DELAY);
}

void ResultPanel::InitData() {
    GameData& data = GameData::Instance();
    bestscoreStr = Text(TextKeys::BEST_SCORE);
    scoreStr = Text(TextKeys::SCORE);
    data.BookRunCoins();  // raises TotalCoinSet with the run's coins added

    // Not attached to the screen: leaving early does not stop them, nor the offer check.
    TweenService& tweens = Services::Get<TweenService>();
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
    UpdateText();
}

void ResultPanel::UpdateText() {
    SetText(coinText, " + 0");
    SetText(bestscoreText, Text(TextKeys::BEST_SCORE) + ": 0");
    SetText(scoreText, Text(TextKeys::SCORE) + ": 0");
    SetText(moreText, Text(TextKeys::MORE));
    SetText(retryText, Text(TextKeys::RETRY));
}

void ResultPanel::UpdateScore(float v) {
    SetText(scoreText, scoreStr + ": " + std::to_string(static_cast<int64_t>(v)));
}

void ResultPanel::UpdateBestScore(float v) {
    SetText(bestscoreText, bestscoreStr + ": " + std::to_string(static_cast<int64_t>(v)));
}

void ResultPanel::UpdateCoin(float v) {
    SetText(coinText, " + " + std::to_string(static_cast<int64_t>(v)));
}

void ResultPanel::CheckBonusScore() {
    GameData& data = GameData::Instance();
    if (!data.CheckBonus() || data.isBonusClaimed()) return;
    const BonusData& bonus = data.GetBonusData();
    if (bonus.type == GameData::BONUS_SCORE && data.GetCurScore() >= bonus.requiredScore)
        GameController::BonusCoin(bonus.coin);
}

void ResultPanel::EnableButtons(bool enabled) {
    SetEnabled(retryButton, enabled);
    SetEnabled(shareButton, enabled);
    SetEnabled(fbButton, enabled);
    SetEnabled(moreButton, enabled);
    SetEnabled(closeButton, enabled);
}

Panel::Transit ResultPanel::Transition() const {
    return {mainPanel, PARKED, REST, PARKED};
}

void ResultPanel::Retry() {
    Close();
}

void ResultPanel::Close() {
    OnTransOutStart();
    GameController::GameHome();
}

void ResultPanel::Update() {
    if (BackKeyDown() && !isTransition) {
        TakeBackKey();
        Close();
    }
}

void ResultPanel::OnGameHome() {
    if (IsShown() && !isTransition) Deactivate();
}

void ResultPanel::OnGameContinue() {
    if (IsShown() && !isTransition) Deactivate();
}

void ResultPanel::OpenUrl(std::string_view url) {
    if (auto* app = Services::Find<IAppControl>()) app->OpenUrl(std::string(url));
}

void ResultPanel::Share() {
    std::string_view link;
    if (auto* app = Services::Find<IAppControl>()) {
        if (app->Platform() == RuntimePlatform::Android) link = GameData::ANDROID_URL;
        if (app->Platform() == RuntimePlatform::IPhone) link = GameData::IOS_URL;
    }
    // Without a store page to link, the best run is shared as a link that plays it (where the
    // game knows its web page).
    std::string runLink;
    if (const auto* runs = Services::Find<ISharedRunLink>(); link.empty() && runs) {
        runLink = runs->BestRunLink();
        link = runLink;
    }
    if (auto* sheet = Services::Find<IShareSheet>())
        sheet->Share(Text(TextKeys::SHARE), Text(TextKeys::SHARE2) + " " + std::string(link));
    GameData::Instance().TrackSocial("share");
}

void ResultPanel::Fb() {
    OpenUrl(GameData::FB_TAMZORI_URL);
    GameData::Instance().TrackSocial("facebook");
}

void ResultPanel::Twitter() {
    OpenUrl(GameData::TWITTER_TAMZORI_URL);
    GameData::Instance().TrackSocial("twitter");
}

void ResultPanel::More() {
    const auto* app = Services::Find<IAppControl>();
    if (!app) return;
    if (app->Platform() == RuntimePlatform::Android) OpenUrl(GameData::ANDROID_TAMZORI_URL);
    if (app->Platform() == RuntimePlatform::IPhone) OpenUrl(GameData::IOS_TAMZORI_URL);
}

}  // namespace zentrak
