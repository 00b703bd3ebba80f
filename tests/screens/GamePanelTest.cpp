#include <ostream>

#include "ScreensFixture.h"
#include "platform/base/Log.h"
#include "screens/GamePanel.h"

namespace zentrak {
namespace {

// The HUD with the hub events a run raises; the score is counted by frames.
class GamePanelTest : public test::ScreensFixture {
protected:
    void StartRun(int scoreLevel = 0, int coins = 0, int level = 1) {
        store.SetInt("score_level", scoreLevel);
        store.SetInt("coin", coins);
        store.SetInt("level", level);
        Build();
        hub.GameHome();
        hub.GameStart();
        hub.PlayerTouchStart();
    }
    // Holds the ball until `points` more points are on the counter.
    void Earn(int points) {
        const int target = Hud().score + points;
        while (Hud().score < target) Frame();
    }
    GamePanel& Hud() { return Panel<GamePanel>("GamePanel"); }
};

TEST_F(GamePanelTest, HoldingCountsOnePointPerIntervalAndDropsTheExcess) {
    StartRun();
    EXPECT_FLOAT_EQ(Hud().timeToUpdateScore, 0.2488f);
    EXPECT_TRUE(Log::Contains("timeToUpdateScore: 0.2488"));
    EXPECT_EQ(LabelText("GamePanel/scoreText"), "0");
    Seconds(1.0f);  // 60 frames at 0.2488 s a point: a point every 15th frame
    EXPECT_EQ(Hud().score, 4);
    EXPECT_EQ(LabelText("GamePanel/scoreText"), "4");

    // Releasing throws the partial interval away.
    Seconds(10.0f / 60);
    hub.PlayerTouchUp();
    Seconds(1.0f);
    EXPECT_EQ(Hud().score, 4);
    hub.PlayerTouchStart();
    Seconds(14.0f / 60);
    EXPECT_EQ(Hud().score, 4);
    Frame();
    EXPECT_EQ(Hud().score, 5);
}

TEST_F(GamePanelTest, ShownFromTheRunStartUntilHome) {
    Build();
    hub.GameHome();
    EXPECT_FALSE(Shown("GamePanel"));
    EXPECT_TRUE(Shown("CoinPanel"));
    hub.GameStart();
    EXPECT_TRUE(Shown("GamePanel"));
    EXPECT_FALSE(Shown("CoinPanel"));
    hub.GameOver();
    hub.GameResult();
    EXPECT_TRUE(Shown("GamePanel"));  // under the result screen
    hub.GameHome();
    EXPECT_FALSE(Shown("GamePanel"));
    EXPECT_EQ(LabelText("GamePanel/scoreText"), "0");
}

TEST_F(GamePanelTest, ScoreLevelGivesAHeadStart) {
    StartRun(10);
    // Each score level is worth 6 points, so level 10 starts the run at 60.
    EXPECT_EQ(Hud().scoreExtra, 60);
    EXPECT_EQ(LabelText("GamePanel/scoreText"), "60");
}

struct IntervalCase {
    int level;
    float interval;
    int pointsIn12s;  // at 60 frames a second, a point every whole number of frames
};
void PrintTo(const IntervalCase& c, std::ostream* os) {
    *os << "level " << c.level;
}
class IntervalTest : public GamePanelTest, public ::testing::WithParamInterface<IntervalCase> {};

// The interval shrinks with the level; a frame that ends an interval starts the next one afresh,
// so a point takes a whole number of frames.
TEST_P(IntervalTest, IntervalShrinksWithTheLevel) {
    StartRun(0, 0, GetParam().level);
    // Allows for float rounding, so an interval may be given in the table as a plain number or as
    // a formula.
    EXPECT_FLOAT_EQ(Hud().timeToUpdateScore, GetParam().interval);
    Seconds(12);
    EXPECT_EQ(Hud().score, GetParam().pointsIn12s);
}

// Twelve seconds are 720 frames, and an interval is rounded up to whole frames. Level 49 needs
// 0.1912 * 60 = 11.5, so 12 frames and 60 points. Level 25 needs 0.22 * 60 = 13.2, so 14 frames;
// the integer division gives 51 and drops the unfinished point.
INSTANTIATE_TEST_SUITE_P(Levels, IntervalTest,
                         ::testing::Values(IntervalCase{1, 0.2488f, 720 / 15},
                                           IntervalCase{49, 0.1912f, 720 / 12},
                                           IntervalCase{25, 0.25f - 25 * 0.0012f, 720 / 14}));

struct LossCase {
    const char* what;
    // The earned points leave out the head start that the score level gives.
    int scoreLevel, earned, coins;
    const char* next;
};
void PrintTo(const LossCase& c, std::ostream* os) {
    *os << c.what;
}
class LossDecisionTest : public GamePanelTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LossDecisionTest, LossLeadsToTheCoinOfferTheVideoOfferOrTheResult) {
    const LossCase& c = GetParam();
    StartRun(c.scoreLevel, c.coins);
    Earn(c.earned);
    Raised().clear();
    hub.GameOver();
    const int score = c.scoreLevel * 6 + c.earned;
    ASSERT_GE(Raised().size(), 4u);
    EXPECT_EQ(Raised()[1], "OnBestScore:" + std::to_string(score));
    EXPECT_EQ(Raised()[2], "OnCurCoinSet:0");
    EXPECT_EQ(Raised()[3], c.next);
    EXPECT_EQ(Data().GetCurScore(), score);
}

// An offer needs more than 30 earned points, so 30 and 31 sit on either side of the limit. A final
// score of 90 with 60 from the head start still leads to the result. The total then picks the kind
// of offer: coins from 30 up, the video at 29.
INSTANTIATE_TEST_SUITE_P(Decisions, LossDecisionTest,
                         ::testing::Values(LossCase{"exactly30earned", 0, 30, 100, "OnGameResult"},
                                           LossCase{"earned31coins30", 0, 31, 30, "OnGameContinueCoin"},
                                           LossCase{"earned31coins29", 0, 31, 29, "OnGameContinueVideo"},
                                           LossCase{"headStartDoesNotCount", 10, 30, 100, "OnGameResult"},
                                           LossCase{"earned31OverTheHeadStart", 10, 31, 100,
                                                    "OnGameContinueCoin"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(GamePanelTest, OneContinuePerRunAndItsCoinsCountTogether) {
    StartRun(0, 100);
    hub.LevelCoinCollect();
    hub.LevelCoinCollect();
    Earn(40);
    hub.GameOver();
    EXPECT_EQ(Count("OnGameContinueCoin"), 1);
    hub.GameContinue();
    EXPECT_EQ(Hud().score, 40);  // goes on from where it stopped
    hub.PlayerTouchStart();
    hub.LevelCoinCollect();
    Earn(50);
    Raised().clear();
    hub.GameOver();
    EXPECT_EQ(Count("OnGameContinueCoin") + Count("OnGameContinueVideo"), 0);
    EXPECT_EQ(Count("OnGameResult"), 1);
    EXPECT_EQ(Count("OnCurCoinSet:3"), 1);
    EXPECT_EQ(Count("OnBestScore:90"), 1);

    // The next run may be offered a continue again.
    hub.GameHome();
    hub.GameStart();
    hub.PlayerTouchStart();
    Earn(31);
    Raised().clear();
    hub.GameOver();
    EXPECT_EQ(Count("OnGameContinueCoin"), 1);
}

}  // namespace
}  // namespace zentrak
