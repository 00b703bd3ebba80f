// Random hands on the real touch service: fingers land anywhere on the ball and fling it at up to
// 60 units a second, lift, come back, a second finger lands on the ball or beside it, the back key
// is pressed, screens are tapped between runs. Whatever the hand does, the score never counts
// while no finger steers the ball: in every frame that scores, the finger that took the ball is
// down and the ball sits at the offset it was taken at. A ball that leaves the floor without a
// wing is lost within the allowance, so no run can score without risk.

#include <cmath>
#include <utility>

#include "GameFlowFixture.h"
#include "platform/base/Random.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/render/Camera.h"
#include "playfield/Player.h"
#include "screens/GamePanel.h"

namespace zentrak {
namespace {

constexpr float kPickRadius = 0.7f;
constexpr float kMaxSpeed = 60.0f / 60.0f;  // world units a frame
constexpr int kOffFloorFrames = 4;          // the fourth frame off the floor loses the ball

struct Hand {
    int id;
    bool down = false;
    Vec2 screen{0, 0};
    Vec3 velocity{0, 0, 0};   // world units a frame
    bool pressedNow = false;  // a finger moves from the frame after its press
};

class HeldBallTest : public test::GameFlowFixture, public ::testing::WithParamInterface<uint32_t> {
protected:
    Player& Ball() { return *World().GetScene().FindWithTag("Player")->GetComponent<Player>(); }
    const GamePanel& Score() {
        return *World().GetScene().FindByName("GamePanel")->GetComponent<GamePanel>();
    }
    const Camera& View() { return Registry().Get<Camera>(); }

    Vec3 RandomVelocity() {
        const float angle = 6.2832f * dice_.Value(), speed = kMaxSpeed * dice_.Value();
        return {speed * std::cos(angle), speed * std::sin(angle), 0};
    }

    // Somewhere inside the pick disc.
    void PutOnBall(Hand& h) {
        const float angle = 6.2832f * dice_.Value();
        const float r = 0.93f * kPickRadius * std::sqrt(dice_.Value());
        const Vec3 at = Ball().Object().Position() + Vec3(r * std::cos(angle), r * std::sin(angle), 0);
        Press(h, View().WorldToScreen(at));
    }

    void Press(Hand& h, Vec2 at) {
        h = {h.id, true, at, RandomVelocity(), true};
        World().Input().Push(h.id, PointerPhase::Down, at);
    }

    void Lift(Hand& h) {
        h.down = false;
        World().Input().Push(h.id, PointerPhase::Up, h.screen);
    }

    void Move(Hand& h) {
        if (!h.down || std::exchange(h.pressedNow, false)) return;
        const Vec3 world = View().ScreenToWorld(h.screen, Player::TOUCH_DEPTH);
        h.screen = View().WorldToScreen(world + h.velocity);
        World().Input().Push(h.id, PointerPhase::Move, h.screen);
    }

    // One frame of a careless hand.
    void Act(Hand& first, Hand& second) {
        const int roll = dice_.Range(0, 1000);
        const bool onField = Ball().state != Player::State::IDLE;
        if (!first.down && onField && roll < 100) {
            PutOnBall(first);
        } else if (first.down && roll < 12) {
            Lift(first);
        } else if (first.down && roll < 60) {
            first.velocity = roll < 40 ? RandomVelocity() : Vec3(0, 0, 0);
        } else if (!second.down && roll >= 900 && roll < 915) {
            if (roll < 908 && onField) {
                PutOnBall(second);
            } else {
                Press(second, {720 * dice_.Value(), 1280 * dice_.Value()});
            }
        } else if (second.down && roll >= 915 && roll < 945) {
            Lift(second);
        } else if (roll >= 990) {
            World().Input().PressBack();
        } else if (!onField && roll >= 950 && roll < 990) {
            for (Hand* h : {&first, &second})
                if (h->down) Lift(*h);
            const auto controls = TappableControls();
            if (!controls.empty()) TapControl(*controls[dice_.Range(0, static_cast<int>(controls.size()))]);
        }
        Move(first);
        Move(second);
    }

    Random dice_{GetParam()};
};

TEST_P(HeldBallTest, TheScoreCountsOnlyWhileAFingerSteersTheBall) {
    ReachReady();
    Hand first{5}, second{6};
    int offFloor = 0;
    for (int frame = 0; frame < 2500; ++frame) {
        Act(first, second);
        // Where each finger's touch point lies on the play field in this frame's input.
        const Vec3 point[2] = {View().ScreenToWorld(first.screen, Player::TOUCH_DEPTH),
                               View().ScreenToWorld(second.screen, Player::TOUCH_DEPTH)};
        Frame();
        Player& ball = Ball();
        if (ball.state != Player::State::PLAY) {
            offFloor = 0;
            continue;
        }
        offFloor = ball.floorOn ? 0 : offFloor + 1;
        ASSERT_LT(offFloor, kOffFloorFrames)
            << "frame " << frame << ": the ball left the floor and was not lost";
        if (Score().state != GamePanel::State::PLAY) continue;
        const Hand* holder = ball.fingerIndex == first.id    ? &first
                             : ball.fingerIndex == second.id ? &second
                                                             : nullptr;
        ASSERT_TRUE(holder && holder->down) << "frame " << frame << ": scoring with no finger on the ball";
        const Vec3 wanted = point[holder == &first ? 0 : 1] - ball.deltaPosition;
        const Vec3 at = ball.Object().Position();
        ASSERT_NEAR(at.x, wanted.x, 0.01f) << "frame " << frame << ": scoring with the ball left behind";
        ASSERT_NEAR(at.y, wanted.y, 0.01f) << "frame " << frame << ": scoring with the ball left behind";
    }
    EXPECT_GE(Count("OnGameStart"), 3) << "the hand played";
    EXPECT_GE(Count("OnGameOver"), 3) << "the runs ended";
}

INSTANTIATE_TEST_SUITE_P(Hands, HeldBallTest, ::testing::Range(1u, 9u));

}  // namespace
}  // namespace zentrak
