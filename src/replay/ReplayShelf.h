#pragma once
// ReplayShelf: the replays the data folder keeps: the last RECENT runs and the BEST best by score
// (a run can be both), in the folder's replays/ beside the store, never in it: a damaged or
// missing replay is nothing but a replay less, never damage of the player's data. Every file is
// written whole (ReplayFile::Write: a new file renamed over) and the shelf is trimmed after each
// run, so it holds at most RECENT + BEST files of at most ReplayFile::MAX_FILE_BYTES each (two
// more for a moment, or after a kill in that moment, until the next run is kept).
//
// Files: recent-NNNNNNNN.ztr and best-NNNNNNNN.ztr, N the run's number (counting up).

#include <string>
#include <vector>

#include "replay/Replay.h"

namespace zentrak {

class ReplayShelf {
public:
    static constexpr int RECENT = 20;
    static constexpr int BEST = 3;

    // folder: the replays folder (made when the first run is kept).
    explicit ReplayShelf(std::string folder) : folder_(std::move(folder)) {}

    // Keeps a finished run; false (and one log line) when the folder cannot be written.
    bool Keep(const Replay& replay);
    // Paths of the kept runs: the recent ones newest first, the best ones best first (the
    // earlier of equal scores first).
    std::vector<std::string> Recent() const;
    std::vector<std::string> Best() const;

private:
    struct Entry {
        std::string path;
        long number;
        int32_t score;
    };
    std::vector<Entry> List(const char* kind, bool withScores) const;

    std::string folder_;
};

}  // namespace zentrak
