// The shops opened from Ready: buying upgrades and items, free coins and video coins, and what a
// run then gets from them.

#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "app/world/ShopScene.h"
#include "core/GameData.h"

namespace zentrak {
namespace {

using Events = std::vector<std::string>;

// Drives the two shops through taps on named controls and reads results from labels, the wallet
// and the journal of raised events. Each test reaches Ready with a chosen purse, opens a shop from
// home, then clears the journal where it means to compare events, so that the opening itself is
// not counted. Purchases and rewards are checked both as events and as what the buttons allow
// afterwards. Closing is followed by a wait, because home becomes ready again only some frames
// after the shop is left.
class ShopFlowTest : public test::GameFlowFixture {
protected:
    int Total() { return Data().GetTotalCoin(); }
    RewardedVideoSimulator& Ads() { return World().Shop().Ads(); }
    // Needs home on screen, since the button is looked up under HomePanel. The half second lets
    // the panel settle before a test reads or taps it.
    void OpenShop(const char* button) {
        Tap(std::string("HomePanel/") + button);
        Seconds(0.5f);
    }
};

TEST_F(ShopFlowTest, UpgradeShopSellsEachThingOnceAffordableAndTheRunUsesThem) {
    // Exactly the four prices: shield 30, wing 50, speed level 1 300, score level 1 250.
    ReachReady({.coins = 630});
    OpenShop("shopButton");
    EXPECT_EQ(Label("ShopPanel/titleText"), "Upgrade");
    EXPECT_EQ(Label("ShopPanel/shieldItemText"), "x 0");
    EXPECT_EQ(Label("ShopPanel/speedNextLevelCoinText"), "300");
    const char* buys[] = {"shieldItemPurchaseButton", "wingItemPurchaseButton", "speedNextLevelButton",
                          "scoreNextLevelButton"};
    // All four are checked before the first purchase, while the purse still covers each of them.
    for (const char* b : buys) EXPECT_TRUE(Tappable(std::string("ShopPanel/") + b)) << b;

    ClearJournal();
    // The taps follow the array's order, which the journal below must match; the purse runs 630,
    // 600, 550, 250, 0.
    for (const char* b : buys) Tap(std::string("ShopPanel/") + b);
    EXPECT_EQ(Journal(), (Events{"OnShieldItemPurchase:price 30", "OnWingItemPurchase:price 50",
                                 "OnSpeedLevelUp:level 1, price 300", "OnScoreLevelUp:level 1, price 250"}));
    EXPECT_EQ(Total(), 0);
    for (const char* b : buys) EXPECT_FALSE(Clickable(std::string("ShopPanel/") + b)) << b << " at 0 coins";
    EXPECT_EQ(Label("ShopPanel/shieldItemText"), "x 1");
    EXPECT_EQ(Label("ShopPanel/wingItemText"), "x 1");
    EXPECT_EQ(Label("ShopPanel/speedLevelText"), "Lv1: -1%");
    EXPECT_EQ(Label("ShopPanel/speedNextLevelText"), "Lv2: -2%");
    EXPECT_EQ(Label("ShopPanel/speedNextLevelCoinText"), "600");
    EXPECT_EQ(Label("ShopPanel/scoreLevelText"), "Lv1: +6");

    ClearJournal();
    Tap("ShopPanel/closeButton");
    EXPECT_EQ(Journal(), Events{"OnGameHome"});
    Seconds(0.6f);
    // The journal was not cleared since the tap, so this also shows that OnGameHome was raised
    // just once.
    EXPECT_EQ(Journal(), (Events{"OnGameHome", "OnGameReady"}));
    EXPECT_FALSE(Shown("ShopPanel"));
    EXPECT_EQ(Label("CoinPanel/coinText"), " x 0");

    // The run starts six points up; the ball carries what was bought back to the store at the loss.
    ClearJournal();
    TouchBall();
    EXPECT_EQ(Label("GamePanel/scoreText"), "6");
    LoseBall();
    EXPECT_EQ(Count("OnLevelWingDeplete"), 1);
    // One wing was bought and one depleted, so 0 is stored; the shield was not used up and goes
    // back as 1.
    EXPECT_EQ(Journal({"OnShieldItemSet", "OnWingItemSet"}),
              (Events{"OnShieldItemSet:1", "OnWingItemSet:0"}));
}

TEST_F(ShopFlowTest, BuyingOneItemReEvaluatesTheOthers) {
    ReachReady({.coins = 60});
    OpenShop("shopButton");
    EXPECT_TRUE(Clickable("ShopPanel/wingItemPurchaseButton"));
    Tap("ShopPanel/shieldItemPurchaseButton");
    EXPECT_FALSE(Clickable("ShopPanel/wingItemPurchaseButton")) << "30 left, a wing costs 50";
    // A purse equal to the price is enough: 60 - 30 leaves exactly the 30 a second shield costs.
    EXPECT_TRUE(Clickable("ShopPanel/shieldItemPurchaseButton"));
    EXPECT_FALSE(Clickable("ShopPanel/speedNextLevelButton"));
}

TEST_F(ShopFlowTest, CoinShopGivesTheFreeCoinsOnceAndVideoCoinsOnceADay) {
    ReachReady({.coins = 5});
    OpenShop("shop2Button");
    EXPECT_EQ(Label("Shop2Panel/titleText"), "Shop");
    EXPECT_EQ(Label("Shop2Panel/videoText"), "Watch Video");
    ASSERT_TRUE(Tappable("Shop2Panel/freeButton"));
    ASSERT_TRUE(Tappable("Shop2Panel/videoButton"));

    ClearJournal();
    Tap("Shop2Panel/freeButton");
    // 5 coins plus a gift of 69.
    EXPECT_EQ(Journal(), Events{"OnTotalCoinSet:74"});
    EXPECT_FALSE(Clickable("Shop2Panel/freeButton"));

    Tap("Shop2Panel/videoButton");
    ASSERT_TRUE(Ads().IsShowing());
    EXPECT_TRUE(Ads().Finish());
    // The reward is looked for a frame after the video ends, not straight after Finish(). It adds
    // 49: 74 + 49 = 123.
    Frame();
    EXPECT_EQ(Journal(), (Events{"OnTotalCoinSet:74", "OnTotalCoinSet:123"}));
    EXPECT_FALSE(Clickable("Shop2Panel/videoButton"));
    Frame();
    const std::string countdown = Label("Shop2Panel/videoText");
    // Either text is right, as a second of the wait may or may not have ticked over by now.
    EXPECT_TRUE(countdown == "24:00:00" || countdown == "23:59:59") << countdown;

    ClearJournal();
    Back();
    Seconds(0.6f);
    EXPECT_EQ(Journal(), (Events{"OnGameHome", "OnGameReady"}));
    EXPECT_EQ(Label("CoinPanel/coinText"), " x 123");

    // Opened again: the gift stays taken; the video waits for tomorrow.
    OpenShop("shop2Button");
    EXPECT_FALSE(Clickable("Shop2Panel/freeButton"));
    EXPECT_FALSE(Clickable("Shop2Panel/videoButton"));
    // Only the hours are compared; more than a second has passed since the reward, so the wait is
    // below 24 hours.
    EXPECT_EQ(Label("Shop2Panel/videoText").substr(0, 3), "23:");
    // A day later the reward is due again while the screen is open.
    AdvanceClock(24 * 3600);
    // Moving the clock is not enough by itself: the open screen needs frames to notice that the
    // wait is over.
    Seconds(1.1f);
    EXPECT_TRUE(Clickable("Shop2Panel/videoButton"));
}

TEST_F(ShopFlowTest, ASkippedVideoGrantsNothingAndLocksTheButtonUntilReopened) {
    ReachReady();
    OpenShop("shop2Button");
    ClearJournal();
    Tap("Shop2Panel/videoButton");
    ASSERT_TRUE(Ads().IsShowing());
    Ads().Skip();
    Frame();
    // No OnTotalCoinSet means that nothing was paid.
    EXPECT_EQ(Journal(), Events{});
    EXPECT_FALSE(Clickable("Shop2Panel/videoButton"));
    Tap("Shop2Panel/closeButton");
    Seconds(0.6f);
    OpenShop("shop2Button");
    // Reopening is enough to unlock it, so a skip does not start the day's wait that a finished
    // video does.
    EXPECT_TRUE(Clickable("Shop2Panel/videoButton"));
}

TEST_F(ShopFlowTest, BackKeyDuringTheVideoClosesTheVideoNotTheShop) {
    ReachReady();
    OpenShop("shop2Button");
    ClearJournal();
    Tap("Shop2Panel/videoButton");
    ASSERT_TRUE(Ads().IsShowing());
    Back();
    Frame();
    EXPECT_FALSE(Ads().IsShowing());
    EXPECT_TRUE(Shown("Shop2Panel"));
    EXPECT_EQ(Journal(), Events{}) << "skipped: no coins, and the shop stays";
    Back();
    // With the journal uncleared since before the video, a single OnGameHome shows that only this
    // second press left the shop.
    EXPECT_EQ(Journal(), Events{"OnGameHome"});
}

TEST_F(ShopFlowTest, WithoutAVideoTheVideoButtonIsNotOffered) {
    ReachReady({.ads = RewardedVideoMode::Unavailable});
    OpenShop("shop2Button");
    EXPECT_FALSE(Clickable("Shop2Panel/videoButton"));
    EXPECT_TRUE(Clickable("Shop2Panel/freeButton"));
    // The plain label, not a countdown, tells a missing video apart from one already watched
    // today.
    EXPECT_EQ(Label("Shop2Panel/videoText"), "Watch Video");
}

}  // namespace
}  // namespace zentrak
