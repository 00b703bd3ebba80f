#include <gtest/gtest.h>

#include <ostream>

#include "PlayfieldFixture.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"
#include "playfield/LevelCoin.h"
#include "playfield/LevelGenerator.h"
#include "playfield/ObjectPoolManager.h"
#include "playfield/Player.h"

namespace zentrak {
namespace {

using State = Player::State;

class PlayerTest : public test::PlayfieldFixture {
protected:
    void WithItems(int shields, int wings) {
        store.SetInt("shield_item", shields);
        store.SetInt("wing_item", wings);
    }
    // Holds the ball at world (x, y) for n frames.
    void HoldAt(float x, float y, int n = 1) {
        for (int i = 0; i < n; ++i) {
            MoveBallTo(x, y);
            Frames(1);
        }
    }
    // Drags the ball straight up the line to height y, half a unit a frame.
    void Climb(float y) {
        float at = Ball().Object().Position().y;
        while (at < y) {
            at = std::min(y, at + 0.5f);
            HoldAt(0, at);
        }
    }
    Color CoreColor() { return Ball().playerCoreRenderer->GetColor(); }
    Color ShellColor() { return Ball().playerShellRenderer->GetColor(); }
    static bool SameRgb(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
};

TEST_F(PlayerTest, OnlyATouchOnTheBallStartsARun) {
    Build();
    hub.GameReady();
    TakeEvents();
    input.Push(0, PointerPhase::Down, {80, 200});  // empty sky
    Frames(2);
    input.Push(0, PointerPhase::Up, {80, 200});
    Frames(1);
    EXPECT_EQ(Ball().state, State::PAUSE);
    EXPECT_TRUE(TakeEvents().empty());

    PressBall(1);
    Frames(1);
    EXPECT_EQ(Ball().state, State::PLAY);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"OnGameStart", "OnPlayerTouchStart"}));
    EXPECT_EQ(audio.CountPlays("hit"), 1);
    EXPECT_EQ(Ball().fingerIndex, 1);
}

struct RiseCase {
    int speedLevel;
    float perSecond;  // each bought speed level slows the scroll by a hundredth
};

void PrintTo(const RiseCase& c, std::ostream* os) {
    *os << "speed level " << c.speedLevel;
}

class RiseTest : public PlayerTest, public ::testing::WithParamInterface<RiseCase> {};

TEST_P(RiseTest, HeldStillTheBallRisesWithTheView) {
    store.SetInt("speed_level", GetParam().speedLevel);
    Build();
    StartRun();
    const Camera& camera = Registry().Get<Camera>();
    Frames(120);  // the finger stays down without moving; the zoom settles
    const float ball0 = Ball().Object().Position().y, cam0 = camera.Object().Position().y;
    EXPECT_GT(cam0, 2.0f) << "the view scrolls while the ball is held";
    Frames(60);
    const float climbed = camera.Object().Position().y - cam0;
    EXPECT_NEAR(climbed, GetParam().perSecond, 0.02f);  // a level apart is 0.085
    EXPECT_NEAR(Ball().Object().Position().y - ball0, climbed, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(SpeedLevels, RiseTest,
                         ::testing::Values(RiseCase{0, 1.7f}, RiseCase{5, 1.615f}, RiseCase{10, 1.53f}));

struct OffFloorCase {
    int offFrames;
    int wings;
    bool lost;
    int wingsLeft;
};

class OffFloorTest : public PlayerTest, public ::testing::WithParamInterface<OffFloorCase> {};

// Frames in a row with the core off the floor: three are survived, the fourth loses the ball or
// spends a wing, which buys 33 more.
TEST_P(OffFloorTest, Allowance) {
    const OffFloorCase c = GetParam();
    WithItems(0, c.wings);
    Build();
    StartRun();
    const Vec3 home = Ball().Object().Position();
    HoldAt(0.55f, home.y, 2);  // at the line's edge
    bool lost = false;
    // The physics sees where the ball was put in the frame before: n frames away, then back.
    for (int i = 0; i < c.offFrames && !lost; ++i) {
        HoldAt(1.0f, home.y);
        lost = Ball().state != State::PLAY;
    }
    for (int i = 0; i < 3 && !lost; ++i) {
        HoldAt(0.55f, home.y);
        lost = Ball().state != State::PLAY;
    }
    EXPECT_EQ(lost, c.lost);
    EXPECT_EQ(Ball().wing, c.wingsLeft);
}

INSTANTIATE_TEST_SUITE_P(Frames, OffFloorTest,
                         ::testing::Values(OffFloorCase{3, 0, false, 0}, OffFloorCase{4, 0, true, 0},
                                           OffFloorCase{4, 1, false, 0}, OffFloorCase{37, 1, false, 0},
                                           OffFloorCase{38, 1, true, 0}, OffFloorCase{4, 2, false, 1}));

TEST_F(PlayerTest, ASpentWingBuysThirtyThreeMoreFrames) {
    WithItems(0, 1);
    Build();
    StartRun();
    TakeEvents();
    const Vec3 home = Ball().Object().Position();
    HoldAt(0.55f, home.y, 2);
    int frames = 0;
    while (Ball().state == State::PLAY && frames < 100) {
        HoldAt(1.0f, home.y);
        ++frames;
    }
    // Frame 1 puts the ball off; the physics sees it from frame 2 on: the wing goes in the 5th
    // frame seen off the floor, then 33 more frames off are survived and the 34th after it loses.
    EXPECT_EQ(frames, 1 + 4 + 34);
    const auto events = TakeEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "OnLevelWingDeplete"), 1);
    EXPECT_EQ(audio.CountPlays("wing"), 1);
}

TEST_F(PlayerTest, ShieldIsSpentOncePerObstacleContact) {
    WithItems(2, 0);
    Build();
    StartRun();
    EXPECT_TRUE(SameRgb(ShellColor(), Player::shellColor1));
    TakeEvents();
    Climb(2);
    HoldAt(-0.4f, 2.0f, 2);
    HoldAt(-0.8f, 2.0f, 3);    // onto the block from the line's edge
    HoldAt(-0.78f, 2.0f, 20);  // the contact goes on: nothing more is spent
    EXPECT_EQ(Ball().shield, 1);
    auto events = TakeEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "OnLevelShieldDeplete"), 1);
    HoldAt(-0.4f, 2.0f, 3);  // off it
    HoldAt(-0.8f, 2.0f, 3);  // a new contact spends the second one
    EXPECT_EQ(Ball().shield, 0);
    EXPECT_TRUE(SameRgb(ShellColor(), Player::shellColor0));
    EXPECT_EQ(audio.CountPlays("shield"), 2);
}

TEST_F(PlayerTest, GapsSpendWingsAndChangeTheLook) {
    WithItems(0, 2);
    Build();
    StartRun();
    EXPECT_TRUE(CoreColor() == Player::coreColor1);
    EXPECT_FALSE(Ball().playerEffect0->ActiveSelf());
    EXPECT_TRUE(Ball().playerEffect1->ActiveSelf());
    Climb(2);
    HoldAt(0.4f, 2.0f, 2);
    HoldAt(0.8f, 2.0f, 3);  // into the hole
    EXPECT_EQ(Ball().wing, 1);
    EXPECT_TRUE(CoreColor() == Player::coreColor1);
    HoldAt(0.4f, 2.0f, 3);
    HoldAt(0.8f, 2.0f, 3);
    EXPECT_EQ(Ball().wing, 0);
    EXPECT_TRUE(CoreColor() == Player::coreColor0);
    EXPECT_TRUE(Ball().playerEffect0->ActiveSelf());
    EXPECT_FALSE(Ball().playerEffect1->ActiveSelf());
    EXPECT_EQ(Ball().state, State::PLAY);
    HoldAt(0.4f, 2.0f, 3);
    HoldAt(0.8f, 2.0f, 3);  // no wing left: lost
    EXPECT_EQ(Ball().state, State::IDLE);
}

class HazardTest : public PlayerTest, public ::testing::WithParamInterface<float> {};

// Entering the hole (x 0.8) or touching the block (x -0.8) with neither item loses the ball in the
// next frame, without a sound of an item.
TEST_P(HazardTest, WithoutItemsTheBallIsLostInTheNextFrame) {
    const float x = GetParam();
    Build();
    StartRun();
    Climb(2);
    HoldAt(x / 2, 2.0f, 2);
    TakeEvents();
    int frames = 0;
    while (Ball().state == State::PLAY && frames < 10) {
        HoldAt(x, 2.0f);
        ++frames;
    }
    // Frame 1 moves it there; in frame 2 the physics reports the contact and the update loses it.
    EXPECT_EQ(frames, 2);
    const auto events = TakeEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "OnGameOver"), 1);
    EXPECT_EQ(audio.CountPlays("shield") + audio.CountPlays("wing"), 0);
}

INSTANTIATE_TEST_SUITE_P(GapAndBlock, HazardTest, ::testing::Values(0.8f, -0.8f));

TEST_F(PlayerTest, CoinIsCollectedAndHidden) {
    Build();
    // Each coin is shown or not by the run's draw: this one is shown.
    Generator().startLevelItem->Find("Coin_1")->GetComponent<LevelCoin>()->Show();
    StartRun();
    TakeEvents();
    Climb(4);
    HoldAt(0, 4, 2);
    const auto events = TakeEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "OnLevelCoinCollect"), 1);
    EXPECT_EQ(audio.CountPlays("coin"), 1);
    EXPECT_FALSE(Generator().startLevelItem->Find("Coin_1")->ActiveSelf());
}

struct OtherFinger {
    const char* name;
    Vec3 from;  // where it lands, from the ball
    Vec3 to;    // where it lifts, from the ball
};

void PrintTo(const OtherFinger& c, std::ostream* os) {
    *os << c.name;
}

class OtherFingerTest : public PlayerTest, public ::testing::WithParamInterface<OtherFinger> {};

// While finger 0 holds the ball, another finger's down, moves and lift, on the ball or beside
// it, raise nothing and leave the ball with finger 0; only finger 0's lift pauses the run, and
// the ball, left in play, is taken again by the next touch on it.
TEST_P(OtherFingerTest, OnlyTheHoldingFingersLiftLetsGoOfTheBall) {
    const OtherFinger other = GetParam();
    Build();
    StartRun(0);
    Frames(10);
    TakeEvents();
    const Camera& camera = Registry().Get<Camera>();
    input.Push(3, PointerPhase::Down, camera.WorldToScreen(Ball().Object().Position() + other.from));
    Frames(2);
    input.Push(3, PointerPhase::Move, camera.WorldToScreen(Ball().Object().Position() + other.to));
    Frames(1);
    input.Push(3, PointerPhase::Up, camera.WorldToScreen(Ball().Object().Position() + other.to));
    Frames(1);
    const float y = Ball().Object().Position().y;
    MoveBallTo(0, y + 0.4f);  // finger 0 still steers
    Frames(1);
    EXPECT_NEAR(Ball().Object().Position().y, y + 0.4f, 1e-3f);
    EXPECT_EQ(Ball().fingerIndex, 0);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{}) << "another finger raised something";

    input.Push(0, PointerPhase::Up, {0, 0});
    Frames(1);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"OnPlayerTouchUp"});
    EXPECT_EQ(Ball().state, State::PLAY);
    PressBall(4);
    Frames(1);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"OnPlayerTouchStart"});
    EXPECT_EQ(Ball().fingerIndex, 4);
}

INSTANTIATE_TEST_SUITE_P(Fingers, OtherFingerTest,
                         ::testing::Values(OtherFinger{"a tap beside the ball", {1.5f, 0, 0}, {1.5f, 0, 0}},
                                           OtherFinger{"a tap on the ball", {0.1f, 0, 0}, {0.1f, 0, 0}},
                                           OtherFinger{"a slide off the ball", {0, 0.1f, 0}, {2, 1, 0}}));

TEST_F(PlayerTest, LossSpawnsTheExplosionThenWritesTheItemsBack) {
    WithItems(2, 1);
    Build();
    StartRun();
    const int before = pools.GetPoolAvailableSize("player_explosion");
    HoldAt(0.3f, 1.2f);
    Ball().obstacleOn = true;
    Frames(1);
    EXPECT_EQ(pools.GetPoolAvailableSize("player_explosion"), before - 1);
    const SceneObject* boom = scene->FindByName("PlayerExplosion_1");
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->Position(), Ball().Object().Position()) << "the ball explodes where it was lost";
    EXPECT_NEAR(boom->Position().x, 0.3f, 0.05f);
    const auto events = TakeEvents();
    const auto over = std::find(events.begin(), events.end(), "OnGameOver");
    ASSERT_NE(over, events.end());
    EXPECT_EQ(std::vector<std::string>(over, events.end()),
              (std::vector<std::string>{"OnGameOver", "OnShieldItemSet", "OnWingItemSet"}));
    EXPECT_EQ(store.GetInt("shield_item", -1), 2);
    EXPECT_EQ(store.GetInt("wing_item", -1), 1);
    EXPECT_FALSE(Ball().playerCore->ActiveSelf());
    EXPECT_EQ(audio.CountPlays("lost"), 1);
    EXPECT_EQ(Ball().state, State::IDLE);
}

// A touch while the view is tilted by a shake keeps the ball on the play-field plane, where the
// next touch can still pick it (a ball a hair behind the level would lose the pick to the floor).
TEST_F(PlayerTest, BallStaysOnThePlaneWhenTheViewIsTilted) {
    Build();
    Registry().Get<Camera>().Object().SetEulerAngles({0.4f, 0, 0});
    StartRun();
    HoldAt(0.2f, -1.4f, 3);
    EXPECT_EQ(Ball().deltaPosition.z, 0);
    EXPECT_EQ(Ball().Object().Position().z, 0);
    input.Push(0, PointerPhase::Up, {0, 0});
    Frames(1);
    TakeEvents();
    PressBall(1);
    Frames(1);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"OnPlayerTouchStart"});
}

TEST_F(PlayerTest, ContinuePutsTheBallBackInPlay) {
    WithItems(1, 0);
    Build();
    StartRun();
    Climb(1);
    Ball().obstacleOn = true;
    Frames(1);
    hub.GameContinue();
    EXPECT_EQ(Ball().state, State::PLAY);
    EXPECT_EQ(Ball().Object().Position(), Player::START_POSITION);
    EXPECT_EQ(Ball().shield, 1);
    EXPECT_TRUE(Ball().playerCore->ActiveSelf());
}

struct GripCase {
    Vec2 grip;      // where the finger lands, from the ball's centre (inside the pick disc)
    Vec2 perFrame;  // the finger's move each frame, world units
    bool lost;      // the drag leaves the line: the run must end
};

void PrintTo(const GripCase& c, std::ostream* os) {
    *os << "grip (" << c.grip.x << ", " << c.grip.y << "), " << c.perFrame.x << ", " << c.perFrame.y
        << " a frame";
}

class GripTest : public PlayerTest, public ::testing::WithParamInterface<GripCase> {};

// The finger that took the ball keeps it at the offset it had, however far it moves in one frame,
// and a ball dragged off the line that way is lost as a slow one is.
TEST_P(GripTest, TheFingerKeepsTheBallAtItsOffset) {
    const GripCase c = GetParam();
    Build();
    hub.GameReady();
    const Camera& camera = Registry().Get<Camera>();
    Vec3 finger = Ball().Object().Position() + Vec3(c.grip, 0);
    input.Push(0, PointerPhase::Down, camera.WorldToScreen(finger));
    Frames(1);
    ASSERT_EQ(Ball().state, State::PLAY);
    for (int frame = 1; frame <= 12 && Ball().state == State::PLAY; ++frame) {
        finger += Vec3(c.perFrame, 0);
        input.Push(0, PointerPhase::Move, camera.WorldToScreen(finger));
        Frames(1);
        if (c.lost) continue;
        const Vec3 ball = Ball().Object().Position();
        ASSERT_NEAR(ball.x, finger.x - c.grip.x, 1e-3f) << "frame " << frame;
        ASSERT_NEAR(ball.y, finger.y - c.grip.y, 1e-3f) << "frame " << frame;
    }
    EXPECT_EQ(Ball().state, c.lost ? State::IDLE : State::PLAY);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, GripTest,
    ::testing::Values(GripCase{{0.6f, 0}, {0, 0.12f}, false},  // a calm flick, off centre
                      GripCase{{0, 0}, {0, 1.0f}, false},      // 60 units a second
                      GripCase{{-0.45f, 0.45f}, {0, 0.8f}, false}, GripCase{{0, -0.65f}, {0, 1.0f}, false},
                      GripCase{{0.6f, 0}, {1.0f, 0}, true}));

// A second finger never steers: not over the ball, not after the first one lifts; the finger
// that took the ball keeps it meanwhile.
TEST_F(PlayerTest, OnlyTheFingerThatTookTheBallSteersIt) {
    Build();
    StartRun(0);
    const Camera& camera = Registry().Get<Camera>();
    const Vec3 start = Ball().Object().Position();
    input.Push(1, PointerPhase::Down, camera.WorldToScreen(start + Vec3(1.5f, 0, 0)));
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
        MoveBallTo(0, start.y + 0.3f * i, 0);
        // The second finger slides onto the ball, then with it.
        input.Push(1, PointerPhase::Move,
                   camera.WorldToScreen(Ball().Object().Position() + Vec3(0.1f, 0, 0)));
        Frames(1);
        ASSERT_NEAR(Ball().Object().Position().y, start.y + 0.3f * i, 1e-3f);
        ASSERT_NEAR(Ball().Object().Position().x, 0, 1e-3f);
    }
    input.Push(0, PointerPhase::Up, camera.WorldToScreen(Ball().Object().Position()));
    Frames(1);
    const Vec3 left = Ball().Object().Position();
    input.Push(1, PointerPhase::Move, camera.WorldToScreen(left + Vec3(0.1f, 0.5f, 0)));
    Frames(2);
    EXPECT_EQ(Ball().Object().Position(), left) << "a finger that never took the ball moved it";
}

// A tap of another finger beside the ball does not let go of it: the finger that took it still
// carries it through moves faster than the pick disc.
TEST_F(PlayerTest, AnotherFingersLiftLeavesTheBallHeld) {
    Build();
    StartRun(0);
    const Camera& camera = Registry().Get<Camera>();
    const Vec2 beside = camera.WorldToScreen(Ball().Object().Position() + Vec3(1.5f, 0, 0));
    input.Push(1, PointerPhase::Down, beside);
    Frames(1);
    input.Push(1, PointerPhase::Up, beside);
    Frames(1);
    const Vec3 start = Ball().Object().Position();
    for (int i = 1; i <= 3; ++i) {
        MoveBallTo(0, start.y + i);  // a unit a frame: the finger is off the ball when it reports
        Frames(1);
        ASSERT_NEAR(Ball().Object().Position().y, start.y + i, 1e-3f) << "frame " << i;
    }
    EXPECT_EQ(Ball().state, State::PLAY);
}

class HintTest : public PlayerTest, public ::testing::WithParamInterface<int> {};

// The hand hint runs on the first two launches only, and hides when the run starts.
TEST_P(HintTest, OnlyOnTheFirstTwoLaunches) {
    const int launch = GetParam();
    store.SetInt("play_time", launch - 1);  // the data's construction counts this launch
    Build();
    EXPECT_EQ(Ball().playerHand->ActiveSelf(), launch < 3);
    Frames(120);
    EXPECT_EQ(tweens->IsTweening(*Ball().playerHand), launch < 3);
    StartRun();
    EXPECT_FALSE(Ball().playerHand->ActiveSelf());
    // Paused, not merely hidden: a loop that ran on would show the hand again mid-run.
    const Vec3 hand = Ball().playerHand->LocalPosition();
    Frames(240);
    EXPECT_FALSE(Ball().playerHand->ActiveSelf());
    EXPECT_EQ(Ball().playerHand->LocalPosition(), hand);
}

INSTANTIATE_TEST_SUITE_P(Launches, HintTest, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace zentrak
