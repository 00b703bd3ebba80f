/*
 * Checks the player's data against the key-value store beneath it: what is loaded, what an event
 * on the hub changes and what is written back. Loading happens when the object is built, so tests
 * fill the store first and then call Data() or Relaunch(). Hub events reach the object only while
 * it exists. Field, getter and store are often checked apart, because a range limit may apply to
 * one of them and not to the others.
 */
#include <climits>
#include <functional>
#include <string>

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/base/Log.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

using test::GameTest;

class GameDataTest : public GameTest {
protected:
    // A new process on the same store.
    GameData& Relaunch() {
        // Drops the object but leaves the store as it is. A reference taken before this belongs to
        // the old object, so go on with the returned one.
        ResetData();
        return Data();
    }
};

// With an empty store the getters give their defaults, and building the object already counts as
// the first launch, hence a play time of 1.
TEST_F(GameDataTest, FreshInstallation) {
    GameData& d = Data();
    EXPECT_EQ(d.GetLevel(), 1);
    EXPECT_EQ(d.GetBestScore(), 0);
    EXPECT_EQ(d.GetTotalCoin(), 0);
    EXPECT_EQ(d.GetShieldItem(), 0);
    EXPECT_EQ(d.GetWingItem(), 0);
    EXPECT_EQ(d.GetSpeedLevel(), 0);
    EXPECT_EQ(d.GetScoreLevel(), 0);
    EXPECT_TRUE(d.GetSoundOn());
    EXPECT_TRUE(d.GetMusicOn());
    EXPECT_TRUE(d.isBonusClaimed());
    EXPECT_EQ(d.GetContinueScore(), 30);
    EXPECT_EQ(d.GetContinueCoin(), 30);
    EXPECT_EQ(d.GetPlayTime(), 1);

    // Construction writes exactly these keys and nothing else.
    EXPECT_EQ(store.Entries().size(), 3u);
    // The fallback of -1 tells a key written as 0 from a key that is absent.
    EXPECT_EQ(store.GetInt("bonus_required_score2", -1), 40);
    EXPECT_EQ(store.GetInt("bonus_claimed_number", -1), 0);
    EXPECT_EQ(store.GetInt("play_time", -1), 1);
}

// The bonus keys are set to values other than the starting ones, so a launch that wrote its
// initial values again would show. The play count goes 1, 2, 3 over three launches.
TEST_F(GameDataTest, EachLaunchCountsAndKeepsTheBonusState) {
    Data();
    store.SetInt("bonus_required_score2", 140);
    store.SetInt("bonus_claimed_number", 4);
    store.SetInt("bonus_claimed", 0);
    GameData& second = Relaunch();
    EXPECT_EQ(second.GetPlayTime(), 2);
    EXPECT_EQ(store.GetInt("bonus_required_score2"), 140);
    EXPECT_EQ(store.GetInt("bonus_claimed_number"), 4);
    EXPECT_FALSE(second.isBonusClaimed());
    EXPECT_EQ(Relaunch().GetPlayTime(), 3);
}

// Loading does not clamp: level 60 and speed level 14 come back as they are, although the setters
// would limit them.
TEST_F(GameDataTest, StoredValuesAreLoadedAsStored) {
    store.SetInt("best_score", 4200);
    store.SetInt("level", 60);
    store.SetInt("coin", 5000000);
    store.SetInt("speed_level", 14);
    store.SetInt("sound_on", 2);
    store.SetInt("music_on", 0);
    store.SetInt("shield_item", 3);
    store.SetInt("wing_item", 7);
    GameData& d = Data();
    EXPECT_EQ(d.GetBestScore(), 4200);
    EXPECT_EQ(d.GetLevel(), 60);
    // The field holds the raw total, while the getter limits it to 999999.
    EXPECT_EQ(d.coin, 5000000);
    EXPECT_EQ(d.GetTotalCoin(), 999999) << "shown and spent within the game's range";
    EXPECT_EQ(d.GetSpeedLevel(), 14);
    EXPECT_FALSE(d.GetSoundOn());  // only 1 means on
    EXPECT_FALSE(d.GetMusicOn());
    EXPECT_EQ(d.GetShieldItem(), 3);
    EXPECT_EQ(d.GetWingItem(), 7);
}

// A damaged or edited save: values out of the game's ranges are shown (and spent) within them,
// values of the wrong kind read as absent; each sort gets one log line naming the keys.
TEST_F(GameDataTest, OddStoredValuesAreShownInRangeAndNamedOnce) {
    // Capturing has to start before the object is built, since the lines are written while it
    // loads.
    Log::Reset();
    Log::SetCapture(true);
    store.SetInt("coin", -5);
    store.SetInt("best_score", 2000000);
    store.SetInt("shield_item", INT32_MIN);
    // In range, so it must not be named in the log line.
    store.SetInt("wing_item", 4);
    // Stored as a number where a text is expected; music_on below is the reverse case.
    store.SetInt("bonus_end_time", 5);
    store.SetString("music_on", "on");
    GameData& d = Data();
    EXPECT_EQ(d.GetTotalCoin(), 0);
    EXPECT_EQ(d.GetBestScore(), 999999);
    EXPECT_EQ(d.GetShieldItem(), 0);
    EXPECT_EQ(d.GetWingItem(), 4);
    EXPECT_TRUE(d.GetMusicOn()) << "a text reads as absent: on by default";
    std::vector<std::string> lines;
    // Searching back from position 0 can match only at the start, so this keeps just the lines
    // with that prefix. Two are expected: one for values out of range, one for values of the wrong
    // kind.
    for (const std::string& line : Log::Lines())
        if (line.rfind("Player data: ", 0) == 0) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    for (const char* part : {"coin -5 (as 0)", "best_score 2000000 (as 999999)", "shield_item -2147483648"})
        EXPECT_NE(lines[0].find(part), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("wing_item"), std::string::npos) << lines[0];
    for (const char* part : {"bonus_end_time (a number)", "music_on (a text)"})
        EXPECT_NE(lines[1].find(part), std::string::npos) << lines[1];
    Log::Reset();
    Log::SetCapture(true);
    // With the odd values gone, a new launch must log no such line.
    store.Clear();
    Relaunch();
    for (const std::string& line : Log::Lines()) EXPECT_NE(line.rfind("Player data: ", 0), 0u) << line;
}

// Loaded out-of-range values are clamped by the next set, not before.
TEST_F(GameDataTest, LevelIsClampedOnSet) {
    // The step is taken first and the result then limited to 1..49. From 60, going back gives 59
    // and then 49; limiting first would give 48. From 0, going on gives 1, where limiting first
    // would give 2.
    struct Case {
        int stored;
        bool next;
        int expected;
    } cases[] = {
        {0, true, 1},  {0, false, 1},  {60, true, 49}, {60, false, 49},
        {1, false, 1}, {49, true, 49}, {20, true, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + (c.next ? " next" : " prev"));
        store.Clear();
        store.SetInt("level", c.stored);
        GameData& d = Relaunch();
        EXPECT_EQ(d.GetLevel(), c.stored);
        c.next ? d.NextLevel() : d.PrevLevel();
        EXPECT_EQ(d.GetLevel(), c.expected);
        EXPECT_EQ(store.GetInt("level"), c.expected);
    }
    // Even a step that changes nothing is written.
    store.Clear();
    // Level 1 stays level 1, yet the key now exists; the -1 fallback would show if nothing had
    // been written.
    Relaunch().PrevLevel();
    EXPECT_EQ(store.GetInt("level", -1), 1);
}

TEST_F(GameDataTest, BestScore) {
    struct Case {
        const char* name;
        // False leaves the key absent, which is the state before the first finished game; best is
        // then unused.
        bool stored;
        int best;
        int score;
        int expectedBest;
    } cases[] = {
        {"lower score keeps the best", true, 300, 120, 300},
        {"equal score keeps the best", true, 300, 300, 300},
        {"higher score replaces it", true, 300, 301, 301},
        {"capped", true, 300, 1000000, 999999},
        {"first game stores zero", false, 0, 0, 0},
        {"first game stores any score", false, 0, 55, 55},
        {"capped on the first game", false, 0, INT_MAX, 999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.Clear();
        if (c.stored) store.SetInt("best_score", c.best);
        GameData& d = Relaunch();
        // Raised after the relaunch, since the new object is the one that has to hear it.
        hub.BestScore(c.score);
        // The current score is kept as reported, even INT_MAX; the cap of 999999 applies to the
        // best score alone.
        EXPECT_EQ(d.GetCurScore(), c.score);
        EXPECT_EQ(d.GetBestScore(), c.expectedBest);
        // A first game that scores 0 must still create the key, which reading the value alone
        // could not show.
        ASSERT_TRUE(store.HasKey("best_score"));
        EXPECT_EQ(store.GetInt("best_score"), c.expectedBest);
    }
}

// A negative total is kept in the field and in the store, and only the getter turns it into 0: -5
// is stored as -5 and shown as 0.
TEST_F(GameDataTest, CoinTotalIsCappedAboveOnly) {
    GameData& d = Data();
    for (int value : {0, 42, 999999, 1000000, INT_MAX, -5}) {
        hub.TotalCoinSet(value);
        const int expected = value > 999999 ? 999999 : value;
        EXPECT_EQ(d.coin, expected) << value;
        EXPECT_EQ(d.GetTotalCoin(), std::max(expected, 0)) << value << ": shown as no coins";
        EXPECT_EQ(store.GetInt("coin"), expected) << value;
    }
    // A total loaded above the cap is clamped by the next change, and spent from the cap.
    store.SetInt("coin", 2000000);
    GameData& again = Relaunch();
    EXPECT_EQ(again.coin, 2000000);
    EXPECT_EQ(again.GetTotalCoin(), 999999);
    // The price comes off the shown total, not the raw one: 999999 - 30 = 999969.
    hub.ShieldItemPurchase(again.GetShieldItemData());
    EXPECT_EQ(again.GetTotalCoin(), 999969);
}

// The run's coins are stored when it is lost and cleared when the result books them; a run lost
// without its result (the game closed during the continue offer) is booked at the next launch.
TEST_F(GameDataTest, RunCoinsAreStoredUntilBooked) {
    // Events are not replayed: this one is raised before the object exists and is lost, so the
    // count below is 0.
    hub.CurCoinSet(17);
    EXPECT_EQ(Data().GetCurCoin(), 0);  // not constructed yet: no listener heard it
    store.SetInt("coin", 100);
    GameData& d = Relaunch();
    // Stores the run's coins under their own key; the total of 100 does not change until they are
    // booked.
    hub.CurCoinSet(17);
    EXPECT_EQ(d.GetCurCoin(), 17);
    EXPECT_EQ(store.GetInt("run_coin"), 17);
    // Moves the 17 coins over, 100 + 17 = 117, and zeroes run_coin. Without the zero the next
    // launch would add them again.
    d.BookRunCoins();
    EXPECT_EQ(store.GetInt("coin"), 117);
    EXPECT_EQ(store.GetInt("run_coin", -1), 0);
    EXPECT_EQ(Relaunch().GetTotalCoin(), 117) << "booked twice";

    // Heard by the object that the relaunch above built. Nothing books these 8 coins, so the next
    // launch does: 117 + 8 = 125.
    hub.CurCoinSet(8);  // lost, and closed before the result
    GameData& next = Relaunch();
    EXPECT_EQ(next.GetTotalCoin(), 125);
    EXPECT_EQ(store.GetInt("coin"), 125);
    EXPECT_EQ(store.GetInt("run_coin", -1), 0);
    EXPECT_EQ(Relaunch().GetTotalCoin(), 125) << "booked twice";
}

TEST_F(GameDataTest, BuyingUpgradesAndItems) {
    GameData& d = Data();
    hub.TotalCoinSet(1000);
    // Level 2 is below the top of the table, so a next record exists and may be dereferenced.
    d.SetSpeedLevel(2);
    // The price is that of the level being reached: level 3 costs 900, which leaves 100 of the
    // 1000 coins.
    hub.SpeedLevelUp(*d.GetNextSpeedLevelData());
    EXPECT_EQ(d.GetSpeedLevel(), 3);
    EXPECT_EQ(d.GetTotalCoin(), 100);
    EXPECT_EQ(store.GetInt("speed_level"), 3);
    EXPECT_EQ(store.GetInt("coin"), 100);

    hub.TotalCoinSet(800);
    // The first score level costs 250, so 800 becomes 550.
    hub.ScoreLevelUp(*d.GetNextScoreLevelData());
    EXPECT_EQ(d.GetScoreLevel(), 1);
    EXPECT_EQ(d.GetTotalCoin(), 550);
    EXPECT_EQ(store.GetInt("score_level"), 1);

    hub.ShieldItemPurchase(d.GetShieldItemData());
    hub.WingItemPurchase(d.GetWingItemData());
    EXPECT_EQ(d.GetShieldItem(), 1);
    EXPECT_EQ(d.GetWingItem(), 1);
    EXPECT_EQ(d.GetTotalCoin(), 550 - 30 - 50);
    EXPECT_EQ(store.GetInt("shield_item"), 1);
    EXPECT_EQ(store.GetInt("wing_item"), 1);

    // The ball reports what it has left after a run.
    for (int i = 0; i < 4; ++i) hub.ShieldItemPurchase(d.GetShieldItemData());
    EXPECT_EQ(d.GetShieldItem(), 5);
    // Replaces the count instead of subtracting from it: 2 means two left.
    hub.ShieldItemSet(2);
    hub.WingItemSet(0);
    EXPECT_EQ(d.GetShieldItem(), 2);
    EXPECT_EQ(d.GetWingItem(), 0);
    EXPECT_EQ(store.GetInt("shield_item"), 2);
    EXPECT_EQ(store.GetInt("wing_item"), 0);
}

// The limit of 10 holds for the field, while the store gets the argument as passed: 12 reads as 10
// here but is stored as 12.
TEST_F(GameDataTest, UpgradeSettersCapTheFieldAndStoreTheArgument) {
    GameData& d = Data();
    d.SetSpeedLevel(12);
    d.SetScoreLevel(11);
    EXPECT_EQ(d.GetSpeedLevel(), 10);
    EXPECT_EQ(d.GetScoreLevel(), 10);
    EXPECT_EQ(store.GetInt("speed_level"), 12);
    EXPECT_EQ(store.GetInt("score_level"), 11);
}

TEST_F(GameDataTest, SoundAndMusicSwitches) {
    GameData& d = Data();
    hub.SoundChange(false);
    hub.MusicChange(false);
    EXPECT_FALSE(d.GetSoundOn());
    EXPECT_FALSE(d.GetMusicOn());
    EXPECT_EQ(store.GetInt("sound_on", -1), 0);
    EXPECT_EQ(store.GetInt("music_on", -1), 0);
    // Only the music comes back on, so the relaunch below can show that sound was stored
    // separately and stays off.
    hub.MusicChange(true);
    EXPECT_TRUE(d.GetMusicOn());
    EXPECT_EQ(store.GetInt("music_on"), 1);
    EXPECT_FALSE(Relaunch().GetSoundOn());
}

// Resetting must take the object's handlers off the hub. If the old ones stayed, the count would
// be 2 and one purchase would be handled twice.
TEST_F(GameDataTest, HandlersHearTheHubOnceAndStopAfterReset) {
    Data();
    ResetData();
    EXPECT_EQ(hub.OnTotalCoinSet.Count(), 0u);
    GameData& d = Data();
    EXPECT_EQ(hub.OnTotalCoinSet.Count(), 1u);
    hub.ShieldItemPurchase(d.GetShieldItemData());
    EXPECT_EQ(d.GetShieldItem(), 1);
}

// Stored values load as they are, so each may sit at a limit of its type; whatever the game then
// does with it stays defined and ends at the nearest value it can hold.
TEST_F(GameDataTest, StoredExtremesSaturate) {
    // Each case loads one extreme value, runs act on the freshly built object and compares the
    // stored value of resultKey, which may differ from key.
    struct Case {
        const char* name;
        const char* key;
        int32_t stored;
        std::function<void(GameData&)> act;
        const char* resultKey;
        int32_t result;
    };
    // The lambdas below capture this by reference, so it has to outlive the table.
    const PowerupItemData shield{30};
    const Case cases[] = {
        {"launch counted at the top", "play_time", INT32_MAX, [](GameData&) {}, "play_time", INT32_MAX},
        {"next level from the top", "level", INT32_MAX, [](GameData& d) { d.NextLevel(); }, "level", 49},
        {"previous level from the bottom", "level", INT32_MIN, [](GameData& d) { d.PrevLevel(); }, "level",
         1},
        {"free gift counted at the top", "free_coin", INT32_MAX, [](GameData& d) { d.ClaimFreeCoin(); },
         "free_coin", INT32_MAX},
        {"claim counted at the top", "bonus_claimed_number", INT32_MAX, [](GameData& d) { d.ClaimBonus(); },
         "bonus_claimed_number", INT32_MAX},
        {"score offer on a required score at the top", "bonus_required_score2", INT32_MAX,
         [](GameData& d) {
             d.SetScoreLevel(3);
             d.CreateBonus();  // a score offer: three claims and more draw, none here
         },
         "bonus_required_score2", INT32_MAX},
        {"ended score offer on a required score at the bottom", "bonus_required_score2", INT32_MIN,
         [](GameData& d) {
             // Set by hand so that the reset treats the offer as a score offer. The requirement
             // then rises by 20, which fits when starting from the bottom.
             d.bonusData.type = GameData::BONUS_SCORE;
             d.ResetBonus();
         },
         "bonus_required_score2", INT32_MIN + 20},
        {"item bought on a total at the bottom", "coin", INT32_MIN,
         [&](GameData& d) { d.OnShieldItemPurchase(shield); }, "coin", -30},  // spent from what is shown
        {"item bought with a count at the top", "shield_item", INT32_MAX,
         [&](GameData& d) { d.OnShieldItemPurchase(shield); }, "shield_item", INT32_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.Clear();
        // Written before the case's own key, so the case that stores an extreme claim count
        // overrides it.
        store.SetInt("bonus_claimed_number", 1);  // a score offer, not the first free one
        store.SetInt(c.key, c.stored);
        c.act(Relaunch());
        EXPECT_EQ(store.GetInt(c.resultKey), c.result);
    }
    // The next upgrade after a stored level at either limit: none.
    for (const int32_t stored : {INT32_MAX, INT32_MIN}) {
        // Adding one to INT32_MAX would overflow, and one above INT32_MIN is still far below level
        // 0, so neither limit may lead to a record.
        store.SetInt("speed_level", stored);
        store.SetInt("score_level", stored);
        GameData& d = Relaunch();
        EXPECT_EQ(d.GetNextSpeedLevelData(), nullptr);
        EXPECT_EQ(d.GetNextScoreLevelData(), nullptr);
    }
}

}  // namespace
}  // namespace zentrak
