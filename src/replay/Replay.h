#pragma once
// Replay: everything that decides one run, and what it gave. A run starts when its level is laid
// fresh at home (the random source reseeded with the run's seed) and ends at its result; between
// them a replay holds each step's finger events that reach the play field and the hub decisions
// taken by the screens (Ready, a continue, the result). Re-played in a ReplayWorld it gives the
// same run, step for step and bit for bit, on every build. The file form is ReplayFile's
// (docs/replay-format.md).

#include <cstdint>
#include <string>
#include <vector>

namespace zentrak {

// The stored player data a run reads.
struct ReplayStart {
    uint32_t runSeed = 0;
    int32_t level = 1;
    int32_t shieldItems = 0;
    int32_t wingItems = 0;
    int32_t speedLevel = 0;
    int32_t scoreLevel = 0;
};

// A finger event that reached the play field, in quarter canvas pixels (the field is given the
// positions on that grid, so a replay holds them exactly).
struct ReplayTouch {
    int32_t step = 0;  // 1: the first step after the level was laid
    int32_t finger = 0;
    uint8_t phase = 0;  // PointerPhase: 0 down, 1 move, 2 up
    int32_t x = 0, y = 0;
};

// A hub event raised by the screens that the play field hears, and where in the step it came.
struct ReplayDecision {
    enum Kind : uint8_t { Ready, Continue, Result, Exit, Resume, Bonus, KindCount };
    enum Place : uint8_t { BeforeInput, InTweens, AfterStep, PlaceCount };
    int32_t step = 0;
    Kind kind = Ready;
    Place place = BeforeInput;
};

struct ReplayOutcome {
    int32_t score = 0;
    int32_t coins = 0;
    int32_t steps = 0;  // the step of the result
    uint64_t hash = 0;  // the state hash chained over every step's checkpoint (StateHash)
    friend bool operator==(const ReplayOutcome&, const ReplayOutcome&) = default;
};

struct Replay {
    uint64_t contentHash = 0;  // the level pieces and tables the run was played on (ContentHash)
    ReplayStart start;
    std::vector<ReplayTouch> touches;       // in step order
    std::vector<ReplayDecision> decisions;  // in step order
    ReplayOutcome outcome;
    std::vector<uint32_t> checkpoints;  // the state hash after every 60th step, low 32 bits
};

// Hex of a 64-bit hash, 16 digits.
std::string HashHex(uint64_t hash);

}  // namespace zentrak
