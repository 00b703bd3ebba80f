// The grip on the ball through the real touch service: a lifted finger lets go of the ball, and
// the next press of that finger elsewhere on the glass does not drag it; a thumb still on the
// glass when the ball is lost has no hold on the ball of a paid continue.

#include "GameFlowFixture.h"
#include "app/world/PlayfieldScene.h"
#include "core/GameData.h"
#include "platform/base/SceneObject.h"
#include "screens/GamePanel.h"

namespace zentrak {
namespace {

class GripTest : public test::GameFlowFixture {
protected:
    Vec3 Ball() { return World().GetScene().FindWithTag("Player")->Position(); }
    int Score() { return World().GetScene().FindByName("GamePanel")->GetComponent<GamePanel>()->score; }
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

// The thumb holds the ball through a run long enough for a continue, drags it off the line and stays
// on the glass while another finger pays the continue; the thumb moves on. The ball of the
// continue waits at the start for a touch of its own: it is not thrown off the line, and the
// coins paid buy a run.
TEST_F(GripTest, AThumbStillDownAtTheLossHasNoHoldOnTheContinuedBall) {
    ReachReady({.coins = 30});
    // The autopilot earns the score a continue needs, then the thumb takes the ball over.
    PlayfieldScene& field = World().Playfield();
    field.SetAutopilot(true, World().Input(), 3);
    for (int i = 0; i < 60 * 20 && Score() <= Data().GetContinueScore() + 2; ++i) Frame();
    field.SetAutopilot(false, World().Input(), 3);
    Frame();
    ASSERT_GT(Score(), Data().GetContinueScore());
    ASSERT_FALSE(Saw("OnGameOver"));
    TouchBall();
    ASSERT_TRUE(Saw("OnPlayerTouchStart"));
    for (int i = 0; i < 120 && !Saw("OnGameOver"); ++i) MoveFinger({40, 0});
    ASSERT_TRUE(Saw("OnGameOver"));
    Seconds(1.0f);
    ASSERT_TRUE(Shown("ContinuePanel"));
    Tap("ContinuePanel/coinButton");
    ASSERT_TRUE(Saw("OnGameContinue"));
    EXPECT_EQ(Data().GetTotalCoin(), 0);
    for (int i = 0; i < 30; ++i) MoveFinger({-6, 2});
    EXPECT_EQ(Count("OnGameOver"), 1) << "the continued ball was lost without a touch of its own";
    EXPECT_NEAR(Ball().x, 0, 1e-4f);
    EXPECT_NEAR(Ball().y, -1.5f, 1e-4f);
    LiftFinger();
    ClearJournal();
    TouchBall();
    EXPECT_EQ(Journal(), std::vector<std::string>{"OnPlayerTouchStart"})
        << "the paid run goes on from the start";
}

}  // namespace
}  // namespace zentrak
