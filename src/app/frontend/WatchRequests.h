#pragma once
// WatchRequests: the screens' way to the kept runs (IReplayWatching) for the game's world: the run
// that just ended (kept in memory) and the best run on the data folder's shelf. A request is only
// noted; the world swap takes it at the end of the frame.

#include <cstdint>
#include <optional>

#include "platform/services/ReplayWatching.h"
#include "replay/Replay.h"

namespace zentrak {

class ReplayShelf;

class WatchRequests final : public IReplayWatching {
public:
    // The game world's shelf (nullptr without a data folder) and the content its runs are played
    // on: a kept run of other content (an older version of the game) is not offered.
    void SetShelf(const ReplayShelf* shelf, uint64_t contentHash);
    // The run that just reached its result (the shelf has kept it by then).
    void Kept(const Replay& run);

    bool HasLastRun() const override { return last_.has_value(); }
    bool HasBestRun() const override { return best_.has_value(); }
    void WatchLastRun() override;
    void WatchBestRun() override;

    // The run asked for since the last call, if any.
    std::optional<Replay> TakeAsked();

private:
    void ReadBest();

    const ReplayShelf* shelf_ = nullptr;
    uint64_t contentHash_ = 0;  // of this game's runs
    std::optional<Replay> last_;
    std::optional<Replay> best_;
    std::optional<Replay> asked_;
};

}  // namespace zentrak
