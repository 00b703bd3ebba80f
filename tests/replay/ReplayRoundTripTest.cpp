#include <gtest/gtest.h>

#include "replay/ReplayFile.h"
#include "support/ReplaySupport.h"

namespace zentrak::test {
namespace {

// Runs played one after another in one world (so the later ones start from whatever the earlier
// ones left) re-play in a fresh world to the same outcome and the same state at every checkpoint,
// also after a trip through the file form.
TEST(ReplayRoundTripTest, RunsOfOneWorldRePlayTheSameInAFreshOne) {
    for (Bot bot : {Bot::Autopilot, Bot::Human}) {
        const std::vector<Replay> replays = RecordRuns(bot, 7, 3);
        ASSERT_EQ(replays.size(), 3u) << "bot " << int(bot);
        for (size_t i = 0; i < replays.size(); ++i) {
            std::string error;
            const auto decoded = ReplayFile::Decode(ReplayFile::Encode(replays[i]), error);
            ASSERT_TRUE(decoded) << error;
            const ReplayVerdict v = Replayed(*decoded);
            EXPECT_TRUE(v.same) << "bot " << int(bot) << " run " << i << ": steps " << v.outcome.steps
                                << " vs " << replays[i].outcome.steps << ", score " << v.outcome.score
                                << " vs " << replays[i].outcome.score << ", first different step "
                                << v.firstDifferentStep;
            EXPECT_GT(replays[i].outcome.steps, 60);
        }
    }
}

}  // namespace
}  // namespace zentrak::test
