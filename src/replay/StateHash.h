#pragma once
// StateHash: a 64-bit hash of what the simulation holds for a run: the ball (place, scale, state,
// items, off-floor count), the view (place, tilt, zoom, speed) and every piece laid (each object's
// place, turn and scale, children included, and whether it is shown). Hashed from the values
// themselves, bit for bit, so two builds agree only when they computed exactly the same run.

#include <cstdint>

namespace zentrak {

class PlayfieldScene;

class StateHash {
public:
    static uint64_t Of(const PlayfieldScene& playfield);
    // Folds a checkpoint into the chain that a replay's outcome holds.
    static uint64_t Chain(uint64_t chain, uint64_t checkpoint);
};

}  // namespace zentrak
