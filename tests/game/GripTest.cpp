// The grip on the ball through the real touch service: a lifted finger lets go of the ball, and
// the next press of that finger elsewhere on the glass does not drag it.

#include "GameFlowFixture.h"
#include "platform/base/SceneObject.h"

namespace zentrak {
namespace {

class GripTest : public test::GameFlowFixture {
protected:
    Vec3 Ball() { return World().GetScene().FindWithTag("Player")->Position(); }
};

TEST_F(GripTest, ALiftedFingerLetsGoAndItsNextPressElsewhereDoesNotDragTheBall) {
    ReachReady();
    TouchBall();
    Seconds(0.5f);
    LiftFinger();
    Seconds(0.5f);  // the view eases to a stop
    const Vec3 left = Ball();
    // The same finger lands beside the ball, well off it, and drags across the field.
    Vec2 at = BallOnCanvas() + Vec2(200, 150);
    World().Input().Push(kFinger, PointerPhase::Down, at);
    World().Tick();
    for (int i = 0; i < 20; ++i) {
        at += Vec2(-8, 0);
        World().Input().Push(kFinger, PointerPhase::Move, at);
        World().Tick();
    }
    EXPECT_NEAR(Ball().x, left.x, 1e-4f) << "the ball followed a finger that had let go of it";
    EXPECT_NEAR(Ball().y, left.y, 1e-4f);
    EXPECT_FALSE(Saw("OnGameOver"));
}

}  // namespace
}  // namespace zentrak
