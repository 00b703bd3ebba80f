// The outward reports of GameData: the bonus reminder and the analytics events. Nothing waits for
// or reads back an answer; without a registered service there is nothing to report to.

#include <string>

#include "core/GameData.h"
#include "platform/base/OutwardServices.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/Services.h"
#include "text/Localization.h"

namespace zentrak {
namespace {

// The Track methods all send through here. Find gives null when no analytics service is
// registered, and the event is then dropped.
void Send(Services& services, const std::string& name, const AnalyticsParams& params) {
    if (IAnalytics* analytics = services.Find<IAnalytics>()) analytics->CustomEvent(name, params);
}

// Levels are sent as text such as "level_3", while item counts go out as numbers.
std::string LevelText(int level) {
    return "level_" + std::to_string(level);
}

}  // namespace

void GameData::GetNotification() {
    INotifications* notifications = services_.Find<INotifications>();
    if (!notifications) return;
    // One pending reminder at a time: each launch moves it three days on.
    notifications->CancelAll();
    const std::string message = services_.Get<LocalizationSlot>().Get().GetText("daily_bonus") + ": ???";
    // The delay is counted in seconds from this call: 259200 is 3 * 24 * 3600.
    notifications->Schedule("Zentrak", message, NOTIFICATION_DELAY);
}

void GameData::TrackGameStart() {
    // Sends the fields as loaded, not the getters' clamped values: a damaged total of -5 is
    // reported as -5. The launch count comes from the store, where Load has already added this
    // launch.
    Send(services_, "gameStart",
         {{"playTime", store_.GetInt("play_time", 0)},
          {"bestScore", bestScore},
          {"coin", coin},
          {"level", LevelText(level)},
          {"speedLevel", LevelText(speedLevel)},
          {"shieldItem", shieldItem},
          {"wingItem", wingItem},
          {"scoreLevel", LevelText(scoreLevel)}});
}

void GameData::TrackSpeedUpgrade() {
    // Reads the current field, so call it after the upgrade has been applied to report the new
    // level.
    Send(services_, "speedUpgradeLevel", {{"level", LevelText(speedLevel)}});
}

void GameData::TrackScoreUpgrade() {
    Send(services_, "scoreUpgradeLevel", {{"level", LevelText(scoreLevel)}});
}

void GameData::TrackShieldPurchase() {
    // Reports how many shields are now held, not how many were bought.
    Send(services_, "shieldPurchase", {{"item", shieldItem}});
}

void GameData::TrackWingPurchase() {
    Send(services_, "wingPurchase", {{"item", wingItem}});
}

void GameData::TrackSocial(const std::string& type) {
    Send(services_, "social", {{"type", type}});
}

void GameData::TrackFreeCoin(const std::string& type) {
    Send(services_, "freeCoin", {{"type", type}});
}

void GameData::TrackContinue(const std::string& type) {
    Send(services_, "gameContinue", {{"type", type}});
}

void GameData::TrackRateApp(const std::string& type) {
    Send(services_, "rateApp", {{"type", type}});
}

void GameData::TrackBonus(int type) {
    // ClaimBonus passes bonusData.type, which GetBonusData fills from the store, so the record
    // must be current for the right kind to be reported.
    const char* text = type == BONUS_SCORE ? "score" : type == BONUS_FREE ? "free" : "";
    Send(services_, "gameBonus", {{"type", std::string(text)}});
}

}  // namespace zentrak
