// The upgrade shop in a running game: what is offered for the coins at hand, the top levels,
// every purchase and its effects, and the slide that locks the buttons.

#include <string>
#include <vector>

#include "ShopWorld.h"
#include "core/GameController.h"
#include "text/TextKeys.h"

namespace zentrak {
namespace {

// Drives the shop through its widgets, as a player would, and checks the labels, the buttons and
// the player data behind them. LaunchWith puts coins and levels into the store before the player
// data loads, OpenShop taps the shop open and waits out its slide, and Offered reads the four
// purchase buttons together. The order matters: there is no world to tap in before a launch, and a
// purchase counts only once the slide is over. Tests that loop over cases tear the world down
// after each one, so a case starts from its own coins and an empty log.
class ShopPanelTest : public test::ShopWorld {
protected:
    void LaunchWith(int coins, int speedLevel = 0, int scoreLevel = 0) {
        // The lambda can hold its captures by reference because Launch calls it before it returns.
        Launch([&](IPreferenceStore& s) {
            s.SetInt("coin", coins);
            s.SetInt("speed_level", speedLevel);
            s.SetInt("score_level", scoreLevel);
        });
    }
    void OpenShop() {
        Tap("HomePanel/shopButton");
        Seconds(0.5f);
        // The tap took two frames and the half second another 30, enough for the slide to end. A
        // failed assertion here leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(Shown("ShopPanel/mainPanel"));
    }
    // Interactable switches of shield, wing, speed and score, in that order.
    std::vector<bool> Offered() {
        return {Interactable("ShopPanel/shieldItemPurchaseButton"),
                Interactable("ShopPanel/wingItemPurchaseButton"),
                Interactable("ShopPanel/speedNextLevelButton"),
                Interactable("ShopPanel/scoreNextLevelButton")};
    }
};

// Shield 30, wing 50, speed level 1 costs 300, score level 1 costs 250.
TEST_F(ShopPanelTest, ButtonsAreOfferedExactlyWhenTheCoinsCoverThePrice) {
    struct Case {
        int coins;
        std::vector<bool> offered;
    };
    // Each price is tried one coin short and exactly met: 29 and 30, 49 and 50, 249 and 250, 299
    // and 300. From 250 to 299 the score button is on while the speed button is off, which would
    // expose two swapped prices. A negative balance offers as little as an empty one.
    const Case cases[] = {
        {0, {false, false, false, false}}, {29, {false, false, false, false}},
        {30, {true, false, false, false}}, {49, {true, false, false, false}},
        {50, {true, true, false, false}},  {249, {true, true, false, false}},
        {250, {true, true, false, true}},  {299, {true, true, false, true}},
        {300, {true, true, true, true}},   {-5, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        LaunchWith(c.coins);
        OpenShop();
        EXPECT_EQ(Offered(), c.offered);
        EXPECT_EQ(TextOf("ShopPanel/shieldItemCoinText"), "30");
        EXPECT_EQ(TextOf("ShopPanel/wingItemCoinText"), "50");
        EXPECT_EQ(TextOf("ShopPanel/speedNextLevelCoinText"), "300");
        EXPECT_EQ(TextOf("ShopPanel/scoreNextLevelCoinText"), "250");
        // Launch builds the next world before its assignment releases the previous one, so the old
        // world has to go here or two would be alive at once.
        TearDownWorld();
    }
}

TEST_F(ShopPanelTest, TopLevelsReadMaxWithNoPriceWhateverTheCoins) {
    // The balance is far above the first-level prices, so the locked upgrade buttons come from the
    // levels and not from a lack of coins.
    LaunchWith(999999, 10, 10);
    OpenShop();
    EXPECT_EQ(TextOf("ShopPanel/speedLevelText"), "Lv10: -10%");
    EXPECT_EQ(TextOf("ShopPanel/speedNextLevelText"), "MAX");
    EXPECT_EQ(TextOf("ShopPanel/speedNextLevelCoinText"), "---");
    EXPECT_EQ(TextOf("ShopPanel/scoreLevelText"), "Lv10: +60");
    EXPECT_EQ(TextOf("ShopPanel/scoreNextLevelText"), "MAX");
    EXPECT_EQ(TextOf("ShopPanel/scoreNextLevelCoinText"), "---");
    EXPECT_EQ(Offered(), (std::vector<bool>{true, true, false, false}));
    // A tap on a top-level button buys nothing.
    Tap("ShopPanel/speedNextLevelButton");
    Tap("ShopPanel/scoreNextLevelButton");
    EXPECT_EQ(Data().GetTotalCoin(), 999999);
    EXPECT_EQ(Data().GetSpeedLevel(), 10);
}

// A stored level outside the table (a damaged store) must not break the shop.
TEST_F(ShopPanelTest, StoredLevelOutsideTheTableShowsNoDescriptionAndOffersNothing) {
    // Level 12 lies above the top level of 10, and -3 below the start at 0, so both ends of the
    // table are covered. 5000 coins would pay for a first level at 300 or 250, so the balance is
    // not what locks the buttons.
    LaunchWith(5000, 12, -3);
    OpenShop();
    EXPECT_EQ(TextOf("ShopPanel/speedLevelText"), "");
    EXPECT_EQ(TextOf("ShopPanel/speedNextLevelText"), "MAX");
    EXPECT_EQ(TextOf("ShopPanel/scoreLevelText"), "");
    EXPECT_FALSE(Interactable("ShopPanel/speedNextLevelButton"));
    EXPECT_FALSE(Interactable("ShopPanel/scoreNextLevelButton"));
    Tap("ShopPanel/scoreNextLevelButton");
    EXPECT_EQ(Data().GetTotalCoin(), 5000);
}

TEST_F(ShopPanelTest, EachPurchaseChangesItsItemTakesItsPriceAndIsReported) {
    struct Case {
        const char* button;
        const char* report;
        const char* param;
        AnalyticsValue value;
        int price;
        const char* label;  // the label that shows the change
        const char* after;
    };
    // The two items are reported with the number 1, the two upgrades with the level reached, as
    // text.
    const Case cases[] = {
        {"ShopPanel/shieldItemPurchaseButton", "shieldPurchase", "item", int32_t{1}, 30,
         "ShopPanel/shieldItemText", "x 1"},
        {"ShopPanel/wingItemPurchaseButton", "wingPurchase", "item", int32_t{1}, 50, "ShopPanel/wingItemText",
         "x 1"},
        {"ShopPanel/speedNextLevelButton", "speedUpgradeLevel", "level", std::string("level_1"), 300,
         "ShopPanel/speedLevelText", "Lv1: -1%"},
        {"ShopPanel/scoreNextLevelButton", "scoreUpgradeLevel", "level", std::string("level_1"), 250,
         "ShopPanel/scoreLevelText", "Lv1: +6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        LaunchWith(1000);
        OpenShop();
        // Sounds played during the launch and on the way into the shop are dropped, so the one
        // "buy" counted below belongs to this tap.
        world->Audio().ClearEntries();
        Tap(c.button);
        // The balance is read twice, from the player data and from the store, because a purchase
        // must reach the store at once: after a shield both hold 970.
        EXPECT_EQ(Data().GetTotalCoin(), 1000 - c.price);
        EXPECT_EQ(world->Store().GetInt("coin"), 1000 - c.price);
        EXPECT_EQ(TextOf(c.label), c.after);
        EXPECT_TRUE(Reported(c.report, c.param, c.value));
        EXPECT_EQ(world->Audio().CountPlays("buy"), 1);
        TearDownWorld();
    }
}

TEST_F(ShopPanelTest, BuyingWithExactlyThePriceLeavesNothingOffered) {
    LaunchWith(30);
    OpenShop();
    Tap("ShopPanel/shieldItemPurchaseButton");
    EXPECT_EQ(Data().GetTotalCoin(), 0);
    EXPECT_EQ(Data().GetShieldItem(), 1);
    // The empty balance is below the cheapest price, 30, so the shield purchase has to switch off
    // its own button as well as the wing's.
    EXPECT_EQ(Offered(), (std::vector<bool>{false, false, false, false}));
    // A second tap is not offered any more: no debt.
    Tap("ShopPanel/shieldItemPurchaseButton");
    EXPECT_EQ(Data().GetTotalCoin(), 0);
    EXPECT_EQ(Data().GetShieldItem(), 1);
}

TEST_F(ShopPanelTest, OnePurchaseReevaluatesEveryButton) {
    LaunchWith(330);
    OpenShop();
    EXPECT_EQ(Offered(), (std::vector<bool>{true, true, true, true}));
    // The speed level takes 300 of the 330 coins. The 30 left reach the shield at 30, but not the
    // wing at 50, the score level at 250 or the second speed level at 600.
    Tap("ShopPanel/speedNextLevelButton");
    EXPECT_EQ(Data().GetTotalCoin(), 30);
    EXPECT_EQ(TextOf("ShopPanel/speedNextLevelText"), "Lv2: -2%");
    EXPECT_EQ(TextOf("ShopPanel/speedNextLevelCoinText"), "600");
    EXPECT_EQ(Offered(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(ShopPanelTest, ShieldAndWingCountsHaveNoLimit) {
    Launch([](IPreferenceStore& s) {
        s.SetInt("coin", 100000);
        s.SetInt("shield_item", 998);
    });
    OpenShop();
    // Three taps take the count from 998 to 1001, past the point where a three-digit limit would
    // stop it. They cost 90 coins, so the balance cannot be what ends the buying.
    for (int i = 0; i < 3; ++i) Tap("ShopPanel/shieldItemPurchaseButton");
    EXPECT_EQ(TextOf("ShopPanel/shieldItemText"), "x 1001");
}

TEST_F(ShopPanelTest, SlidesLockTheButtonsAndIgnoreTheBackKey) {
    LaunchWith(1000);
    // OpenShop would wait for the slide to end; a bare tap leaves the panel still moving for the
    // checks that follow.
    Tap("HomePanel/shopButton");
    // Sliding in: the back key and the buttons do nothing.
    Back();
    EXPECT_TRUE(Shown("ShopPanel/mainPanel"));
    Tap("ShopPanel/shieldItemPurchaseButton");
    EXPECT_EQ(Data().GetShieldItem(), 0);
    Seconds(0.5f);

    // Close: the shop raises GameHome at once but finishes its slide before it hides.
    int homes = 0;
    // Subscribe takes the handler as a template argument and the receiver by address, so the
    // counter needs a named type with a member function and has to stay in place while subscribed.
    struct Count {
        int* n;
        void OnGameHome() { ++*n; }
    } counter{&homes};
    Hub().OnGameHome.Subscribe<&Count::OnGameHome>(&counter);
    Tap("ShopPanel/closeButton");
    EXPECT_EQ(homes, 1);
    EXPECT_TRUE(Shown("ShopPanel/mainPanel"));
    Tap("ShopPanel/closeButton");  // locked while it slides out
    Back();
    EXPECT_EQ(homes, 1);
    Seconds(0.5f);
    EXPECT_FALSE(Shown("ShopPanel/mainPanel"));
    // The counter is a local that dies with the test body, while the world lives on until the
    // fixture is destroyed. Without this the hub would keep a pointer to a dead object.
    Hub().OnGameHome.Unsubscribe<&Count::OnGameHome>(&counter);

    // Open again and leave with the back key.
    Seconds(0.5f);
    OpenShop();
    Back();
    Seconds(0.5f);
    EXPECT_FALSE(Shown("ShopPanel/mainPanel"));
}

TEST_F(ShopPanelTest, TextsComeFromTheStringTable) {
    LaunchWith(0);
    OpenShop();
    // The fixed texts are compared with a lookup of the same key, so a new wording in the string
    // table does not break the test. The counts and levels below are literal, and level 0 reads 0
    // without a sign.
    EXPECT_EQ(TextOf("ShopPanel/titleText"), Text(TextKeys::UPGRADE));
    EXPECT_EQ(TextOf("ShopPanel/shieldText"), Text(TextKeys::SHIELD));
    EXPECT_EQ(TextOf("ShopPanel/wingText"), Text(TextKeys::WING));
    EXPECT_EQ(TextOf("ShopPanel/speedText"), Text(TextKeys::SPEED));
    EXPECT_EQ(TextOf("ShopPanel/scoreText"), Text(TextKeys::SCORE));
    EXPECT_EQ(TextOf("ShopPanel/shieldItemText"), "x 0");
    EXPECT_EQ(TextOf("ShopPanel/speedLevelText"), "Lv0: 0%");
    EXPECT_EQ(TextOf("ShopPanel/scoreLevelText"), "Lv0: 0");
}

}  // namespace
}  // namespace zentrak
