#pragma once
// Runs recorded by the bots in a headless world and their re-plays, for the replay tests.

#include <cstdint>
#include <vector>

#include "app/bots/BotRuns.h"
#include "replay/Replay.h"
#include "replay/ReplayWorld.h"

namespace zentrak::test {

using Bot = BotRuns::Bot;

// BotRuns::Record on the shipped assets, with the process-wide state reset around it.
std::vector<Replay> RecordRuns(Bot bot, uint32_t seed, int runs, float runSeconds = 20);

// The verdict of a re-play in a fresh ReplayWorld of the shipped pieces.
ReplayVerdict Replayed(const Replay& replay);

}  // namespace zentrak::test
