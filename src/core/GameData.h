#pragma once
// GameData: the player's data (scores, coins, chosen level, items, upgrades, settings, the bonus
// offer), the upgrade tables, the timed rewards and the outward reports.
//
// One object per world, made by the world's GameDataSlot on first use from the world's registry
// (hub, store, clock, random source, reports) and dropped with the world. It hears the hub's data
// events (subscribed in the constructor, removed with the object), applies each change to its fields
// and writes it to the preference store in the same call. Stored values are loaded once, at construction, as
// they are stored; they are clamped when next set. Until then the getters give the coin total, the best score
// and the item counts within the game's ranges (a damaged or edited save must not show -2147483648 coins, nor
// have them spent), and one log line names what was out of range or of the wrong kind.
//
// The coins of a run are stored with its loss ("run_coin", in the loss's transaction) and booked
// into the total at the result (BookRunCoins) or, when the game was closed before, at the next
// construction.
//
// Fields are public for reading; change them only through the hub events and the setters.
// Implementation: GameData.cpp (fields, tables, handlers, persistence), GameDataBonus.cpp (bonus
// offers, free and video coins, rate prompt), GameDataReports.cpp (reminder and analytics).

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Records.h"
#include "platform/base/DateTime.h"
#include "platform/base/Math.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/Services.h"
#include "platform/base/Subscriptions.h"

namespace zentrak {

class GameData {
public:
    // Coins of the one-time gift and of one rewarded video in the coin shop.
    static constexpr int32_t COIN_FREE = 69;
    static constexpr int32_t COIN_VIDEO = 49;
    // Bonus offer codes.
    static constexpr int32_t BONUS_NONE = 0;
    static constexpr int32_t BONUS_SCORE = 1;
    static constexpr int32_t BONUS_FREE = 3;
    // Caps of the best score and of the coin total.
    static constexpr int32_t SCORE_MAX = 999999;
    static constexpr int32_t COIN_MAX = 999999;
    // Reminder: shown this many seconds after the last launch.
    static constexpr int64_t NOTIFICATION_DELAY = 259200;
    // Every key GameData keeps in the preference store: the store reads these and no others.
    static constexpr std::array<std::string_view, 20> STORED_KEYS = {"best_score",    "level",
                                                                     "shield_item",   "wing_item",
                                                                     "speed_level",   "score_level",
                                                                     "coin",          "sound_on",
                                                                     "music_on",      "bonus_required_score2",
                                                                     "bonus_claimed", "bonus_claimed_number",
                                                                     "play_time",     "bonus_end_time",
                                                                     "bonus_type",    "bonus_coin",
                                                                     "free_coin",     "free_video_coin_time",
                                                                     "rate_app",      "run_coin"};

    // Outside services: the leaderboard and the store and social pages. The pages are https links
    // (they also go into the share text); the iOS ones are store searches until the app has its id.
    static constexpr std::string_view LEADBOARD_ID = "lb_zentrak";
    static constexpr std::string_view ANDROID_URL =
        "https://play.google.com/store/apps/details?id=com.tamzori.zentrak";
    static constexpr std::string_view IOS_URL = "https://apps.apple.com/search?term=zentrak";
    static constexpr std::string_view ANDROID_TAMZORI_URL =
        "https://play.google.com/store/apps/developer?id=Tamzori";
    static constexpr std::string_view IOS_TAMZORI_URL = "https://apps.apple.com/search?term=tamzori";
    static constexpr std::string_view FB_TAMZORI_URL = "https://www.facebook.com/tamzori";
    static constexpr std::string_view TWITTER_TAMZORI_URL = "https://twitter.com/tamzori";

    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // ---- Getters.
    // The best score, coin total and item counts within the game's ranges (see the top).
    int32_t GetBestScore() const { return Clamp(bestScore, 0, SCORE_MAX); }
    int32_t GetCurScore() const { return curScore; }
    int32_t GetContinueScore() const { return continueScore; }
    int32_t GetTotalCoin() const { return Clamp(coin, 0, COIN_MAX); }
    int32_t GetCurCoin() const { return curCoin; }
    int32_t GetContinueCoin() const { return continueCoin; }
    int32_t GetLevel() const { return level; }
    int32_t GetSpeedLevel() const { return speedLevel; }
    int32_t GetScoreLevel() const { return scoreLevel; }
    int32_t GetShieldItem() const { return std::max(shieldItem, 0); }
    int32_t GetWingItem() const { return std::max(wingItem, 0); }
    bool GetSoundOn() const { return soundOn == 1; }
    bool GetMusicOn() const { return musicOn == 1; }
    // Launches of the game, this one included (read from the store).
    int32_t GetPlayTime() const;

    // ---- Table lookups; nullptr where the table has no record. Records live as long as GameData.
    const PowerupData* GetSpeedLevelData(int level) const;
    const PowerupData* GetCurrentSpeedLevelData() const { return GetSpeedLevelData(speedLevel); }
    const PowerupData* GetNextSpeedLevelData() const;
    const PowerupData* GetScoreLevelData(int level) const;
    const PowerupData* GetCurrentScoreLevelData() const { return GetScoreLevelData(scoreLevel); }
    const PowerupData* GetNextScoreLevelData() const;
    const PowerupItemData& GetShieldItemData() const { return shieldItemData; }
    const PowerupItemData& GetWingItemData() const { return wingItemData; }

    // Changes made while the returned batch lives reach the store together: after a kill at any
    // moment either all of them are stored or none. Every action that changes several keys (a
    // purchase, a reward and its claim, the figures of a lost run) holds one.
    [[nodiscard]] PreferenceBatch SaveTogether() { return PreferenceBatch(store_); }

    // ---- Setters, each written to the store at once.
    void SetShieldItem(int item);
    void SetWingItem(int item);
    // The field is capped at the table's maximum; the store keeps the argument.
    void SetSpeedLevel(int level);
    void SetScoreLevel(int level);
    // Chosen level, kept in 1..levelMax.
    void OnLevelSet(int lvl);
    void NextLevel() { OnLevelSet(SaturatingAdd(level, 1)); }
    void PrevLevel() { OnLevelSet(SaturatingAdd(level, -1)); }

    // ---- Hub handlers.
    void OnBestScore(int score);
    void OnTotalCoinSet(int c);
    // Also stores the run's coins, until they are booked.
    void OnCurCoinSet(int c);
    // The result: raises TotalCoinSet with the run's coins added, and clears the stored run coins
    // in the same transaction.
    void BookRunCoins();
    void OnSpeedLevelUp(const PowerupData& levelData);
    void OnScoreLevelUp(const PowerupData& levelData);
    void OnShieldItemPurchase(const PowerupItemData& powerupItemData);
    void OnWingItemPurchase(const PowerupItemData& powerupItemData);
    void OnShieldItemSet(int item);
    void OnWingItemSet(int item);
    void OnSoundChange(bool isOn);
    void OnMusicChange(bool isOn);

    // ---- Bonus offers and timed rewards.
    // True when it has just replaced an ended offer with a new one.
    bool CheckNewBonus();
    // True while the current offer runs.
    bool CheckBonus() const;
    void CreateBonus();
    void ResetBonus();
    // bonusData refilled from the store; always the same record.
    const BonusData& GetBonusData();
    bool isBonusClaimed() const { return bonusClaimed; }
    void ClaimBonus();
    // December 24 to 31 and January 1, local date.
    bool CheckHoliday() const;
    void ClaimFreeCoin();
    // How often the free gift was taken.
    int32_t CheckFreeCoin() const;
    void ClaimFreeVideoCoin();
    bool CheckFreeVideoCoin() const;
    // Moment from which video coins can be earned again.
    DateTime GetFreeVideoCoinTime() const;
    int32_t GetRateApp() const;
    void SetRateApp();

    // ---- Outward reports.
    // Replaces the pending reminder by one due NOTIFICATION_DELAY seconds from now.
    void GetNotification();
    void TrackGameStart();
    void TrackSpeedUpgrade();
    void TrackScoreUpgrade();
    void TrackShieldPurchase();
    void TrackWingPurchase();
    void TrackSocial(const std::string& type);
    void TrackFreeCoin(const std::string& type);
    void TrackContinue(const std::string& type);
    void TrackRateApp(const std::string& type);
    void TrackBonus(int type);

    // ---- Fields, in declaration order.
    int32_t bestScore = 0;
    int32_t curScore = 0;
    int32_t continueScore = 30;
    int32_t coin = 0;
    int32_t curCoin = 0;
    int32_t continueCoin = 30;
    int32_t level = 0;
    int32_t levelMax = 49;
    int32_t shieldItem = 0;
    int32_t wingItem = 0;
    int32_t speedLevel = 0;
    int32_t scoreLevel = 0;
    int32_t speedLevelMax = 10;
    int32_t scoreLevelMax = 10;
    int32_t soundOn = 0;
    int32_t musicOn = 0;
    PowerupItemData shieldItemData;
    PowerupItemData wingItemData;
    std::map<int, PowerupData> speedLevelData;
    std::map<int, PowerupData> scoreLevelData;
    BonusData bonusData;
    bool bonusClaimed = true;

private:
    friend class GameDataSlot;
    explicit GameData(Services& services);
    ~GameData() = default;

    // Subscribes the hub handlers, in the order GameData hears them.
    void Listen();
    void BuildTables();
    void Load();
    // One log line naming stored values out of the getters' ranges or of the wrong kind.
    void ReportStoredOddities() const;
    static int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }
    DateTime Now() const;
    // The stored moment of key, or nothing when it is absent or unreadable. A moment further
    // ahead than longestSeconds (the clock was set back) is brought back to now + longestSeconds
    // and stored so, because no wait the game sets is longer.
    std::optional<DateTime> StoredMoment(const char* key, int64_t longestSeconds) const;
    // How long the current offer was made to last.
    int64_t OfferLength() const;

    Services& services_;
    IPreferenceStore& store_;
    Subscriptions hub_;  // removed with the object
};

// One world's player data: made (and the store loaded) on the first Get, from the registry the
// slot was given, so its hub handlers take their place in the lists at that moment, after those of
// the components that awoke before; dropped by Reset or with the slot. The world names its slot in
// its registry; components reach the data with Data().
class GameDataSlot {
public:
    explicit GameDataSlot(Services& services) : services_(services) {}
    ~GameDataSlot() { Reset(); }
    GameDataSlot(const GameDataSlot&) = delete;
    GameDataSlot& operator=(const GameDataSlot&) = delete;

    GameData& Get();
    // Drops the object and its hub subscriptions (the world as it closes; a test's relaunch).
    void Reset();

private:
    struct Drop {
        void operator()(GameData* data) const { delete data; }
    };
    Services& services_;
    std::unique_ptr<GameData, Drop> data_;
};

}  // namespace zentrak
