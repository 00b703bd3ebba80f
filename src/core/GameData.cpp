/*
 * Keeps the player's saved figures in memory and in the preference store at once. Construction
 * subscribes to the hub, fills the two upgrade tables and loads the store, booking coins left over
 * from an unfinished run. From then on a hub event reaches a handler here, which updates the field
 * and writes its key before returning. Purchases and upgrades pair the gain with its payment
 * inside one batch, and every change of the coin total passes through OnTotalCoinSet, which
 * applies the cap.
 */
#include "core/GameData.h"

#include <algorithm>

#include "core/GameController.h"
#include "platform/base/Component.h"
#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/Services.h"

namespace zentrak {
namespace {

// The stored keys that hold texts; every other one holds an integer.
bool HoldsText(std::string_view key) {
    // A new key stored as text must be named here too, or ReportStoredOddities probes it as an
    // integer and logs it as the wrong kind.
    return key == "bonus_end_time" || key == "free_video_coin_time";
}

}  // namespace

GameData& GameDataSlot::Get() {
    // The constructor is private and open to this slot as a friend, hence the plain new. Hub
    // events raised before this first call are not heard by the data.
    if (!data_) data_.reset(new GameData(services_));
    return *data_;
}

void GameDataSlot::Reset() {
    // References and table records handed out earlier dangle after this. The next Get builds a new
    // object, which loads the store again and counts as another launch.
    data_.reset();
}

GameData& Component::Data() const {
    return Get<GameDataSlot>().Get();
}

GameData::GameData(Services& registry) : services_(registry), store_(registry.Get<IPreferenceStore>()) {
    Listen();
    BuildTables();
    Load();
}

// OnLevelSet is not subscribed: the chosen level changes by direct calls, such as those of
// NextLevel and PrevLevel.
void GameData::Listen() {
    GameController& events = services_.Get<GameController>();
    hub_.Add<&GameData::OnSoundChange>(events.OnSoundChange, this);
    hub_.Add<&GameData::OnMusicChange>(events.OnMusicChange, this);
    hub_.Add<&GameData::OnBestScore>(events.OnBestScore, this);
    hub_.Add<&GameData::OnTotalCoinSet>(events.OnTotalCoinSet, this);
    hub_.Add<&GameData::OnCurCoinSet>(events.OnCurCoinSet, this);
    hub_.Add<&GameData::OnSpeedLevelUp>(events.OnSpeedLevelUp, this);
    hub_.Add<&GameData::OnShieldItemPurchase>(events.OnShieldItemPurchase, this);
    hub_.Add<&GameData::OnShieldItemSet>(events.OnShieldItemSet, this);
    hub_.Add<&GameData::OnWingItemPurchase>(events.OnWingItemPurchase, this);
    hub_.Add<&GameData::OnWingItemSet>(events.OnWingItemSet, this);
    hub_.Add<&GameData::OnScoreLevelUp>(events.OnScoreLevelUp, this);
}

void GameData::BuildTables() {
    shieldItemData.requiredCoin = 30;
    wingItemData.requiredCoin = 50;
    // Both ends are included, so a maximum of 10 gives 11 records. Level 5 gets factor 0.95, price
    // 1500 and the text "Lv5: -5%".
    for (int i = 0; i <= speedLevelMax; ++i) {
        PowerupData& d = speedLevelData[i];
        d.level = i;
        d.factor = static_cast<float>(i) * -0.01f + 1.0f;
        d.requiredCoin = 300 * i;
        d.info = i == 0 ? "Lv0: 0%" : "Lv" + std::to_string(i) + ": -" + std::to_string(i) + "%";
    }
    // Level 3 gets factor 18, price 750 and the text "Lv3: +18". CreateBonus also adds this factor
    // to the score that a score offer requires.
    for (int i = 0; i <= scoreLevelMax; ++i) {
        PowerupData& d = scoreLevelData[i];
        d.level = i;
        d.factor = static_cast<float>(6 * i);
        d.requiredCoin = 250 * i;
        d.info = i == 0 ? "Lv0: 0" : "Lv" + std::to_string(i) + ": +" + std::to_string(6 * i);
    }
}

void GameData::Load() {
    bestScore = store_.GetInt("best_score", 0);
    level = store_.GetInt("level", 1);
    shieldItem = store_.GetInt("shield_item", 0);
    wingItem = store_.GetInt("wing_item", 0);
    speedLevel = store_.GetInt("speed_level", 0);
    scoreLevel = store_.GetInt("score_level", 0);
    coin = store_.GetInt("coin", 0);
    soundOn = store_.GetInt("sound_on", 1);
    musicOn = store_.GetInt("music_on", 1);
    // Must come before the run's coins are booked, because OnTotalCoinSet would replace a damaged
    // total with a corrected one and the log would miss it.
    ReportStoredOddities();

    // Ties the booking to the clearing of run_coin; a kill between two separate writes could pay
    // the run twice or lose it.
    const PreferenceBatch batch(store_);
    // A run lost before its result was shown (the game closed during the continue offer).
    if (const int32_t runCoin = store_.GetInt("run_coin", 0); runCoin != 0) {
        // A negative amount is not booked, only cleared below.
        if (runCoin > 0) {
            // Calls the handler directly, so no hub event is raised during construction. With
            // 999990 stored and 20 from the run, the sum 1000010 is capped to 999999.
            OnTotalCoinSet(SaturatingAdd(GetTotalCoin(), runCoin));
            Log::Write("Player data: booked the " + std::to_string(runCoin) +
                       " coins of a run that ended before its result was shown");
        }
        store_.SetInt("run_coin", 0);
    }
    if (!store_.HasKey("bonus_required_score2")) store_.SetInt("bonus_required_score2", 40);
    // A save without the key counts as claimed, so a new player starts with no open offer.
    bonusClaimed = !store_.HasKey("bonus_claimed") || store_.GetInt("bonus_claimed") == 1;
    if (!store_.HasKey("bonus_claimed_number")) store_.SetInt("bonus_claimed_number", 0);
    // Constructed once per world (a launch), so this counts the launches.
    store_.SetInt("play_time", SaturatingAdd(store_.GetInt("play_time", 0), 1));
}

void GameData::ReportStoredOddities() const {
    std::string outside;
    // A value in range adds nothing; a coin total of -5 adds "coin -5 (as 0)". The bounds must
    // match those of the getters, since the text tells what they will return.
    const auto check = [&](const char* key, int32_t v, int32_t lo, int32_t hi) {
        if (v >= lo && v <= hi) return;
        outside += std::string(outside.empty() ? "" : ", ") + key + " " + std::to_string(v) + " (as " +
                   std::to_string(Clamp(v, lo, hi)) + ")";
    };
    check("best_score", bestScore, 0, SCORE_MAX);
    check("coin", coin, 0, COIN_MAX);
    check("shield_item", shieldItem, 0, INT32_MAX);
    check("wing_item", wingItem, 0, INT32_MAX);
    std::string wrongKind;
    for (std::string_view key : STORED_KEYS) {
        // A missing key would also return both fallbacks below and be taken for the wrong kind.
        if (!store_.HasKey(key)) continue;
        // A value of the other kind reads as absent whatever the fallback.
        const bool absent = HoldsText(key)
                                ? store_.GetString(key, "a") == "a" && store_.GetString(key, "b") == "b"
                                : store_.GetInt(key, 0) == 0 && store_.GetInt(key, 1) == 1;
        if (absent)
            wrongKind += std::string(wrongKind.empty() ? "" : ", ") + std::string(key) +
                         (HoldsText(key) ? " (a number)" : " (a text)");
    }
    if (!outside.empty())
        Log::Write("Player data: stored values outside the game's ranges are shown and spent within them: " +
                   outside);
    if (!wrongKind.empty())
        Log::Write("Player data: stored values of the wrong kind read as absent: " + wrongKind);
}

int32_t GameData::GetPlayTime() const {
    return store_.GetInt("play_time", 0);
}

const PowerupData* GameData::GetSpeedLevelData(int lvl) const {
    // find leaves the table unchanged for an unknown level, where operator[] would insert an empty
    // record.
    auto it = speedLevelData.find(lvl);
    return it == speedLevelData.end() ? nullptr : &it->second;
}

const PowerupData* GameData::GetNextSpeedLevelData() const {
    // Null at the top level means there is no further upgrade.
    return speedLevel >= speedLevelMax ? nullptr : GetSpeedLevelData(speedLevel + 1);
}

const PowerupData* GameData::GetScoreLevelData(int lvl) const {
    auto it = scoreLevelData.find(lvl);
    return it == scoreLevelData.end() ? nullptr : &it->second;
}

const PowerupData* GameData::GetNextScoreLevelData() const {
    return scoreLevel >= scoreLevelMax ? nullptr : GetScoreLevelData(scoreLevel + 1);
}

void GameData::SetShieldItem(int item) {
    shieldItem = item;
    store_.SetInt("shield_item", item);
}

void GameData::SetWingItem(int item) {
    wingItem = item;
    store_.SetInt("wing_item", item);
}

void GameData::SetSpeedLevel(int lvl) {
    speedLevel = std::min(lvl, speedLevelMax);
    store_.SetInt("speed_level", lvl);
}

void GameData::SetScoreLevel(int lvl) {
    scoreLevel = std::min(lvl, scoreLevelMax);
    store_.SetInt("score_level", lvl);
}

void GameData::OnLevelSet(int lvl) {
    // NextLevel at 49 asks for 50 and stays at 49; PrevLevel at 1 asks for 0 and stays at 1.
    level = std::max(std::min(lvl, levelMax), 1);
    store_.SetInt("level", level);
}

void GameData::OnBestScore(int score) {
    // Set before the early return, so the current score is kept even when it is no record.
    curScore = score;
    // The key test lets the first score be stored even if it is 0, which would not beat the
    // initial 0.
    if (store_.HasKey("best_score") && bestScore >= score) return;
    bestScore = std::min(score, SCORE_MAX);
    store_.SetInt("best_score", bestScore);
}

void GameData::OnTotalCoinSet(int c) {
    // c is the new total, not an amount to add. Only the upper bound is applied here; GetTotalCoin
    // supplies the lower one.
    coin = std::min(c, COIN_MAX);
    store_.SetInt("coin", coin);
}

void GameData::OnCurCoinSet(int c) {
    curCoin = c;
    store_.SetInt("run_coin", c);  // raised inside the loss's batch: stored with it
}

void GameData::BookRunCoins() {
    const PreferenceBatch batch(store_);
    store_.SetInt("run_coin", 0);
    // Goes through the hub so that other listeners hear the new total too; OnTotalCoinSet stores
    // it within this batch. A total of 120 and 35 run coins give 155. curCoin keeps its value, so
    // call this once per run.
    services_.Get<GameController>().TotalCoinSet(SaturatingAdd(GetTotalCoin(), curCoin));
}

void GameData::OnSpeedLevelUp(const PowerupData& levelData) {
    const PreferenceBatch batch(store_);
    SetSpeedLevel(levelData.level);
    // The price is taken without checking the balance, so the purchase must be affordable before
    // the event is raised. Level 4 costs 1200 and turns 1500 coins into 300.
    OnTotalCoinSet(SaturatingAdd(GetTotalCoin(), -levelData.requiredCoin));
}

void GameData::OnScoreLevelUp(const PowerupData& levelData) {
    const PreferenceBatch batch(store_);
    SetScoreLevel(levelData.level);
    OnTotalCoinSet(SaturatingAdd(GetTotalCoin(), -levelData.requiredCoin));
}

void GameData::OnShieldItemPurchase(const PowerupItemData& powerupItemData) {
    const PreferenceBatch batch(store_);
    // Counts up from the getter, which reads a negative stored count as 0, so a damaged -3 becomes
    // 1.
    SetShieldItem(SaturatingAdd(GetShieldItem(), 1));
    OnTotalCoinSet(SaturatingAdd(GetTotalCoin(), -powerupItemData.requiredCoin));
}

void GameData::OnWingItemPurchase(const PowerupItemData& powerupItemData) {
    const PreferenceBatch batch(store_);
    SetWingItem(SaturatingAdd(GetWingItem(), 1));
    OnTotalCoinSet(SaturatingAdd(GetTotalCoin(), -powerupItemData.requiredCoin));
}

// Replaces the whole count and leaves the coins alone, unlike a purchase.
void GameData::OnShieldItemSet(int item) {
    SetShieldItem(item);
}

void GameData::OnWingItemSet(int item) {
    SetWingItem(item);
}

void GameData::OnSoundChange(bool isOn) {
    // Stored as an integer; the getter treats only 1 as on.
    soundOn = isOn ? 1 : 0;
    store_.SetInt("sound_on", soundOn);
}

void GameData::OnMusicChange(bool isOn) {
    musicOn = isOn ? 1 : 0;
    store_.SetInt("music_on", musicOn);
}

}  // namespace zentrak
