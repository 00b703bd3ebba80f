#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/world/GameWorld.h"
#include "app/world/PlayfieldScene.h"
#include "playfield/LevelGenerator.h"
#include "playfield/ObjectPoolManager.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

// How many runs: 8 here; the long soak sets ZENTRAK_SOAK_RUNS (for example 1000, in the asan build).
int SoakRuns() {
    const char* text = std::getenv("ZENTRAK_SOAK_RUNS");
    const int runs = text ? std::atoi(text) : 0;
    return runs > 0 ? runs : 8;
}

// Runs of the whole game played by the autopilot through the real input path, with the continue
// and result screens left by the back key. Each run is ended on purpose after 5 to 20 seconds.
TEST(AutopilotSoakTest, ManyRunsStayBounded) {
    test::ResetGlobals();
    const int runs = SoakRuns();
    {
        GameWorld world;
        // No bonus offer falls due during the soak: its popup is not what is soaked here.
        world.Store().SetString("bonus_end_time", "2099-01-01 00:00:00");
        world.Build();
        world.Playfield().SetAutopilot(true, world.Input(), 7);
        Autopilot& bot = *world.Playfield().GetAutopilot();
        const LevelGenerator& generator = *world.Playfield().GetGenerator();
        const int64_t maxFrames = int64_t(runs) * 60 * 60;  // a minute a run at most
        int64_t sinceChange = 0;
        int lastCount = 0;
        for (int64_t frame = 0; frame < maxFrames && bot.GetStats().losses < runs; ++frame) {
            bot.SetRunLimit(5.0f + float(bot.GetStats().runs % 4) * 5.0f);
            world.Tick();
            // Every run ends, and the next one starts, within a minute and a half of game time.
            const int count = bot.GetStats().runs + bot.GetStats().losses;
            sinceChange = count == lastCount ? sinceChange + 1 : 0;
            lastCount = count;
            ASSERT_LT(sinceChange, 90 * 60) << "stuck after " << bot.Summary();
            ASSERT_LE(generator.liveLevelItems.size(), 4u);
            ASSERT_LE(generator.liveLevelItems.size() + generator.currLevelItems.size(),
                      generator.levelItems.size());
            ASSERT_LE(ObjectPoolManager::Instance().GetPoolAvailableSize("player_explosion"), 2);
            ASSERT_LT(world.GetScene().RootCount(), 64u);
        }
        std::printf("%s\n", bot.Summary().c_str());
        EXPECT_GE(bot.GetStats().losses, runs);
    }
    test::ResetGlobals();
}

}  // namespace
}  // namespace zentrak
