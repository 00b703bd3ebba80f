// The coin shop in a running game: the one-time gift across launches, coins for a video once a
// day with every outcome of the video, and the countdown to the next video reward.

#include <string>

#include "ShopWorld.h"
#include "core/GameController.h"
#include "text/TextKeys.h"

namespace zentrak {
namespace {

// Adds shortcuts for the coin shop to the shared shop world. The waits in them cover the panel
// animations, and checks made right after a tap without a wait rely on the effect being immediate.
class Shop2PanelTest : public test::ShopWorld {
protected:
    void OpenShop() {
        Tap("HomePanel/shop2Button");
        Seconds(0.5f);
        ASSERT_TRUE(Shown("Shop2Panel/mainPanel"));
    }
    void CloseShop() {
        Tap("Shop2Panel/closeButton");
        Seconds(1.0f);  // slide out and home back in
    }
    std::string Caption() { return TextOf("Shop2Panel/videoText"); }
    // Refers to the simulator of the current world, so it must be fetched again after a launch.
    RewardedVideoSimulator& Ads() { return world->Shop().Ads(); }
    // The game's clock, which advances with the frames that a test runs, and not the time of the
    // machine.
    DateTime Now() { return world->Clock()->Now(); }
};

TEST_F(Shop2PanelTest, FreeCoinsAreGivenOnceAcrossLaunches) {
    // Must come before the first launch, so that what the game saves is still there for the
    // relaunch.
    UseDataFolder();
    Launch();
    OpenShop();
    EXPECT_EQ(TextOf("Shop2Panel/freeText"), Text(TextKeys::FREE));
    ASSERT_TRUE(Interactable("Shop2Panel/freeButton"));
    Tap("Shop2Panel/freeButton");
    EXPECT_EQ(Data().GetTotalCoin(), GameData::COIN_FREE);
    EXPECT_FALSE(Interactable("Shop2Panel/freeButton"));
    Tap("Shop2Panel/freeButton");
    EXPECT_EQ(Data().GetTotalCoin(), GameData::COIN_FREE) << "a second tap pays nothing";
    // Reopening sets the button up afresh, which must not offer the gift again.
    CloseShop();
    OpenShop();
    EXPECT_FALSE(Interactable("Shop2Panel/freeButton"));

    Relaunch();
    EXPECT_EQ(Data().GetTotalCoin(), GameData::COIN_FREE);
    OpenShop();
    EXPECT_FALSE(Interactable("Shop2Panel/freeButton")) << "taken in an earlier launch";
    Tap("Shop2Panel/freeButton");
    EXPECT_EQ(Data().GetTotalCoin(), GameData::COIN_FREE);
}

TEST_F(Shop2PanelTest, FreeCoinsAddToTheTotalAndAreReported) {
    Launch([](IPreferenceStore& s) { s.SetInt("coin", 100); });
    OpenShop();
    // Drops the sounds of opening the shop, so the count below belongs to the tap alone.
    world->Audio().ClearEntries();
    Tap("Shop2Panel/freeButton");
    // The 100 coins from the store plus a gift of 69.
    EXPECT_EQ(Data().GetTotalCoin(), 169);
    EXPECT_EQ(world->Store().GetInt("free_coin"), 1);
    EXPECT_TRUE(Reported("freeCoin", "type", std::string("free")));
    EXPECT_EQ(world->Audio().CountPlays("reward"), 1);
}

TEST_F(Shop2PanelTest, FinishedVideoPaysOnceAndStartsTheDailyCountdown) {
    Launch();
    OpenShop();
    EXPECT_EQ(Caption(), Text(TextKeys::WATCH_VIDEO));
    ASSERT_TRUE(Interactable("Shop2Panel/videoButton"));
    Tap("Shop2Panel/videoButton");
    ASSERT_TRUE(Ads().IsShowing());
    EXPECT_FALSE(Interactable("Shop2Panel/videoButton"));
    // No frame runs between this line and the end of the video, so the stored time can be compared
    // exactly: this moment plus one day.
    const DateTime finishedAt = Now();
    Ads().Finish();
    EXPECT_EQ(Data().GetTotalCoin(), GameData::COIN_VIDEO);
    EXPECT_EQ(world->Store().GetString("free_video_coin_time"), finishedAt.AddDays(1).ToText());
    EXPECT_TRUE(Reported("freeCoin", "type", std::string("video")));
    // The caption changes from the frame after the reward, not within the callback.
    Frames(1);
    EXPECT_EQ(Caption(), "24:00:00");
    EXPECT_FALSE(Interactable("Shop2Panel/videoButton"));
    // Falls halfway between two redraws, so a frame more or less does not matter: the text went
    // from 24:00:00 to 23:59:59 after one second and to 23:59:58 after two.
    Seconds(2.5f);  // redrawn once a second
    EXPECT_EQ(Caption(), "23:59:58");
}

// Whatever else ends the video grants nothing, and the button stays off until the shop opens again.
TEST_F(Shop2PanelTest, SkippedOrFailedVideoGrantsNothing) {
    enum class End { CloseButton, BackKey, Fails };
    for (End end : {End::CloseButton, End::BackKey, End::Fails}) {
        SCOPED_TRACE(static_cast<int>(end));
        // Set before the launch, because the new world takes its video mode from this member.
        ads = end == End::Fails ? RewardedVideoMode::Fail : RewardedVideoMode::Ready;
        Launch();
        OpenShop();
        Tap("Shop2Panel/videoButton");
        if (end == End::CloseButton) Tap("RewardedVideoOverlay/closeButton");
        if (end == End::BackKey) Back();
        // A failing video needs frames to report its outcome; the other two have already ended.
        Seconds(1.0f);
        EXPECT_FALSE(Ads().IsShowing());
        // Exactly one delivery, so closing a video does not also report a second outcome later.
        EXPECT_EQ(Ads().Delivered(), 1);
        EXPECT_EQ(Data().GetTotalCoin(), 0);
        // Only a reward may store the next time; otherwise a skipped video would cost the player a
        // day.
        EXPECT_FALSE(world->Store().HasKey("free_video_coin_time"));
        EXPECT_FALSE(Interactable("Shop2Panel/videoButton"));
        EXPECT_TRUE(Shown("Shop2Panel/mainPanel")) << "the back key went to the video, not the shop";
        CloseShop();
        OpenShop();
        EXPECT_TRUE(Interactable("Shop2Panel/videoButton"))
            << "offered again: a failing video still reads ready";
        // The next way of ending must start with no coins and a delivery count of zero.
        TearDownWorld();
    }
}

TEST_F(Shop2PanelTest, NoVideoReadyLeavesTheButtonOffWithoutCountdown) {
    ads = RewardedVideoMode::Unavailable;
    // A waiting time is stored on purpose: with no video ready it must not lead to a countdown.
    Launch([](IPreferenceStore& s) { s.SetString("free_video_coin_time", "2026-01-15 18:00:00"); });
    OpenShop();
    Seconds(2.0f);
    EXPECT_FALSE(Interactable("Shop2Panel/videoButton"));
    EXPECT_EQ(Caption(), Text(TextKeys::WATCH_VIDEO));
}

// Total hours, not wrapped at 24; a wait stored further away than a day (the clock was set back)
// counts down from a day.
TEST_F(Shop2PanelTest, CountdownShowsTotalHoursFromTheFrameAfterOpening) {
    Launch();
    // This is 30:05:07 away, or 108307 seconds, more than the 86400 of a day, so the display
    // starts from 24:00:00.
    world->Store().SetString("free_video_coin_time", Now().AddSeconds(30 * 3600 + 5 * 60 + 7).ToText());
    // Raises the event directly instead of tapping, as a tap would run frames and the caption of
    // the opening moment would be lost.
    Hub().GameShop2();
    EXPECT_EQ(Caption(), Text(TextKeys::WATCH_VIDEO));
    Frames(1);
    EXPECT_EQ(Caption(), "24:00:00");
    EXPECT_FALSE(Interactable("Shop2Panel/videoButton"));
}

TEST_F(Shop2PanelTest, CountdownReachingZeroOffersTheVideoAgain) {
    Launch();
    world->Store().SetString("free_video_coin_time", Now().AddSeconds(3).ToText());
    OpenShop();
    EXPECT_FALSE(Interactable("Shop2Panel/videoButton"));
    // Longer than what is left of the 3 seconds after the opening wait, so the countdown surely
    // ends in here.
    Seconds(4.0f);
    EXPECT_TRUE(Interactable("Shop2Panel/videoButton"));
    EXPECT_EQ(Caption(), "00:00:00") << "the caption keeps its last countdown text";
    Seconds(2.0f);
    EXPECT_EQ(Caption(), "00:00:00");
    // Opening again shows the caption text.
    CloseShop();
    OpenShop();
    EXPECT_EQ(Caption(), Text(TextKeys::WATCH_VIDEO));
}

TEST_F(Shop2PanelTest, FinishedVideoWithNoOtherReadyKeepsTheCaption) {
    Launch();
    OpenShop();
    Tap("Shop2Panel/videoButton");
    // Does not disturb the running video, which still pays when it finishes. It only makes the
    // readiness check afterwards fail, and without a ready video no countdown starts.
    Ads().SetMode(RewardedVideoMode::Unavailable);
    Ads().Finish();
    Seconds(2.0f);
    EXPECT_EQ(Data().GetTotalCoin(), GameData::COIN_VIDEO);
    EXPECT_EQ(Caption(), Text(TextKeys::WATCH_VIDEO));
}

TEST_F(Shop2PanelTest, GameHomeStopsTheCountdown) {
    Launch();
    world->Store().SetString("free_video_coin_time", Now().AddHours(5).ToText());
    OpenShop();
    Frames(1);
    // Kept for the last check, which shows that a countdown really ran during this first opening.
    const std::string shown = Caption();
    CloseShop();
    Hub().GameShop2();  // the caption is redrawn as text and counts again
    Hub().GameHome();   // ...until home is raised elsewhere
    // Long enough for two redraws, so a countdown that was still running would have replaced the
    // caption.
    Seconds(2.0f);
    EXPECT_EQ(Caption(), Text(TextKeys::WATCH_VIDEO));
    EXPECT_NE(shown, Caption());
}

}  // namespace
}  // namespace zentrak
