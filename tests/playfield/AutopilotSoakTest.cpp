#include <gtest/gtest.h>

#include <cstdio>

#include "app/GameWorld.h"
#include "app/PlayfieldScene.h"
#include "playfield/LevelGenerator.h"
#include "playfield/ObjectPoolManager.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

// Runs of the whole game played by the autopilot through the real input path, with the continue
// and result screens left by the back key. Each run is ended on purpose after a while.
TEST(AutopilotSoakTest, ManyRunsStayBounded) {
    test::ResetGlobals();
    {
        GameWorld world;
        // No bonus offer falls due during the soak: its popup is not what is soaked here.
        world.Store().SetString("bonus_end_time", "2099-01-01 00:00:00");
        world.Build();
        world.Playfield().SetAutopilot(true, world.Input(), 7);
        Autopilot& bot = *world.Playfield().GetAutopilot();
        bot.SetRunLimit(12);
        const LevelGenerator& generator = *world.Playfield().GetGenerator();
        for (int frame = 0; frame < 60 * 60 * 3 && bot.GetStats().losses < 8; ++frame) {
            world.Tick();
            ASSERT_LE(generator.liveLevelItems.size(), 4u);
            ASSERT_LE(ObjectPoolManager::Instance().GetPoolAvailableSize("player_explosion"), 2);
        }
        std::printf("%s\n", bot.Summary().c_str());
        EXPECT_GE(bot.GetStats().losses, 8);
    }
    test::ResetGlobals();
}

}  // namespace
}  // namespace zentrak
