// The roads of a run: the first touch, a loss, the continue offers (coins, video), the result
// screen and the ways back home.

#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "app/ShopScene.h"
#include "core/GameData.h"
#include "screens/GamePanel.h"

namespace zentrak {
namespace {

using Events = std::vector<std::string>;

// What the game over raises, in the order the listeners run.
const Events kGameOver = {"OnGameOver",     "OnShieldItemSet",    "OnWingItemSet",       "OnBestScore",
                          "OnCurCoinSet",   "OnGameContinueCoin", "OnGameContinueVideo", "OnGameResult",
                          "OnTotalCoinSet", "OnGameContinue"};

class RunFlowTest : public test::GameFlowFixture {
protected:
    GamePanel& Hud() { return *World().GetScene().FindByName("GamePanel")->GetComponent<GamePanel>(); }
    int Score() { return Hud().score; }
    int RunCoins() { return Hud().coin; }
    int Total() { return GameData::Instance().GetTotalCoin(); }
    std::string N(int v) { return std::to_string(v); }
    RewardedVideoSimulator& Ads() { return World().Shop().Ads(); }

    // A run long enough for a continue offer, lost; the offer's events are in the journal.
    void LongRunLost() {
        AutopilotRun(8.5f);
        ASSERT_GT(Score(), GameData::Instance().GetContinueScore()) << "the run was lost early";
    }
};

TEST_F(RunFlowTest, TouchOnTheBallStartsTheRunThenLiftAndTouchGoOn) {
    ReachReady();
    ClearJournal();
    TouchBall();
    EXPECT_EQ(Journal(), (Events{"OnGameStart", "OnPlayerTouchStart"}));
    Seconds(0.5f);
    EXPECT_FALSE(Shown("HomePanel")) << "slid out";
    EXPECT_FALSE(Shown("CoinPanel"));
    EXPECT_TRUE(Shown("GamePanel"));
    EXPECT_EQ(Label("GamePanel/scoreText"), N(Score()));
    EXPECT_GT(Score(), 0) << "the held ball scores";

    ClearJournal();
    LiftFinger();
    EXPECT_EQ(Journal(), Events{"OnPlayerTouchUp"});
    const int held = Score();
    Seconds(0.5f);
    EXPECT_EQ(Score(), held) << "a released ball does not score";
    ClearJournal();
    TouchBall();
    EXPECT_EQ(Journal(), Events{"OnPlayerTouchStart"}) << "the run goes on, it does not start again";
    LiftFinger();
}

TEST_F(RunFlowTest, ATouchBesideTheBallStartsNothing) {
    ReachReady();
    ClearJournal();
    World().Input().Push(kFinger, PointerPhase::Down, BallOnCanvas() + Vec2(200, 0));
    Frame();
    World().Input().Push(kFinger, PointerPhase::Up, BallOnCanvas() + Vec2(200, 0));
    Frame();
    EXPECT_EQ(Journal(), Events{});
}

TEST_F(RunFlowTest, AShortRunLostGoesToTheResultWhichBooksAndCountsUp) {
    ReachReady({.coins = 7});
    TouchBall();
    Seconds(0.5f);
    ClearJournal();
    LoseBall();
    const std::string score = N(Score());
    ASSERT_LE(Score(), 30);
    EXPECT_EQ(Journal(kGameOver), (Events{"OnGameOver", "OnShieldItemSet:0", "OnWingItemSet:0",
                                          "OnBestScore:" + score, "OnCurCoinSet:0", "OnGameResult"}));
    EXPECT_FALSE(Shown("ContinuePanel"));
    Seconds(0.25f);
    EXPECT_EQ(Journal(kGameOver).back(), "OnTotalCoinSet:7") << "the run's coins (none) join the total";
    Seconds(1.5f);
    EXPECT_TRUE(Shown("ResultPanel"));
    EXPECT_EQ(Label("ResultPanel/scoreText"), "Score: " + score);
    EXPECT_EQ(Label("ResultPanel/bestscoreText"), "Best Score: " + score);
    EXPECT_EQ(Label("ResultPanel/coinText"), " + 0");
    EXPECT_EQ(Label("ResultPanel/retryButtonText"), "Retry");
    EXPECT_EQ(Total(), 7);
}

TEST_F(RunFlowTest, AWingCarriesTheBallBackOnceAndWhatIsLeftIsWrittenBack) {
    ReachReady();
    World().Store().SetInt("wing_item", 0);
    GameData::Instance().SetWingItem(1);
    GameData::Instance().SetShieldItem(2);
    // The ball takes its items when the game goes home: a trip to the shop does that.
    Tap("HomePanel/shopButton");
    Seconds(0.5f);
    Tap("ShopPanel/closeButton");
    ASSERT_TRUE(RunUntil("OnGameReady", 1.0f));
    Frame();
    TouchBall();
    Seconds(0.3f);
    ClearJournal();
    LoseBall();
    EXPECT_EQ(Count("OnLevelWingDeplete"), 1);
    ASSERT_GE(Journal(kGameOver).size(), 3u);
    EXPECT_EQ(Journal(kGameOver)[0], "OnGameOver");
    EXPECT_EQ(Journal(kGameOver)[1], "OnShieldItemSet:2") << "leaving the line costs no shield";
    EXPECT_EQ(Journal(kGameOver)[2], "OnWingItemSet:0");
    EXPECT_EQ(GameData::Instance().GetWingItem(), 0);
}

struct ResultExit {
    const char* name;
    const char* button;  // nullptr: the back key
};

class ResultExitTest : public RunFlowTest, public ::testing::WithParamInterface<ResultExit> {};

TEST_P(ResultExitTest, LeavesTheResultForHomeWhileTheResultSlidesAway) {
    ReachReady();
    ReachResult();
    ClearJournal();
    if (GetParam().button)
        Tap(std::string("ResultPanel/") + GetParam().button);
    else
        Back();
    EXPECT_EQ(Journal(), Events{"OnGameHome"});
    EXPECT_TRUE(Shown("ResultPanel")) << "GameHome does not cut the slide";
    EXPECT_TRUE(Shown("HomePanel"));
    // A second leave during the slide does nothing.
    if (GetParam().button)
        Tap(std::string("ResultPanel/") + GetParam().button);
    else
        Back();
    Seconds(0.5f);
    EXPECT_EQ(Journal(), (Events{"OnGameHome", "OnGameReady"}));
    EXPECT_FALSE(Shown("ResultPanel"));
    EXPECT_FALSE(Shown("GamePanel"));
    EXPECT_TRUE(Shown("CoinPanel"));
    EXPECT_EQ(Label("HomePanel/bestscoreText"), "Best Score: " + N(GameData::Instance().GetBestScore()));
    // A new run starts with the next touch.
    ClearJournal();
    TouchBall();
    EXPECT_EQ(Journal(), (Events{"OnGameStart", "OnPlayerTouchStart"}));
    EXPECT_EQ(Label("GamePanel/scoreText"), "0");
}

INSTANTIATE_TEST_SUITE_P(Result, ResultExitTest,
                         ::testing::Values(ResultExit{"Retry", "retryButton"},
                                           ResultExit{"Close", "closeButton"},
                                           ResultExit{"BackKey", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunFlowTest, ContinueForCoinsThenTheSecondLossGoesToTheResult) {
    ReachReady({.coins = 30});
    ClearJournal();
    LongRunLost();
    const int firstCoins = RunCoins();
    EXPECT_EQ(Journal(kGameOver),
              (Events{"OnGameOver", "OnShieldItemSet:0", "OnWingItemSet:0", "OnBestScore:" + N(Score()),
                      "OnCurCoinSet:" + N(firstCoins), "OnGameContinueCoin"}));
    Seconds(1.0f);
    EXPECT_TRUE(Shown("ContinuePanel"));
    EXPECT_EQ(Label("ContinuePanel/continueText"), "Continue?");
    EXPECT_EQ(Label("ContinuePanel/coinButtonText"), "Use");
    EXPECT_EQ(Label("ContinuePanel/coinText2"), "x 30?");
    EXPECT_EQ(Label("ContinuePanel/videoButtonText"), "Watch a video");
    EXPECT_TRUE(Tappable("ContinuePanel/videoButton")) << "a video is ready: both options";
    EXPECT_TRUE(Tappable("ContinuePanel/coinButton"));

    ClearJournal();
    Tap("ContinuePanel/coinButton");
    EXPECT_EQ(Journal(), (Events{"OnTotalCoinSet:0", "OnGameContinue"}));
    EXPECT_EQ(Total(), 0);
    Seconds(0.5f);
    EXPECT_FALSE(Shown("ContinuePanel"));
    EXPECT_TRUE(Shown("GamePanel"));
    const int kept = Score();
    EXPECT_EQ(Label("GamePanel/scoreText"), N(kept)) << "the score is kept";

    // The next touch on the ball goes on; the second loss offers nothing.
    ClearJournal();
    TouchBall();
    EXPECT_EQ(Journal(), Events{"OnPlayerTouchStart"});
    Seconds(0.3f);
    LoseBall();
    EXPECT_GE(Score(), kept);
    EXPECT_EQ(Journal(kGameOver),
              (Events{"OnGameOver", "OnShieldItemSet:0", "OnWingItemSet:0", "OnBestScore:" + N(Score()),
                      "OnCurCoinSet:" + N(RunCoins()), "OnGameResult"}));
    EXPECT_GE(RunCoins(), firstCoins) << "coins of both parts of the run count";
    Seconds(0.3f);
    EXPECT_EQ(Journal(kGameOver).back(), "OnTotalCoinSet:" + N(RunCoins()));
    EXPECT_EQ(Count("OnGameContinueCoin") + Count("OnGameContinueVideo"), 0);
}

class DeclineTest : public RunFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DeclineTest, DecliningTheOfferGoesToTheResult) {
    const bool backKey = GetParam();
    ReachReady({.coins = 30});
    LongRunLost();
    Seconds(1.0f);
    ClearJournal();
    if (backKey)
        Back();
    else
        Tap("ContinuePanel/closeButton");
    EXPECT_EQ(Journal(), Events{"OnGameResult"});
    Seconds(2.0f);
    EXPECT_FALSE(Shown("ContinuePanel"));
    EXPECT_TRUE(Shown("ResultPanel"));
    EXPECT_EQ(Total(), 30 + RunCoins()) << "nothing paid";
}

INSTANTIATE_TEST_SUITE_P(Continue, DeclineTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "BackKey" : "CloseButton");
});

struct VideoCase {
    const char* name;
    bool finish;  // else skipped
    RewardedVideoMode mode;
    Events after;
};

class VideoContinueTest : public RunFlowTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoContinueTest, TheVideoOfferEndsAsTheVideoDid) {
    const VideoCase& c = GetParam();
    ReachReady();
    ClearJournal();
    LongRunLost();
    EXPECT_EQ(Journal(kGameOver).back(), "OnGameContinueVideo") << "29 coins or fewer: the video offer";
    Seconds(1.0f);
    ASSERT_TRUE(Shown("ContinuePanel"));
    EXPECT_FALSE(Tappable("ContinuePanel/coinButton")) << "parked outside the dialog";
    EXPECT_TRUE(Tappable("ContinuePanel/videoButton"));
    Ads().SetMode(c.mode);
    ClearJournal();
    Tap("ContinuePanel/videoButton");
    EXPECT_FALSE(Shown("ContinuePanel")) << "hidden at once, without a slide";
    if (c.mode == RewardedVideoMode::Ready) {
        ASSERT_TRUE(Ads().IsShowing());
        c.finish ? Ads().Finish() : Ads().Skip();
    }
    Seconds(0.1f);
    EXPECT_EQ(Journal(), c.after);
    EXPECT_EQ(Total(), 0) << "a video costs no coins";
}

INSTANTIATE_TEST_SUITE_P(
    Continue, VideoContinueTest,
    ::testing::Values(VideoCase{"Finished", true, RewardedVideoMode::Ready, {"OnGameContinue"}},
                      VideoCase{"Skipped", false, RewardedVideoMode::Ready, {"OnGameResult"}},
                      VideoCase{"Failed", false, RewardedVideoMode::Fail, {"OnGameResult"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunFlowTest, AFinishedVideoPutsTheBallBackInPlay) {
    ReachReady();
    LongRunLost();
    Seconds(1.0f);
    Tap("ContinuePanel/videoButton");
    Ads().Finish();
    Frame();
    ClearJournal();
    TouchBall();
    EXPECT_EQ(Journal(), Events{"OnPlayerTouchStart"});
    LoseBall();
    EXPECT_EQ(Journal(kGameOver).back(), "OnGameResult");
}

TEST_F(RunFlowTest, NoVideoReadyForTheVideoOfferGoesToTheResultAtOnce) {
    ReachReady({.ads = RewardedVideoMode::Unavailable});
    ClearJournal();
    LongRunLost();
    const Events seen = Journal(kGameOver);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[seen.size() - 2], "OnGameContinueVideo");
    EXPECT_EQ(seen.back(), "OnGameResult");
    EXPECT_TRUE(Logged("Ad Not Ready"));
    for (int i = 0; i < 60; ++i) {
        Frame();
        EXPECT_FALSE(Shown("ContinuePanel"));
    }
}

TEST_F(RunFlowTest, CoinOfferWithoutAVideoShowsOnlyTheCoinOption) {
    ReachReady({.coins = 40, .ads = RewardedVideoMode::Unavailable});
    LongRunLost();
    EXPECT_EQ(Journal(kGameOver).back(), "OnGameContinueCoin");
    Seconds(1.0f);
    EXPECT_TRUE(Tappable("ContinuePanel/coinButton"));
    EXPECT_FALSE(Tappable("ContinuePanel/videoButton")) << "parked outside the dialog";
    ClearJournal();
    Tap("ContinuePanel/coinButton");
    EXPECT_EQ(Journal(), (Events{"OnTotalCoinSet:10", "OnGameContinue"}));
}

}  // namespace
}  // namespace zentrak
