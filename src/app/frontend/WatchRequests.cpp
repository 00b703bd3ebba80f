#include "app/frontend/WatchRequests.h"

#include "replay/ReplayFile.h"
#include "replay/ReplayShelf.h"

namespace zentrak {

void WatchRequests::SetShelf(const ReplayShelf* shelf, uint64_t contentHash) {
    shelf_ = shelf;
    contentHash_ = contentHash;
    ReadBest();
}

void WatchRequests::Kept(const Replay& run) {
    last_ = run;
    ReadBest();
}

// The best run is read when the shelf changes (a world made, a run kept), never while a frame
// draws: home only asks whether there is one.
void WatchRequests::ReadBest() {
    best_.reset();
    if (!shelf_) return;
    for (const std::string& path : shelf_->Best()) {
        std::string error;
        std::optional<Replay> run = ReplayFile::Read(path, error);
        if (run && run->contentHash == contentHash_) {
            best_ = std::move(run);
            return;
        }
    }
}

void WatchRequests::WatchLastRun() {
    if (last_) asked_ = last_;
}

void WatchRequests::WatchBestRun() {
    if (best_) asked_ = best_;
}

std::optional<Replay> WatchRequests::TakeAsked() {
    std::optional<Replay> asked = std::move(asked_);
    asked_.reset();
    return asked;
}

}  // namespace zentrak
