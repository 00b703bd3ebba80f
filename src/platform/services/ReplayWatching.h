#pragma once
// ReplayWatching: what the screens ask of the kept runs: whether the run that just ended and the
// best run can be watched, and to watch one. A replay is shown in a world of its own, with no data
// folder: the front end swaps worlds at the end of the frame that asked (app/frontend/WorldSwap).
//
// WatchControls: how the replay shown plays; the watch bar and the keys write them, the front end
// reads them every frame.

namespace zentrak {

class IReplayWatching {
public:
    virtual ~IReplayWatching() = default;
    virtual bool HasLastRun() const = 0;
    virtual bool HasBestRun() const = 0;
    // Asks for the run to be shown from the end of this frame on; nothing when there is none.
    virtual void WatchLastRun() = 0;
    virtual void WatchBestRun() = 0;
};

struct WatchControls {
    static constexpr int SPEEDS[] = {1, 2, 4};
    int speed = 1;           // steps of the replay per step of the game's clock
    bool skipToEnd = false;  // every step left, in one frame
    bool leave = false;      // back: the replay is left at the end of the frame
};

}  // namespace zentrak
