// The roads of a run: the first touch, a loss, the continue offers (coins, video), the result
// screen and the ways back home.

#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "app/world/PlayfieldScene.h"
#include "app/world/ShopScene.h"
#include "core/GameData.h"
#include "platform/base/SceneObject.h"
#include "playfield/CameraFollower.h"
#include "screens/GamePanel.h"

namespace zentrak {
namespace {

using Events = std::vector<std::string>;

// What the game over raises, in the order the listeners run.
const Events kGameOver = {"OnGameOver",     "OnShieldItemSet",    "OnWingItemSet",       "OnBestScore",
                          "OnCurCoinSet",   "OnGameContinueCoin", "OnGameContinueVideo", "OnGameResult",
                          "OnTotalCoinSet", "OnGameContinue"};

// Drives whole runs through the real screens and reads the results from three places: the journal
// of raised events, the labels on the panels, and the stored data. ClearJournal marks the point
// from which a test wants to compare events.
class RunFlowTest : public test::GameFlowFixture {
protected:
    // Finds the panel anew on each call, so a world with a GamePanel in its scene must be up
    // before Hud, Score or RunCoins is used.
    GamePanel& Hud() { return *World().GetScene().FindByName("GamePanel")->GetComponent<GamePanel>(); }
    int Score() { return Hud().score; }
    int RunCoins() { return Hud().coin; }
    int Total() { return Data().GetTotalCoin(); }
    std::string N(int v) { return std::to_string(v); }
    RewardedVideoSimulator& Ads() { return World().Shop().Ads(); }
    // Shared by the way home and by a paid continue: both must put the ball and the camera back to
    // the same start, whatever distance the run covered.
    void ExpectBallAndCameraAtTheStart() {
        const Vec3 ball = World().GetScene().FindWithTag("Player")->Position();
        const Vec3 camera = World().Playfield().GetCamera()->Object().Position();
        EXPECT_NEAR(ball.x, 0, 1e-4f);
        EXPECT_NEAR(ball.y, -1.5f, 1e-4f);
        EXPECT_NEAR(camera.x, 0, 1e-4f);
        EXPECT_NEAR(camera.y, 0, 1e-4f);
        EXPECT_NEAR(camera.z, -10, 1e-4f);
    }

    // A run long enough for a continue offer, lost; the offer's events are in the journal.
    void LongRunLost() {
        AutopilotRun(8.5f);
        // Without this bound a run lost too soon would get no offer, and the caller would fail
        // further on with a misleading message. A fatal assertion leaves just this helper, so the
        // caller's next lines still run.
        ASSERT_GT(Score(), Data().GetContinueScore()) << "the run was lost early";
    }
};

// The first touch raises OnGameStart before OnPlayerTouchStart. Lifting and touching again within
// the run must raise the touch events alone, or the run would count as a new one.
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
    // Read after the lift, so that points made while the finger was down are not mistaken for
    // points of a released ball.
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
    // Pushed by hand, 200 canvas units to the right of the ball, because TouchBall aims at the
    // ball itself. The frame between Down and Up lets the game handle the press before the release
    // arrives.
    World().Input().Push(kFinger, PointerPhase::Down, BallOnCanvas() + Vec2(200, 0));
    Frame();
    World().Input().Push(kFinger, PointerPhase::Up, BallOnCanvas() + Vec2(200, 0));
    Frame();
    EXPECT_EQ(Journal(), Events{});
}

// Half a second of holding keeps the score at 30 or less, so the loss skips the offer and goes
// straight to the result.
TEST_F(RunFlowTest, AShortRunLostGoesToTheResultWhichBooksAndCountsUp) {
    ReachReady({.coins = 7});
    TouchBall();
    Seconds(0.5f);
    ClearJournal();
    LoseBall();
    // Taken after the loss, when the score is final. No earlier run is stored, so the same number
    // is also expected as the best score.
    const std::string score = N(Score());
    ASSERT_LE(Score(), 30);
    // Journal(kGameOver) keeps the listed events alone, so touches and other events of the loss do
    // not disturb the comparison. The order matters: items, best score and run coins are out
    // before the result is announced.
    EXPECT_EQ(Journal(kGameOver), (Events{"OnGameOver", "OnShieldItemSet:0", "OnWingItemSet:0",
                                          "OnBestScore:" + score, "OnCurCoinSet:0", "OnGameResult"}));
    EXPECT_FALSE(Shown("ContinuePanel"));
    // The lost ball hears no finger.
    TouchBall();
    LiftFinger();
    EXPECT_EQ(Journal(kGameOver).back(), "OnGameResult");
    Seconds(0.25f);
    EXPECT_EQ(Journal(kGameOver).back(), "OnTotalCoinSet:7") << "the run's coins (none) join the total";
    // Together with the quarter second above this makes 1.75 s, past the end of the count-up, so
    // the labels show their final values.
    Seconds(1.5f);
    EXPECT_TRUE(Shown("ResultPanel"));
    EXPECT_EQ(Label("ResultPanel/scoreText"), "Score: " + score);
    EXPECT_EQ(Label("ResultPanel/bestscoreText"), "Best Score: " + score);
    EXPECT_EQ(Label("ResultPanel/coinText"), " + 0");
    EXPECT_EQ(Label("ResultPanel/retryButtonText"), "Retry");
    EXPECT_EQ(Total(), 7);
}

// Shows that the ball works with the items it took on the way home, and that a loss writes the
// remainder back: one wing less one is 0, two shields stay 2.
TEST_F(RunFlowTest, AWingCarriesTheBallBackOnceAndWhatIsLeftIsWrittenBack) {
    ReachReady();
    World().Store().SetInt("wing_item", 0);
    Data().SetWingItem(1);
    Data().SetShieldItem(2);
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
    // Guards the three indexed reads below, which would run past the end of a shorter journal.
    ASSERT_GE(Journal(kGameOver).size(), 3u);
    EXPECT_EQ(Journal(kGameOver)[0], "OnGameOver");
    EXPECT_EQ(Journal(kGameOver)[1], "OnShieldItemSet:2") << "leaving the line costs no shield";
    EXPECT_EQ(Journal(kGameOver)[2], "OnWingItemSet:0");
    EXPECT_EQ(Data().GetWingItem(), 0);
}

// Plays two runs in one session to tell apart what belongs to a run (score, coins) and what
// outlives it (best score, total).
TEST_F(RunFlowTest, ResultCountsUpTheRunsCoinsAndTheBestScoreOfAllRuns) {
    ReachReady({.coins = 3});
    AutopilotRun(6.0f);
    ASSERT_EQ(Journal(kGameOver).back(), "OnGameResult");
    // Both are kept in locals because the second run starts the HUD's score and coins afresh.
    const int best = Score();
    const int coins = RunCoins();
    Seconds(1.7f);
    EXPECT_EQ(Label("ResultPanel/coinText"), " + " + N(coins));
    EXPECT_EQ(Label("ResultPanel/bestscoreText"), "Best Score: " + N(best));
    EXPECT_EQ(Total(), 3 + coins);

    // A poorer second run: its own score, the best of all, and its own coins only.
    Tap("ResultPanel/retryButton");
    ASSERT_TRUE(RunUntil("OnGameReady", 1.0f));
    Frame();
    TouchBall();
    LoseBall();
    // The second run must really be poorer. With an equal or higher score the labels below could
    // not show whether the best or the latest score was printed.
    ASSERT_LT(Score(), best);
    Seconds(1.7f);
    EXPECT_EQ(Label("ResultPanel/scoreText"), "Score: " + N(Score()));
    EXPECT_EQ(Label("ResultPanel/bestscoreText"), "Best Score: " + N(best));
    EXPECT_EQ(Label("ResultPanel/coinText"), " + 0");
    // The second run adds 0 coins, so the total stays at 3 plus the first run's coins. Booking the
    // first run's coins again would show here.
    EXPECT_EQ(Total(), 3 + coins);
    EXPECT_EQ(Data().GetBestScore(), best);
}

TEST_F(RunFlowTest, TheHeadStartDoesNotCountTowardsTheContinueOffer) {
    // The 30 coins would pay for a continue, so a missing offer can only come from the score.
    ReachReady({.coins = 30, .stored = {{"score_level", 10}}});
    TouchBall();
    EXPECT_EQ(Label("GamePanel/scoreText"), "60");
    LiftFinger();
    ClearJournal();
    AutopilotRun(6.0f);
    // Both bounds are needed. A score of 80, for example, is far above 30 in total but has only 20
    // earned points on top of the head start of 60, so it must bring no offer.
    ASSERT_GT(Score(), 60 + 10);
    ASSERT_LE(Score(), 60 + 30);
    EXPECT_EQ(Journal(kGameOver).back(), "OnGameResult") << "at most 30 points earned: no offer";
}

struct ResultExit {
    const char* name;
    const char* button;  // nullptr: the back key
};

// Inherits the helpers of RunFlowTest and adds the parameter, so each way out of the result is
// checked by the same test body.
class ResultExitTest : public RunFlowTest, public ::testing::WithParamInterface<ResultExit> {};

TEST_P(ResultExitTest, LeavesTheResultForHomeWhileTheResultSlidesAway) {
    ReachReady();
    // Measured before the run as the reference for the way back. A canvas position depends on ball
    // and camera together, so the later comparison covers the view as well.
    const Vec2 ballAtHome = BallOnCanvas();
    ReachResult();
    ClearJournal();
    if (GetParam().button)
        Tap(std::string("ResultPanel/") + GetParam().button);
    else
        Back();
    // Going home is announced at once, but OnGameReady waits until the slide is over. Until then
    // the two panels are both visible.
    EXPECT_EQ(Journal(), Events{"OnGameHome"});
    EXPECT_TRUE(Shown("ResultPanel")) << "GameHome does not cut the slide";
    EXPECT_TRUE(Shown("HomePanel"));
    // A second leave during the slide does nothing.
    if (GetParam().button)
        Tap(std::string("ResultPanel/") + GetParam().button);
    else
        Back();
    Seconds(0.5f);
    // One OnGameHome although leaving was asked for twice: a second one would restart the trip
    // home in the middle of the slide.
    EXPECT_EQ(Journal(), (Events{"OnGameHome", "OnGameReady"}));
    EXPECT_FALSE(Shown("ResultPanel"));
    EXPECT_FALSE(Shown("GamePanel"));
    EXPECT_TRUE(Shown("CoinPanel"));
    EXPECT_EQ(Label("HomePanel/bestscoreText"), "Best Score: " + N(Data().GetBestScore()));
    const Vec2 ball = BallOnCanvas();
    EXPECT_NEAR(ball.x, ballAtHome.x, 1.0f) << "ball and view are back where a run starts";
    EXPECT_NEAR(ball.y, ballAtHome.y, 1.0f);
    ExpectBallAndCameraAtTheStart();
    // A new run starts with the next touch.
    ClearJournal();
    TouchBall();
    EXPECT_EQ(Journal(), (Events{"OnGameStart", "OnPlayerTouchStart"}));
    EXPECT_EQ(Label("GamePanel/scoreText"), "0");
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ResultExit. Without it the parameter would be printed as raw bytes.
void PrintTo(const ResultExit& c, std::ostream* os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Result, ResultExitTest,
                         ::testing::Values(ResultExit{"Retry", "retryButton"},
                                           ResultExit{"Close", "closeButton"},
                                           ResultExit{"BackKey", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows one run through both of its losses: the first is bought off with exactly the price of 30
// coins, the second has to end the run.
TEST_F(RunFlowTest, ContinueForCoinsThenTheSecondLossGoesToTheResult) {
    ReachReady({.coins = 30});
    ClearJournal();
    LongRunLost();
    // Kept from before the continue, to prove at the second loss that the run's coins were not
    // reset.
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
    // 30 - 30 = 0. The coins collected so far in the run are not in the total yet; they are booked
    // by the result alone.
    EXPECT_EQ(Journal(), (Events{"OnTotalCoinSet:0", "OnGameContinue"}));
    EXPECT_EQ(Total(), 0);
    Seconds(0.5f);
    EXPECT_FALSE(Shown("ContinuePanel"));
    EXPECT_TRUE(Shown("GamePanel"));
    const int kept = Score();
    EXPECT_EQ(Label("GamePanel/scoreText"), N(kept)) << "the score is kept";
    const Vec2 ball = BallOnCanvas();
    EXPECT_TRUE(ball.x > 0 && ball.x < 720 && ball.y > 0 && ball.y < 1280) << "the ball is back in view";
    ExpectBallAndCameraAtTheStart();

    // The next touch on the ball goes on; the second loss offers nothing.
    ClearJournal();
    TouchBall();
    // No OnGameStart here: it would begin a new run, with a fresh score and the right to another
    // offer.
    EXPECT_EQ(Journal(), Events{"OnPlayerTouchStart"});
    Seconds(0.3f);
    LoseBall();
    EXPECT_GE(Score(), kept);
    EXPECT_EQ(Journal(kGameOver),
              (Events{"OnGameOver", "OnShieldItemSet:0", "OnWingItemSet:0", "OnBestScore:" + N(Score()),
                      "OnCurCoinSet:" + N(RunCoins()), "OnGameResult"}));
    EXPECT_GE(RunCoins(), firstCoins) << "coins of both parts of the run count";
    Seconds(0.3f);
    // The total was 0 after paying, so the booked sum equals the coins of both parts of the run,
    // added once.
    EXPECT_EQ(Journal(kGameOver).back(), "OnTotalCoinSet:" + N(RunCoins()));
    EXPECT_EQ(Count("OnGameContinueCoin") + Count("OnGameContinueVideo"), 0);
}

class DeclineTest : public RunFlowTest, public ::testing::WithParamInterface<bool> {};

// The offer is made with the price in hand, so a payment taken by mistake would show in the final
// total.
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
    // Long enough for the offer to slide out, the result to slide in and the run's coins to be
    // booked, which the total below relies on.
    Seconds(2.0f);
    EXPECT_FALSE(Shown("ContinuePanel"));
    EXPECT_TRUE(Shown("ResultPanel"));
    EXPECT_EQ(Total(), 30 + RunCoins()) << "nothing paid";
}

INSTANTIATE_TEST_SUITE_P(Continue, DeclineTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "BackKey" : "CloseButton");
});

// The ways a started or refused video can end. Finish alone earns the continue; the others lead to
// the result.
enum class VideoEnd { Finish, Skip, BackKey, FailToShow };

struct VideoCase {
    const char* name;
    VideoEnd end;
    // Expected journal from the tap on the video button to the end of the video, complete and in
    // order.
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
    // Switched after the offer is on screen. The video must count as ready when the offer is made
    // and fail only when it is to be shown; a video missing from the start takes another road,
    // tested below.
    if (c.end == VideoEnd::FailToShow) Ads().SetMode(RewardedVideoMode::Fail);
    ClearJournal();
    Tap("ContinuePanel/videoButton");
    EXPECT_FALSE(Shown("ContinuePanel")) << "hidden at once, without a slide";
    switch (c.end) {
        case VideoEnd::Finish:
            EXPECT_TRUE(Ads().Finish());
            break;
        case VideoEnd::Skip:
            EXPECT_TRUE(Ads().Skip());
            break;
        case VideoEnd::BackKey:
            Back();
            break;  // the video's own screen has the key
        // Nothing to press: the tap above has already made the simulator fail.
        case VideoEnd::FailToShow:
            break;
    }
    Seconds(0.1f);
    EXPECT_EQ(Journal(), c.after);
    EXPECT_EQ(Total(), 0) << "a video costs no coins";
    EXPECT_FALSE(Ads().IsShowing());
}

void PrintTo(const VideoCase& c, std::ostream* os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Continue, VideoContinueTest,
                         ::testing::Values(VideoCase{"Finished", VideoEnd::Finish, {"OnGameContinue"}},
                                           VideoCase{"Skipped", VideoEnd::Skip, {"OnGameResult"}},
                                           VideoCase{
                                               "ClosedWithTheBackKey", VideoEnd::BackKey, {"OnGameResult"}},
                                           VideoCase{"Failed", VideoEnd::FailToShow, {"OnGameResult"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The continued run must accept a touch without OnGameStart, and its next loss must go to the
// result, since the one continue is used up.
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
    // Also protects the index below: size() is unsigned, so subtracting 2 from a shorter list
    // would wrap around.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[seen.size() - 2], "OnGameContinueVideo");
    EXPECT_EQ(seen.back(), "OnGameResult");
    EXPECT_TRUE(Logged("Ad Not Ready"));
    // Looks at each frame rather than once at the end, so a panel that merely flashes up is caught
    // too.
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
    // 40 - 30 = 10: the price is taken from the total, not the whole total.
    EXPECT_EQ(Journal(), (Events{"OnTotalCoinSet:10", "OnGameContinue"}));
}

struct ScoreOfferCase {
    const char* name;
    float heldSeconds;  // 0: a run of a point or two
    bool granted;
};

// Runs the same score offer with a run that meets it and one that misses it, so that leaving early
// neither loses a grant nor gives one away.
class ScoreOfferTest : public RunFlowTest, public ::testing::WithParamInterface<ScoreOfferCase> {};

TEST_P(ScoreOfferTest, TheResultGrantsAMetScoreOfferEvenWhenLeftEarly) {
    // With a stored base of 0 the first score offer asks for 20 points.
    ReachReady({.stored = {{"bonus_required_score2", 0}}});
    ReachFirstOffer();
    Seconds(0.7f);
    Tap("BonusPanel/closeButton");
    // The free offer ends after five minutes; the next return home brings a score offer.
    AdvanceClock(5 * 60 + 1);
    // Five minutes and one second have passed, so the free offer is over. Offers are decided on
    // returning home, hence the detour through the shop.
    Tap("HomePanel/shopButton");
    Seconds(0.5f);
    ClearJournal();
    Tap("ShopPanel/closeButton");
    ASSERT_TRUE(RunUntil("OnGameBonus", 1.0f));
    Frame();
    EXPECT_EQ(Journal(), (Events{"OnGameHome", "OnGameBonus"})) << "a score offer is not granted on sight";
    const BonusData& offer = Data().GetBonusData();
    ASSERT_EQ(offer.type, GameData::BONUS_SCORE);
    EXPECT_EQ(offer.requiredScore, 20);
    EXPECT_EQ(Label("BonusPanel/coinText"), "+ " + N(offer.coin));
    EXPECT_EQ(Label("BonusPanel/conditionText"), "Goal");
    EXPECT_EQ(Label("BonusPanel/requirementText"), "Score: 20");
    // Just the leading field is compared, because the rest of the countdown changes with time.
    EXPECT_EQ(Label("BonusPanel/countdownText").substr(0, 3), "00:");
    Seconds(0.7f);
    Tap("BonusPanel/closeButton");

    const ScoreOfferCase& c = GetParam();
    if (c.heldSeconds > 0) {
        AutopilotRun(c.heldSeconds);
    } else {
        TouchBall();
        LoseBall();
    }
    ASSERT_LE(Score(), 30) << "no continue offer in the way";
    // With the bound above, the run that meets the offer has to land between 20 and 30 points:
    // fewer miss the goal, more bring up the continue offer.
    ASSERT_EQ(Score() >= 20, c.granted);
    // Computed before the result books the run, so the run's coins are added by hand to get the
    // total that the bonus is paid on top of.
    const int total = Total() + RunCoins();
    // Left at 1.2 s, before the count-up ends at 1.6 s.
    Seconds(1.2f);
    // The run's own coins are booked well before 1.2 s. Clearing here drops that OnTotalCoinSet,
    // so one seen later belongs to the bonus.
    ClearJournal();
    Tap("ResultPanel/retryButton");
    // Brings the time to 1.8 s, beyond the normal end of the count-up, so a bonus paid a second
    // time would be in the journal as well.
    Seconds(0.6f);
    if (c.granted)
        EXPECT_EQ(Journal({"OnBonusCoin", "OnTotalCoinSet"}),
                  (Events{"OnBonusCoin:" + N(offer.coin), "OnTotalCoinSet:" + N(total + offer.coin)}));
    else
        EXPECT_EQ(Journal({"OnBonusCoin", "OnTotalCoinSet"}), Events{});
    EXPECT_EQ(Data().isBonusClaimed(), c.granted);
}

void PrintTo(const ScoreOfferCase& c, std::ostream* os) {
    *os << c.name;
}

// Six seconds on the line reach the 20 points without passing 30; a ball lost right after the
// touch stays far below.
INSTANTIATE_TEST_SUITE_P(Result, ScoreOfferTest,
                         ::testing::Values(ScoreOfferCase{"Met", 6.0f, true},
                                           ScoreOfferCase{"Missed", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrak
