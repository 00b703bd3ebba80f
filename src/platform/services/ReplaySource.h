#pragma once
// IReplaySource: where the online leaderboard finds the replay of the run behind a score it
// submits (the game's replay store provides it).

#include <cstdint>
#include <optional>
#include <string>

namespace zentrak {

class IReplaySource {
public:
    virtual ~IReplaySource() = default;
    // The bytes of the replay of a run that scored `score`; nullopt when none is kept. Called on
    // the online leaderboard's worker thread.
    virtual std::optional<std::string> ReplayOfScore(int64_t score) = 0;
};

}  // namespace zentrak
