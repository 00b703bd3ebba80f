/*
 * Each operation here takes the same two steps: it reports the event's name and payload to the
 * raise observer, if one is set, then raises the event to its handlers. Reporting comes first, so
 * when a handler raises a further event the trace lists the cause before its effect. The Observe
 * overloads turn each kind of payload into text, and format nothing while there is no observer.
 * The hub keeps no game state of its own.
 */
#include "core/GameController.h"

#include <cstdio>

#include "platform/base/Scene.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"

namespace zentrak {

// Asks for the hub at each call and caches nothing, so the hub must be registered before a
// component first calls this.
GameController& Component::Hub() const {
    return Get<GameController>();
}

// An event without a payload passes empty text, not null, so an observer can read the payload
// without a check.
void GameController::Observe(const char* event) const {
    if (raiseObserver_) raiseObserver_(event, "");
}

// A null object also gives empty text, so the trace shows it just like an event with no payload.
void GameController::Observe(const char* event, SceneObject* go) const {
    if (raiseObserver_) raiseObserver_(event, go ? go->Name().c_str() : "");
}

void GameController::Observe(const char* event, int value) const {
    if (!raiseObserver_) return;
    // The longest 32-bit value, -2147483648, takes 11 characters and a terminator, 12 in all. The
    // buffer lives only for this call, so an observer that keeps the text must copy it.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    raiseObserver_(event, text);
}

// Without this overload a bool would be promoted to int and traced as 1 or 0.
void GameController::Observe(const char* event, bool isOn) const {
    if (raiseObserver_) raiseObserver_(event, isOn ? "true" : "false");
}

void GameController::Observe(const char* event, const PowerupData& data) const {
    if (!raiseObserver_) return;
    // The fixed text takes 14 characters and two ints at most 22, so 37 with the terminator fit.
    // Level 3 at 200 coins reads "level 3, price 200".
    char text[48];
    std::snprintf(text, sizeof text, "level %d, price %d", data.level, data.requiredCoin);
    raiseObserver_(event, text);
}

void GameController::Observe(const char* event, const PowerupItemData& data) const {
    if (!raiseObserver_) return;
    char text[24];
    std::snprintf(text, sizeof text, "price %d", data.requiredCoin);
    raiseObserver_(event, text);
}

void GameController::GameHome() {
    Observe("OnGameHome");
    OnGameHome.Raise();
}

void GameController::GameReady() {
    Observe("OnGameReady");
    OnGameReady.Raise();
}

void GameController::GameStart() {
    Observe("OnGameStart");
    OnGameStart.Raise();
}

void GameController::GameOver() {
    Observe("OnGameOver");
    OnGameOver.Raise();
}

void GameController::GameContinue() {
    Observe("OnGameContinue");
    OnGameContinue.Raise();
}

void GameController::GameContinueCoin() {
    Observe("OnGameContinueCoin");
    OnGameContinueCoin.Raise();
}

void GameController::GameContinueVideo() {
    Observe("OnGameContinueVideo");
    OnGameContinueVideo.Raise();
}

void GameController::GameResult() {
    Observe("OnGameResult");
    OnGameResult.Raise();
}

void GameController::GameShop() {
    Observe("OnGameShop");
    OnGameShop.Raise();
}

void GameController::GameShop2() {
    Observe("OnGameShop2");
    OnGameShop2.Raise();
}

void GameController::GameBonus() {
    Observe("OnGameBonus");
    OnGameBonus.Raise();
}

void GameController::GameExit() {
    Observe("OnGameExit");
    OnGameExit.Raise();
}

void GameController::GameResume() {
    Observe("OnGameResume");
    OnGameResume.Raise();
}

void GameController::GameHelp() {
    Observe("OnGameHelp");
    OnGameHelp.Raise();
}

void GameController::LevelItemUpdate(SceneObject* go) {
    Observe("OnLevelItemUpdate", go);
    OnLevelItemUpdate.Raise(go);
}

// No object goes with this event: handlers receive null and must not dereference it. The shield
// and wing depletions below do the same.
void GameController::LevelCoinCollect() {
    Observe("OnLevelCoinCollect", static_cast<SceneObject*>(nullptr));
    OnLevelCoinCollect.Raise(nullptr);
}

void GameController::LevelShieldDeplete() {
    Observe("OnLevelShieldDeplete", static_cast<SceneObject*>(nullptr));
    OnLevelShieldDeplete.Raise(nullptr);
}

void GameController::LevelWingDeplete() {
    Observe("OnLevelWingDeplete", static_cast<SceneObject*>(nullptr));
    OnLevelWingDeplete.Raise(nullptr);
}

void GameController::PlayerTouchStart() {
    Observe("OnPlayerTouchStart");
    OnPlayerTouchStart.Raise();
}

void GameController::PlayerTouchDown() {
    Observe("OnPlayerTouchDown");
    OnPlayerTouchDown.Raise();
}

void GameController::PlayerTouchUp() {
    Observe("OnPlayerTouchUp");
    OnPlayerTouchUp.Raise();
}

// Nothing moves here; the handlers do the moving. With units 50, something placed at height 120
// belongs at 70 afterwards, and a handler that missed the raise would leave its objects 50 too
// high.
void GameController::WorldShift(int units) {
    Observe("OnWorldShift", units);
    OnWorldShift.Raise(units);
}

// The value is passed on but not stored, here and in the data events below, so a handler that
// subscribes later does not get the last one.
void GameController::BestScore(int score) {
    Observe("OnBestScore", score);
    OnBestScore.Raise(score);
}

void GameController::TotalCoinSet(int coin) {
    Observe("OnTotalCoinSet", coin);
    OnTotalCoinSet.Raise(coin);
}

void GameController::CurCoinSet(int coin) {
    Observe("OnCurCoinSet", coin);
    OnCurCoinSet.Raise(coin);
}

// The record travels by reference through the whole raise, so the caller must keep it alive until
// this returns, and a handler that needs it longer must copy it.
void GameController::SpeedLevelUp(const PowerupData& powerupData) {
    Observe("OnSpeedLevelUp", powerupData);
    OnSpeedLevelUp.Raise(powerupData);
}

void GameController::ScoreLevelUp(const PowerupData& powerupData) {
    Observe("OnScoreLevelUp", powerupData);
    OnScoreLevelUp.Raise(powerupData);
}

void GameController::ShieldItemPurchase(const PowerupItemData& powerupItemData) {
    Observe("OnShieldItemPurchase", powerupItemData);
    OnShieldItemPurchase.Raise(powerupItemData);
}

void GameController::WingItemPurchase(const PowerupItemData& powerupItemData) {
    Observe("OnWingItemPurchase", powerupItemData);
    OnWingItemPurchase.Raise(powerupItemData);
}

// Carries a plain number, unlike the purchase events above, which carry the item's record with its
// price.
void GameController::ShieldItemSet(int item) {
    Observe("OnShieldItemSet", item);
    OnShieldItemSet.Raise(item);
}

void GameController::WingItemSet(int item) {
    Observe("OnWingItemSet", item);
    OnWingItemSet.Raise(item);
}

void GameController::BonusCoin(int coin) {
    Observe("OnBonusCoin", coin);
    OnBonusCoin.Raise(coin);
}

void GameController::SoundChange(bool isOn) {
    Observe("OnSoundChange", isOn);
    OnSoundChange.Raise(isOn);
}

// Separate from OnSoundChange: switching one setting tells the other's handlers nothing.
void GameController::MusicChange(bool isOn) {
    Observe("OnMusicChange", isOn);
    OnMusicChange.Raise(isOn);
}

}  // namespace zentrak
