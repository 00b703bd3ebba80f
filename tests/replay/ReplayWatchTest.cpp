// A replay shown in the real game view (all the screens, a memory store) gives the run recorded:
// the screens may move on their own (the home screen's Ready, the continue offer), the run's
// score, coins and length do not.

#include <gtest/gtest.h>

#include "app/world/GameWorld.h"
#include "support/GameTest.h"
#include "support/ReplaySupport.h"

namespace zentrak::test {
namespace {

TEST(ReplayWatchTest, TheGameViewShowsTheRecordedRun) {
    for (Bot bot : {Bot::Autopilot, Bot::Human}) {
        const std::vector<Replay> runs = RecordRuns(bot, 5, 2);
        ASSERT_EQ(runs.size(), 2u);
        for (const Replay& replay : runs) {
            ResetGlobals();
            {
                GameWorldOptions options;
                options.assetsDir = ZENTRAK_ASSETS_DIR;
                options.watch = &replay;
                GameWorld world(options);
                world.Build();
                for (int64_t i = 0; i <= replay.outcome.steps + 2 && !world.Watching()->Done(); ++i)
                    world.Tick();
                const ReplayOutcome& shown = world.Watching()->Outcome();
                EXPECT_EQ(shown.score, replay.outcome.score) << "bot " << int(bot);
                EXPECT_EQ(shown.coins, replay.outcome.coins) << "bot " << int(bot);
                EXPECT_EQ(shown.steps, replay.outcome.steps) << "bot " << int(bot);
                // Bit for bit too, unless a screen over home (a bonus offer) held the ball: the
                // view's own home screen then readies the ball at its own moment.
                bool overHome = false;
                for (const ReplayDecision& d : replay.decisions)
                    overHome = overHome || d.kind == ReplayDecision::Bonus;
                if (!overHome) {
                    EXPECT_EQ(shown.hash, replay.outcome.hash) << "bot " << int(bot);
                }
            }
            ResetGlobals();
        }
    }
}

}  // namespace
}  // namespace zentrak::test
