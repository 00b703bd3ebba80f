#pragma once
// Runs recorded in a headless world (the autopilot, or the piece checker's human-like player) and
// their re-plays, for the replay tests.

#include <cstdint>
#include <vector>

#include "replay/Replay.h"
#include "replay/ReplayWorld.h"

namespace zentrak::test {

enum class Bot { Autopilot, Human };

// The replays of the first `runs` runs a bot plays in one world of this seed (the autopilot ends
// each run after runSeconds of play; the human-like player plays until it loses, and the back key
// declines the continue and leaves the result).
std::vector<Replay> RecordRuns(Bot bot, uint32_t seed, int runs, float runSeconds = 20);

// The verdict of a re-play in a fresh ReplayWorld of the shipped pieces.
ReplayVerdict Replayed(const Replay& replay);

}  // namespace zentrak::test
