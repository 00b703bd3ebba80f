// Drawing reads the simulation and never changes it: a frame drawn between two steps takes no
// draw from the random source (a replay shown in the window, at any speed and with frames
// skipped, must give the run it re-plays).

#include <gtest/gtest.h>

#include "app/demo/DemoScreenshot.h"
#include "app/world/GameWorld.h"
#include "app/world/PlayfieldScene.h"
#include "platform/base/Random.h"
#include "platform/base/Services.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

TEST(DrawingDrawsNoRandomTest, AFrameDrawnBetweenStepsDrawsNothing) {
    test::ResetGlobals();
    {
        GameWorld world;
        world.Build();
        world.Playfield().SetAutopilot(true, world.Input(), 3);
        DemoScreenshot shot;
        const Random& random = Services::Get<Random>();
        int64_t drawn = 0;
        for (int step = 0; step < 600; ++step) {
            world.Tick();
            if (step % 5 != 0) continue;  // the home screen, the start of a run, and play
            const uint64_t before = random.Draws();
            ASSERT_TRUE(shot.Draw(world));
            ++drawn;
            ASSERT_EQ(random.Draws(), before) << "step " << step;
        }
        EXPECT_EQ(drawn, 120);
    }
    test::ResetGlobals();
}

}  // namespace
}  // namespace zentrak
