#pragma once
// BotRuns: runs played by a bot in one headless world, kept as replays: the autopilot (each run
// ended after a set time of play) or the piece checker's human-like player (until it loses; the
// back key then declines the continue and leaves the result). Seeded: the same seed gives the
// same runs. The replay tests, the replay benchmark and the cross-build check
// (zentrak --record-runs) use them.

#include <cstdint>
#include <string>
#include <vector>

#include "replay/Replay.h"

namespace zentrak {

class BotRuns {
public:
    enum class Bot { Autopilot, Human };
    // The first `runs` runs of one world of this seed (fewer if they take more than five minutes
    // each). assetsDir: the folder holding levels/.
    static std::vector<Replay> Record(Bot bot, uint32_t seed, int runs, const std::string& assetsDir,
                                      float autopilotSeconds = 20);
    // zentrak --record-runs DIR [--runs N]: N seeded runs (half each bot) written to DIR as
    // run-NN.ztr, with their outcomes as JSON lines in DIR/outcomes.txt. The exit status.
    static int RecordToFolder(const std::string& dir, int runs, const std::string& assetsDir);
};

}  // namespace zentrak
