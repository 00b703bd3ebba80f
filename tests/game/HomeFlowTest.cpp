// The roads from start-up to Ready and back: the first offer, the home screen's buttons, the exit
// dialog.

#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "app/world/ShopScene.h"
#include "core/GameData.h"
#include "platform/base/PointerInput.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace zentrak {
namespace {

using Events = std::vector<std::string>;

bool UnderHome(const SceneObject* o) {
    for (; o; o = o->Parent())
        if (o->Name() == "HomePanel") return true;
    return false;
}

class HomeFlowTest : public test::GameFlowFixture {
protected:
    // The home screen's controls a tap would act on now.
    std::vector<std::string> UsableHomeControls() {
        std::vector<std::string> usable;
        for (const char* name : {"musicToggle", "soundToggle", "shopButton", "shop2Button",
                                 "leaderboardButton", "bonusButton", "helpButton"})
            if (Clickable(std::string("HomePanel/") + name)) usable.push_back(name);
        return usable;
    }
};

// When a run starts the home screen slides away without passing any of its texts or controls
// over the ball, whose place the finger is holding (the best score once slid down through it).
TEST_F(HomeFlowTest, HomeSlidesAwayClearOfTheBall) {
    Start();
    ASSERT_TRUE(RunUntil("OnGameReady", 1.0f));
    const Vec2 ball = BallOnCanvas();
    const float reach = 0.75f * static_cast<float>(kCanvasHeight) / 12;  // the shell at its largest
    TouchBall();
    for (int frame = 0; frame < 40; ++frame) {
        for (const UiDrawItem& item : World().Ui().DrawList()) {
            const RectTransform* rt = item.graphic->Rect();
            if (!item.Visible() || !rt || !UnderHome(&item.graphic->Object())) continue;
            const UiRect r = rt->WorldRect();
            const Vec2 nearest = glm::clamp(ball, Vec2(r.x, r.y), Vec2(r.x + r.w, r.y + r.h));
            EXPECT_GT(glm::distance(nearest, ball), reach)
                << item.graphic->Object().Name() << " over the ball " << frame << " frames into the run";
        }
        Frame();
    }
}

TEST_F(HomeFlowTest, StartUpGoesHomeOnceThenReadyWhenTheSlideEnds) {
    Start();
    Frame();
    EXPECT_EQ(Journal(), Events{"OnGameHome"});
    // While the home screen slides in its controls are locked and the ball does not start.
    EXPECT_EQ(UsableHomeControls(), std::vector<std::string>{});
    TouchBall();
    LiftFinger();
    Tap("HomePanel/helpButton");
    EXPECT_EQ(Journal(), Events{"OnGameHome"});

    ASSERT_TRUE(RunUntil("OnGameReady", 1.0f));
    Seconds(2.0f);
    EXPECT_EQ(Journal(), (Events{"OnGameHome", "OnGameReady"}));
    EXPECT_TRUE(Clickable("HomePanel/shopButton"));
    EXPECT_TRUE(Shown("HomePanel"));
    EXPECT_TRUE(Shown("CoinPanel"));
    EXPECT_FALSE(Shown("GamePanel"));
    EXPECT_FALSE(Shown("BonusPanel"));
    EXPECT_EQ(Label("HomePanel/bestscoreText"), "Best Score: 0");
    EXPECT_EQ(Label("CoinPanel/coinText"), " x 0");
}

TEST_F(HomeFlowTest, AReturnHomeBeforeThePlaceholderEndsGoesToReady) {
    ReachReady();
    // Five seconds leave the twelve-second placeholder running, so the trip home ends in
    // OnGameReady. After thirteen, as in ReachFirstOffer, the same trip ends in OnGameBonus.
    AdvanceClock(5);
    ClearJournal();
    Tap("HomePanel/shopButton");
    Seconds(0.5f);
    Tap("ShopPanel/closeButton");
    Seconds(0.5f);
    EXPECT_EQ(Journal(), (Events{"OnGameShop", "OnGameHome", "OnGameReady"}));
}

TEST_F(HomeFlowTest, FirstRealOfferOpensTheBonusScreenAndGrantsTheFreeCoins) {
    ReachReady();
    ClearJournal();
    ReachFirstOffer();
    const BonusData& offer = Data().GetBonusData();
    ASSERT_EQ(offer.type, GameData::BONUS_FREE);
    const std::string coins = std::to_string(offer.coin);
    EXPECT_EQ(Journal(), (Events{"OnGameShop", "OnGameHome", "OnGameBonus", "OnBonusCoin:" + coins,
                                 "OnTotalCoinSet:" + coins}));
    EXPECT_TRUE(Shown("BonusPanel"));
    EXPECT_EQ(Label("BonusPanel/titleText"), "Daily Bonus");
    EXPECT_EQ(Label("BonusPanel/coinText"), "+ " + coins);
    EXPECT_EQ(Label("BonusPanel/requirementText"), "Free");
    EXPECT_TRUE(Shown("BonusCoinPanel"));
    EXPECT_EQ(Label("BonusCoinPanel/coinText"), "+ " + coins);
    EXPECT_TRUE(Logged("Bonus claim: " + coins));
    // The home screen stays locked under the bonus screen; the ball waits.
    EXPECT_EQ(UsableHomeControls(), std::vector<std::string>{});
    Seconds(1.7f);
    EXPECT_FALSE(Shown("BonusCoinPanel")) << "the toast is gone 1.6 s after the grant";

    ClearJournal();
    Tap("BonusPanel/closeButton");
    EXPECT_EQ(Journal(), (Events{"OnTotalCoinSet:" + coins, "OnGameResume"}));
    EXPECT_FALSE(Shown("BonusPanel"));
    EXPECT_TRUE(Clickable("HomePanel/shopButton"));
    EXPECT_EQ(Data().GetTotalCoin(), offer.coin);
    Seconds(0.6f);
    EXPECT_EQ(Label("CoinPanel/coinText"), " x " + coins);

    // Ready again: the ball starts a run.
    ClearJournal();
    TouchBall();
    EXPECT_EQ(Journal(), (Events{"OnGameStart", "OnPlayerTouchStart"}));
}

TEST_F(HomeFlowTest, BackKeyClosesTheBonusScreenLikeItsCloseButton) {
    ReachReady();
    ReachFirstOffer();
    Seconds(0.7f);
    const std::string coins = std::to_string(Data().GetBonusData().coin);
    ClearJournal();
    Back();
    EXPECT_EQ(Journal(), (Events{"OnTotalCoinSet:" + coins, "OnGameResume"}));
    EXPECT_FALSE(Shown("BonusPanel"));
    // The back key now reaches the home screen again.
    ClearJournal();
    Back();
    EXPECT_EQ(Journal(), Events{"OnGameExit"});
}

// The offer stays in place after it was claimed, with its amount hidden, until its time is up.
// Reopening the screen must therefore raise OnGameBonus alone, without a second grant.
TEST_F(HomeFlowTest, ReopenedBonusScreenShowsTheClaimedOfferAndTheWaitForTheNext) {
    ReachReady();
    ReachFirstOffer();
    Seconds(0.7f);
    Tap("BonusPanel/closeButton");
    ClearJournal();
    Tap("HomePanel/bonusButton");
    Seconds(0.7f);
    EXPECT_EQ(Journal(), Events{"OnGameBonus"}) << "a claimed offer grants nothing";
    EXPECT_EQ(Label("BonusPanel/coinText"), " ???");
    EXPECT_EQ(Label("BonusPanel/countdownText"), "");
    // The free offer lasts five minutes from its creation.
    EXPECT_EQ(Label("BonusPanel/countdown2Text").substr(0, 6), "00:04:");
}

TEST_F(HomeFlowTest, BonusButtonAfterThePlaceholderEndedGrantsTheFirstOfferOnTheSpot) {
    ReachReady();
    AdvanceClock(13);
    ClearJournal();
    Tap("HomePanel/bonusButton");
    const BonusData& offer = Data().GetBonusData();
    ASSERT_EQ(offer.type, GameData::BONUS_FREE);
    const std::string coins = std::to_string(offer.coin);
    EXPECT_EQ(Journal(), (Events{"OnGameBonus", "OnBonusCoin:" + coins, "OnTotalCoinSet:" + coins}));
    EXPECT_EQ(Label("BonusPanel/coinText"), "+ " + coins);
}

TEST_F(HomeFlowTest, OpenBonusScreenMeetsTheNextOfferWhenItsCountdownRunsOut) {
    ReachReady();
    ClearJournal();
    Tap("HomePanel/bonusButton");
    Seconds(1.0f);
    EXPECT_EQ(Label("BonusPanel/coinText"), " ???");
    EXPECT_EQ(Label("BonusPanel/countdown2Text").substr(0, 6), "00:00:");
    EXPECT_EQ(Journal(), Events{"OnGameBonus"});
    // The placeholder ends 12 s after the first home screen: the free offer comes and is granted.
    Seconds(12.0f);
    const BonusData& offer = Data().GetBonusData();
    ASSERT_EQ(offer.type, GameData::BONUS_FREE);
    const std::string coins = std::to_string(offer.coin);
    EXPECT_EQ(Journal(), (Events{"OnGameBonus", "OnBonusCoin:" + coins, "OnTotalCoinSet:" + coins}));
    EXPECT_TRUE(Shown("BonusPanel")) << "redrawn, not closed";
    EXPECT_EQ(Label("BonusPanel/coinText"), "+ " + coins);
    EXPECT_EQ(Label("BonusPanel/requirementText"), "Free");
    ClearJournal();
    Tap("BonusPanel/closeButton");
    EXPECT_EQ(Journal(), (Events{"OnTotalCoinSet:" + coins, "OnGameResume"}));
}

// One yes button serves both questions. The first press only changes the texts and opens no page;
// the second opens the page and removes the prompt, which then stays away when the screen is
// reopened.
TEST_F(HomeFlowTest, RatePromptFromTheThirdLaunchAsksTwiceThenNeverAgain) {
    ReachReady({.playTime = 2});  // this launch is the third
    Tap("HomePanel/bonusButton");
    Seconds(0.7f);
    ASSERT_TRUE(Shown("BonusPanel/ratePanel"));
    EXPECT_EQ(Label("BonusPanel/rateText"), "Do you like Zentrak?");
    Tap("BonusPanel/yesButton");
    EXPECT_EQ(Label("BonusPanel/rateText"), "Great! Would you rate it?");
    EXPECT_EQ(Label("BonusPanel/yesText"), "Sure!");
    EXPECT_TRUE(World().App().openedUrls.empty());
    Tap("BonusPanel/yesButton");
    EXPECT_EQ(World().App().openedUrls.size(), 1u) << "the store page";
    EXPECT_FALSE(Shown("BonusPanel/ratePanel"));
    Tap("BonusPanel/closeButton");
    Tap("HomePanel/bonusButton");
    Seconds(0.7f);
    EXPECT_FALSE(Shown("BonusPanel/ratePanel")) << "answered for good";
}

// The other side of the limit: one stored launch makes this the second.
TEST_F(HomeFlowTest, RatePromptIsNotShownBeforeTheThirdLaunch) {
    ReachReady({.playTime = 1});
    Tap("HomePanel/bonusButton");
    Seconds(0.7f);
    EXPECT_FALSE(Shown("BonusPanel/ratePanel"));
}

// The button is looked up under HomePanel and the close control under the row's own panel. The
// event is the one raised by the tap itself, before the screen has finished opening.
struct ReadyButton {
    const char* button;
    const char* event;
    const char* panel;
    const char* close;  // how it is left
    Events back;        // events on leaving, up to Ready again
};

class ReadyButtonTest : public HomeFlowTest, public ::testing::WithParamInterface<ReadyButton> {};

TEST_P(ReadyButtonTest, OpensItsScreenOverAWaitingBallAndComesBackToReady) {
    const ReadyButton& c = GetParam();
    ReachReady();
    ClearJournal();
    Tap(std::string("HomePanel/") + c.button);
    EXPECT_EQ(Journal(), Events{c.event});
    // Longer than the slowest opening, the bonus screen's 0.6 s; the shops take 0.4 s.
    Seconds(0.7f);
    EXPECT_TRUE(Shown(c.panel));
    // A touch on the ball while the screen is open starts nothing (where the screen leaves the
    // ball uncovered: the coin shop's video button lies over it).
    if (!World().Ui().HitTest(BallOnCanvas())) {
        TouchBall();
        LiftFinger();
        EXPECT_EQ(Journal(), Events{c.event});
    }

    ClearJournal();
    // The bonus screen is gone after this tap, and Tap fails on a hidden control, hence the check
    // before the second one. The shops stay shown while they slide out; had the second tap acted,
    // its events would appear in the journal.
    Tap(std::string(c.panel) + "/" + c.close);
    // A second tap while it slides away does nothing.
    if (Shown(c.panel)) Tap(std::string(c.panel) + "/" + c.close);
    // Lets the 0.4 s slides end, since the shops raise OnGameReady only then.
    Seconds(0.6f);
    EXPECT_EQ(Journal(), c.back);
    EXPECT_FALSE(Shown(c.panel));
    EXPECT_TRUE(Shown("HomePanel"));
    ClearJournal();
    // Proves that the ball really is released again, beyond the events saying so.
    TouchBall();
    EXPECT_EQ(Journal(), (Events{"OnGameStart", "OnPlayerTouchStart"}));
}

// GoogleTest finds this by argument lookup and uses it in failure messages, where it would
// otherwise dump the struct's bytes.
void PrintTo(const ReadyButton& c, std::ostream* os) {
    *os << c.button;
}

// The last argument names each case after its button, as in "shopButton"; such names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Home, ReadyButtonTest,
    ::testing::Values(
        // The placeholder offer is claimed: the bonus screen grants nothing; closing re-stores the total.
        ReadyButton{
            "bonusButton", "OnGameBonus", "BonusPanel", "closeButton", {"OnTotalCoinSet:0", "OnGameResume"}},
        ReadyButton{"shopButton", "OnGameShop", "ShopPanel", "closeButton", {"OnGameHome", "OnGameReady"}},
        ReadyButton{
            "shop2Button", "OnGameShop2", "Shop2Panel", "closeButton", {"OnGameHome", "OnGameReady"}}),
    [](const auto& info) { return std::string(info.param.button); });

TEST_F(HomeFlowTest, ExitDialogNoReturnsToAUsableHomeScreen) {
    ReachReady();
    ClearJournal();
    Back();
    EXPECT_EQ(Journal(), Events{"OnGameExit"});
    EXPECT_TRUE(Shown("ExitPanel"));
    EXPECT_EQ(Label("ExitPanel/text"), "Quit the game?");
    EXPECT_EQ(UsableHomeControls(), std::vector<std::string>{});
    // Neither the dialog nor the home screen hears the back key; the ball does not start.
    Back();
    Seconds(0.5f);
    TouchBall();
    LiftFinger();
    EXPECT_EQ(Journal(), Events{"OnGameExit"});

    ClearJournal();
    Tap("ExitPanel/noButton");
    EXPECT_EQ(Journal(), Events{"OnGameResume"});
    EXPECT_FALSE(Shown("ExitPanel"));
    EXPECT_TRUE(Clickable("HomePanel/shopButton")) << "no slide: usable at once";
    EXPECT_FALSE(World().App().quitRequested);
    ClearJournal();
    Back();
    EXPECT_EQ(Journal(), Events{"OnGameExit"}) << "the back key works again";
    Tap("ExitPanel/noButton");
    ClearJournal();
    TouchBall();
    EXPECT_EQ(Journal(), (Events{"OnGameStart", "OnPlayerTouchStart"}));
}

TEST_F(HomeFlowTest, ExitDialogYesQuitsWithoutAnEvent) {
    ReachReady();
    Back();
    // Cleared after the back key, so its OnGameExit does not hide whether the yes button raises
    // something.
    ClearJournal();
    Tap("ExitPanel/yesButton");
    // The request is only noted in a flag, so the test carries on and can look at the journal.
    EXPECT_TRUE(World().App().quitRequested);
    EXPECT_EQ(Journal(), Events{});
}

// This page differs from the shops in two ways: its close button works during the slide in, and
// the back key does nothing. Closing raises OnGameHome at once, but OnGameReady has to wait for
// the slide.
TEST_F(HomeFlowTest, HelpPageSlidesOverTheFieldAndItsCloseGoesHome) {
    ReachReady();
    ClearJournal();
    Tap("HomePanel/helpButton");
    EXPECT_EQ(Journal(), Events{"OnGameHelp"});
    EXPECT_TRUE(Shown("HelpPanel"));
    // The page has not yet reached the ball: a touch on it starts no run under the page.
    TouchBall();
    LiftFinger();
    EXPECT_EQ(Journal(), Events{"OnGameHelp"});
    EXPECT_EQ(Label("HelpPanel/help1Text"),
              "Hold the ball and the view climbs. Drag to keep the ball on the line.");
    // Usable while it still slides in.
    EXPECT_TRUE(Clickable("HelpPanel/closeButton"));
    ClearJournal();
    Back();
    EXPECT_EQ(Journal(), Events{}) << "no back key on the help page";
    Tap("HelpPanel/closeButton");
    EXPECT_EQ(Journal(), Events{"OnGameHome"});
    EXPECT_TRUE(Shown("HelpPanel")) << "it slides away";
    Seconds(0.5f);
    // The journal was not cleared after the tap, so OnGameHome is still its first entry.
    EXPECT_EQ(Journal(), (Events{"OnGameHome", "OnGameReady"}));
    EXPECT_FALSE(Shown("HelpPanel"));
    EXPECT_TRUE(Shown("HomePanel"));
}

TEST_F(HomeFlowTest, SoundAndMusicTogglesReportTheirStateAndItIsKept) {
    ReachReady();
    ClearJournal();
    Tap("HomePanel/soundToggle");
    Tap("HomePanel/musicToggle");
    Tap("HomePanel/musicToggle");
    EXPECT_EQ(Journal(), (Events{"OnSoundChange:false", "OnMusicChange:false", "OnMusicChange:true"}));
    EXPECT_FALSE(Data().GetSoundOn());
    EXPECT_TRUE(Data().GetMusicOn());
    EXPECT_EQ(World().Store().GetInt("sound_on", 1), 0);
}

TEST_F(HomeFlowTest, LeaderboardScreenTakesTheBackKeyForItself) {
    ReachReady();
    ClearJournal();
    Tap("HomePanel/leaderboardButton");
    Seconds(1.0f);  // signing in
    ASSERT_TRUE(World().Shop().Leaderboard().IsShowing());
    Back();
    EXPECT_FALSE(World().Shop().Leaderboard().IsShowing());
    EXPECT_EQ(Journal(), Events{}) << "one press closes the board and does nothing else";
    // With the board closed, the same key reaches the home screen and opens the exit dialog.
    Back();
    EXPECT_EQ(Journal(), Events{"OnGameExit"});
}

// A run started while the board signs in is played in the open: the board does not open over it,
// but it has the best score as soon as the sign-in is done.
TEST_F(HomeFlowTest, ABoardSignedInDuringARunGetsTheBestScoreAndStaysClosed) {
    ReachReady({.stored = {{"best_score", 42}}});
    Tap("HomePanel/leaderboardButton");
    TouchBall();
    Seconds(1.0f);  // signed in meanwhile
    EXPECT_TRUE(World().Shop().Leaderboard().IsConnected());
    EXPECT_FALSE(World().Shop().Leaderboard().IsShowing());
    const auto& entries = World().Shop().Leaderboard().Entries(GameData::LEADBOARD_ID);
    ASSERT_EQ(entries.size(), 1u) << "the best score was not submitted when the sign-in finished";
    EXPECT_EQ(entries[0].score, 42);
    EXPECT_TRUE(Saw("OnGameStart"));
    LoseBall();
    EXPECT_TRUE(Saw("OnGameResult"));
    EXPECT_FALSE(World().Shop().Leaderboard().IsShowing());
}

}  // namespace
}  // namespace zentrak
