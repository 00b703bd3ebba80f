#include "core/GameController.h"

#include <cstdio>

#include "platform/base/OutwardServices.h"
#include "platform/base/Scene.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"

namespace zentrak {

GameHub& Component::Hub() const {
    return Get<GameHub>();
}

void GameHub::Observe(const char* event) const {
    if (raiseObserver_) raiseObserver_(event, "");
}

void GameHub::Observe(const char* event, SceneObject* go) const {
    if (raiseObserver_) raiseObserver_(event, go ? go->Name().c_str() : "");
}

void GameHub::Observe(const char* event, int value) const {
    if (!raiseObserver_) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    raiseObserver_(event, text);
}

void GameHub::Observe(const char* event, bool isOn) const {
    if (raiseObserver_) raiseObserver_(event, isOn ? "true" : "false");
}

void GameHub::Observe(const char* event, const PowerupData& data) const {
    if (!raiseObserver_) return;
    char text[48];
    std::snprintf(text, sizeof text, "level %d, price %d", data.level, data.requiredCoin);
    raiseObserver_(event, text);
}

void GameHub::Observe(const char* event, const PowerupItemData& data) const {
    if (!raiseObserver_) return;
    char text[24];
    std::snprintf(text, sizeof text, "price %d", data.requiredCoin);
    raiseObserver_(event, text);
}

void GameHub::GameHome() {
    Observe("OnGameHome");
    OnGameHome.Raise();
}

void GameHub::GameReady() {
    Observe("OnGameReady");
    OnGameReady.Raise();
}

void GameHub::GameStart() {
    Observe("OnGameStart");
    OnGameStart.Raise();
}

void GameHub::GameOver() {
    Observe("OnGameOver");
    OnGameOver.Raise();
}

void GameHub::GameContinue() {
    Observe("OnGameContinue");
    OnGameContinue.Raise();
}

void GameHub::GameContinueCoin() {
    Observe("OnGameContinueCoin");
    OnGameContinueCoin.Raise();
}

void GameHub::GameContinueVideo() {
    Observe("OnGameContinueVideo");
    OnGameContinueVideo.Raise();
}

void GameHub::GameResult() {
    Observe("OnGameResult");
    OnGameResult.Raise();
}

void GameHub::GameShop() {
    Observe("OnGameShop");
    OnGameShop.Raise();
}

void GameHub::GameShop2() {
    Observe("OnGameShop2");
    OnGameShop2.Raise();
}

void GameHub::GameBonus() {
    Observe("OnGameBonus");
    OnGameBonus.Raise();
}

void GameHub::GameExit() {
    Observe("OnGameExit");
    OnGameExit.Raise();
}

void GameHub::GameResume() {
    Observe("OnGameResume");
    OnGameResume.Raise();
}

void GameHub::GameHelp() {
    Observe("OnGameHelp");
    OnGameHelp.Raise();
}

void GameHub::LevelItemUpdate(SceneObject* go) {
    Observe("OnLevelItemUpdate", go);
    OnLevelItemUpdate.Raise(go);
}

void GameHub::LevelCoinCollect() {
    Observe("OnLevelCoinCollect", static_cast<SceneObject*>(nullptr));
    OnLevelCoinCollect.Raise(nullptr);
}

void GameHub::LevelShieldDeplete() {
    Observe("OnLevelShieldDeplete", static_cast<SceneObject*>(nullptr));
    OnLevelShieldDeplete.Raise(nullptr);
}

void GameHub::LevelWingDeplete() {
    Observe("OnLevelWingDeplete", static_cast<SceneObject*>(nullptr));
    OnLevelWingDeplete.Raise(nullptr);
}

void GameHub::PlayerTouchStart() {
    Observe("OnPlayerTouchStart");
    OnPlayerTouchStart.Raise();
}

void GameHub::PlayerTouchDown() {
    Observe("OnPlayerTouchDown");
    OnPlayerTouchDown.Raise();
}

void GameHub::PlayerTouchUp() {
    Observe("OnPlayerTouchUp");
    OnPlayerTouchUp.Raise();
}

void GameHub::WorldShift(int units) {
    Observe("OnWorldShift", units);
    OnWorldShift.Raise(units);
}

void GameHub::BestScore(int score) {
    Observe("OnBestScore", score);
    OnBestScore.Raise(score);
}

void GameHub::TotalCoinSet(int coin) {
    Observe("OnTotalCoinSet", coin);
    OnTotalCoinSet.Raise(coin);
}

void GameHub::CurCoinSet(int coin) {
    Observe("OnCurCoinSet", coin);
    OnCurCoinSet.Raise(coin);
}

void GameHub::SpeedLevelUp(const PowerupData& powerupData) {
    Observe("OnSpeedLevelUp", powerupData);
    OnSpeedLevelUp.Raise(powerupData);
}

void GameHub::ScoreLevelUp(const PowerupData& powerupData) {
    Observe("OnScoreLevelUp", powerupData);
    OnScoreLevelUp.Raise(powerupData);
}

void GameHub::ShieldItemPurchase(const PowerupItemData& powerupItemData) {
    Observe("OnShieldItemPurchase", powerupItemData);
    OnShieldItemPurchase.Raise(powerupItemData);
}

void GameHub::WingItemPurchase(const PowerupItemData& powerupItemData) {
    Observe("OnWingItemPurchase", powerupItemData);
    OnWingItemPurchase.Raise(powerupItemData);
}

void GameHub::ShieldItemSet(int item) {
    Observe("OnShieldItemSet", item);
    OnShieldItemSet.Raise(item);
}

void GameHub::WingItemSet(int item) {
    Observe("OnWingItemSet", item);
    OnWingItemSet.Raise(item);
}

void GameHub::BonusCoin(int coin) {
    Observe("OnBonusCoin", coin);
    OnBonusCoin.Raise(coin);
}

void GameHub::SoundChange(bool isOn) {
    Observe("OnSoundChange", isOn);
    OnSoundChange.Raise(isOn);
}

void GameHub::MusicChange(bool isOn) {
    Observe("OnMusicChange", isOn);
    OnMusicChange.Raise(isOn);
}

void GameController::Awake() {
    GetScene().SetTargetFrameRate(60);
    GetScene().SetVSyncCount(0);
}

void GameController::Start() {
    if (auto* app = Find<IAppControl>(); app && app->Platform() == RuntimePlatform::Android) {
        app->SetImmersiveMode(true);
    }
    Hub().GameHome();
}

}  // namespace zentrak
