/*
 * Records bot runs and replays them, emptying the log before and after each.
 */
#include "support/ReplaySupport.h"

#include "playfield/LevelPieceLoader.h"
#include "support/GameTest.h"

namespace zentrak::test {

std::vector<Replay> RecordRuns(Bot bot, uint32_t seed, int runs, float runSeconds) {
    ResetGlobals();
    std::vector<Replay> replays = BotRuns::Record(bot, seed, runs, ZENTRAK_ASSETS_DIR, runSeconds);
    ResetGlobals();
    return replays;
}

ReplayVerdict Replayed(const Replay& replay) {
    ResetGlobals();
    ReplayVerdict verdict;
    {
        // The inner block destroys the world before the final reset, so anything logged while it
        // goes is emptied too.
        ReplayWorld world(LevelPieceLoader::LoadDirectory(std::string(ZENTRAK_ASSETS_DIR) + "/levels"),
                          replay);
        verdict = world.Run();
    }
    ResetGlobals();
    return verdict;
}

}  // namespace zentrak::test
