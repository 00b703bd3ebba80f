/*
 * Checks what the player's data sends out: analytics events and the bonus reminder. The fixture
 * registers recording services that keep what they receive in memory, and the tests compare names
 * and parameters with the expected ones. Reports read the data at the moment of the call, so the
 * hub event that changes a value has to come before its Track call.
 */
#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/base/Services.h"
#include "platform/headless/HeadlessServices.h"
#include "support/GameTest.h"
#include "text/Localization.h"

namespace zentrak {
namespace {

using test::GameTest;

class ReportsTest : public GameTest {
protected:
    // The registry is given the addresses of the members below, which are already constructed when
    // this body runs.
    ReportsTest() {
        Registry().Set<IAnalytics>(&analytics);
        Registry().Set<INotifications>(&notifications);
        Registry().Set<IAppControl>(&app);
        UseAssets(ZENTRAK_ASSETS_DIR);  // the shipped texts, from any working folder
    }
    // Valid only after at least one event was sent, since back() on an empty vector is undefined.
    const RecordingAnalytics::Entry& Last() const { return analytics.events.back(); }

    RecordingAnalytics analytics;
    // Takes the fixture's clock, so a test can move time forward without waiting.
    MemoryNotifications notifications{&clock};
    HeadlessAppControl app;
};

TEST_F(ReportsTest, GameStartOnTheFirstLaunch) {
    Data().TrackGameStart();
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(Last().name, "gameStart");
    const AnalyticsParams expected{
        {"playTime", 1},
        {"bestScore", 0},
        {"coin", 0},
        {"level", std::string("level_1")},
        {"speedLevel", std::string("level_0")},
        {"shieldItem", 0},
        {"wingItem", 0},
        {"scoreLevel", std::string("level_0")},
    };
    EXPECT_EQ(Last().params, expected);
}

// The store is filled before the first Data() call. Building the object counts the launch, so a
// stored 6 is reported as 7, while the other figures go out as stored.
TEST_F(ReportsTest, GameStartCarriesTheStoredFigures) {
    store.SetInt("play_time", 6);
    store.SetInt("best_score", 321);
    store.SetInt("coin", 77);
    store.SetInt("level", 12);
    store.SetInt("speed_level", 3);
    store.SetInt("score_level", 10);
    store.SetInt("shield_item", 2);
    store.SetInt("wing_item", 4);
    Data().TrackGameStart();
    const AnalyticsParams expected{
        {"playTime", 7},
        {"bestScore", 321},
        {"coin", 77},
        {"level", std::string("level_12")},
        {"speedLevel", std::string("level_3")},
        {"shieldItem", 2},
        {"wingItem", 4},
        {"scoreLevel", std::string("level_10")},
    };
    EXPECT_EQ(Last().params, expected);
}

TEST_F(ReportsTest, PurchaseReportsCarryTheNewValues) {
    GameData& d = Data();
    // Covers the whole list of purchases below: 30 + 2 * 50 + 300 + 250 + 500 = 1180 coins.
    hub.TotalCoinSet(5000);
    hub.ShieldItemPurchase(d.GetShieldItemData());
    d.TrackShieldPurchase();
    hub.WingItemPurchase(d.GetWingItemData());
    hub.WingItemPurchase(d.GetWingItemData());
    d.TrackWingPurchase();
    hub.SpeedLevelUp(*d.GetNextSpeedLevelData());
    d.TrackSpeedUpgrade();
    hub.ScoreLevelUp(*d.GetNextScoreLevelData());
    // The next record is looked up again, so this buys level 2 and not level 1 twice.
    hub.ScoreLevelUp(*d.GetNextScoreLevelData());
    d.TrackScoreUpgrade();

    ASSERT_EQ(analytics.events.size(), 4u);
    // One report per Track call, not per purchase: two wings give one event with 2, two score
    // levels one event with level_2.
    const std::vector<std::pair<std::string, AnalyticsParams>> expected{
        {"shieldPurchase", {{"item", 1}}},
        {"wingPurchase", {{"item", 2}}},
        {"speedUpgradeLevel", {{"level", std::string("level_1")}}},
        {"scoreUpgradeLevel", {{"level", std::string("level_2")}}},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(analytics.events[i].name, expected[i].first);
        EXPECT_EQ(analytics.events[i].params, expected[i].second);
    }
}

TEST_F(ReportsTest, TypedReports) {
    GameData& d = Data();
    d.TrackSocial("share");
    d.TrackFreeCoin("video");
    d.TrackContinue("close");
    d.TrackRateApp("yes");
    const std::vector<std::pair<std::string, std::string>> expected{
        {"social", "share"}, {"freeCoin", "video"}, {"gameContinue", "close"}, {"rateApp", "yes"}};
    // Fatal on a mismatch, because the loop below indexes both lists by the expected size.
    ASSERT_EQ(analytics.events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(analytics.events[i].name, expected[i].first);
        EXPECT_EQ(analytics.events[i].params, (AnalyticsParams{{"type", expected[i].second}}));
    }
}

// An event goes out for each of these codes, those without a name of their own included.
TEST_F(ReportsTest, BonusTypeNames) {
    const std::pair<int, const char*> cases[] = {{1, "score"}, {3, "free"}, {0, ""}, {2, ""}, {-1, ""}};
    for (const auto& [type, text] : cases) {
        Data().TrackBonus(type);
        EXPECT_EQ(Last().name, "gameBonus");
        EXPECT_EQ(Last().params, (AnalyticsParams{{"type", std::string(text)}})) << type;
    }
}

// Claiming does not look the offer up; it reports the type held in the record. CheckNewBonus
// leaves that record alone and GetBonusData fills it, so the same claim reports "free" only after
// the read.
TEST_F(ReportsTest, ClaimingReportsTheTypeLastRead) {
    GameData& d = Data();
    store.SetString("bonus_end_time", clock.Now().ToText());  // offer number 0 is due: a free one
    ASSERT_TRUE(d.CheckNewBonus());
    d.ClaimBonus();  // the record was never filled in this process
    EXPECT_EQ(Last().params, (AnalyticsParams{{"type", std::string("")}}));
    d.GetBonusData();
    d.ClaimBonus();
    EXPECT_EQ(Last().params, (AnalyticsParams{{"type", std::string("free")}}));
}

// A null service turns reporting off but not the claim, which is still counted from 0 to 1.
TEST_F(ReportsTest, WithoutAnalyticsNothingIsSentAndNothingBreaks) {
    Registry().Set<IAnalytics>(nullptr);
    Data().ClaimBonus();
    EXPECT_EQ(store.GetInt("bonus_claimed_number"), 1);
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(ReportsTest, EachLaunchReplacesTheReminder) {
    Data().GetNotification();
    // Separates the two launches by an hour, so the fire time below shows which reminder survived:
    // 72 hours from the second launch, not from the first.
    clock.AdvanceSeconds(3600);
    ResetData();
    Data().GetNotification();
    const auto pending = notifications.Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].title, "Zentrak");
    EXPECT_EQ(pending[0].message, Texts().GetText("daily_bonus") + ": ???");
    // Checks the shipped wording as well. With the text missing, both sides of the comparison
    // above would hold the same placeholder and still agree.
    EXPECT_EQ(pending[0].message, "Daily Bonus: ???");
    EXPECT_EQ(pending[0].fireAt, clock.Now().AddHours(72));
}

// A missing text does not stop the reminder: it is scheduled with the key in brackets.
TEST_F(ReportsTest, AMissingTextShowsItsPlaceholder) {
    // Replaces the folder set by the fixture, and must come before the reminder's text is built.
    UseAssets("no-such-folder");
    Data().GetNotification();
    ASSERT_EQ(notifications.Pending().size(), 1u);
    EXPECT_EQ(notifications.Pending()[0].message, "[daily_bonus]: ???");
}

}  // namespace
}  // namespace zentrak
