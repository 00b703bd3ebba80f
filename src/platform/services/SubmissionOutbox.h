#pragma once
// SubmissionOutbox: replays waiting to reach the online leaderboard, one file each in a folder of
// the data folder, so they survive the game being closed or killed while offline. A file is
// written whole (a temporary file, synced, then renamed) and the same replay is kept once. Without
// a folder they wait in memory.

#include <cstdint>
#include <string>
#include <vector>

namespace zentrak {

class SubmissionOutbox {
public:
    // `folder`: created when first needed; empty keeps the replays in memory.
    explicit SubmissionOutbox(std::string folder);

    // False when it could not be kept (the log says why).
    bool Add(const std::string& replay);
    // The waiting replays' names, oldest first.
    std::vector<std::string> Names() const;
    // The bytes of one; empty when it is gone.
    std::string Read(const std::string& name) const;
    void Remove(const std::string& name);

private:
    std::string folder_;
    std::vector<std::pair<std::string, std::string>> memory_;  // name, bytes
    uint64_t next_ = 0;
};

}  // namespace zentrak
