#pragma once
// ShelfReplaySource: the online leaderboard's replays, from the data folder's shelf of best runs:
// the file of the best run that scored a given score, as its bytes.

#include "platform/services/ReplaySource.h"

namespace zentrak {

class ReplayShelf;

class ShelfReplaySource final : public IReplaySource {
public:
    // `shelf`: not owned; outlives this source.
    explicit ShelfReplaySource(const ReplayShelf& shelf) : shelf_(shelf) {}
    std::optional<std::string> ReplayOfScore(int64_t score) override;

private:
    const ReplayShelf& shelf_;
};

}  // namespace zentrak
