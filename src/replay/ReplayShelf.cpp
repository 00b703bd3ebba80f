/*
 * Keeps replays as plain files without an index: kind and number come from the file name, the
 * score from decoding the file, and each call lists the folder afresh. Keep sweeps up leftovers,
 * writes the new run under the next number and trims last, so a new file is in place before an old
 * one goes. Recent and Best only list and sort.
 */
#include "replay/ReplayShelf.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/base/Log.h"
#include "replay/ReplayFile.h"

namespace zentrak {
namespace fs = std::filesystem;

std::vector<ReplayShelf::Entry> ReplayShelf::List(const char* kind, bool withScores) const {
    std::vector<Entry> found;
    std::error_code ec;
    const std::string prefix = std::string(kind) + "-";
    // With ec, a folder that cannot be opened gives an empty range instead of an exception.
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        // 12 is eight digits and ".ztr": "recent-00000042.ztr" has 7 + 12 characters.
        if (name.size() != prefix.size() + 12 || name.rfind(prefix, 0) != 0 || !name.ends_with(".ztr"))
            continue;
        char* end = nullptr;
        const long number = std::strtol(name.c_str() + prefix.size(), &end, 10);
        // strtol stops at the first character that is no digit, so "recent-1234x678.ztr" is passed
        // over.
        if (end != name.c_str() + prefix.size() + 8) continue;
        int32_t score = -1;  // unreadable: first to go
        if (withScores) {
            std::string why;
            if (const auto replay = ReplayFile::Read(entry.path().string(), why))
                score = replay->outcome.score;
        }
        found.push_back({entry.path().string(), number, score});
    }
    return found;
}

bool ReplayShelf::Keep(const Replay& replay) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // What a kill mid-write left behind is only a half-written new file.
    for (const auto& entry : fs::directory_iterator(folder_, ec))
        if (entry.path().extension() == ".new") fs::remove(entry.path(), ec);
    std::vector<Entry> recent = List("recent", false), best = List("best", true);
    // Both lists count, since a best run may outlast the recent ones: with only best 7 left, the
    // next run is 8 and no name is reused.
    long number = 0;
    for (const auto* list : {&recent, &best})
        for (const Entry& e : *list) number = std::max(number, e.number);
    ++number;
    char name[48];
    const std::string bytes = ReplayFile::Encode(replay);
    std::string why;
    std::snprintf(name, sizeof name, "/recent-%08ld.ztr", number);
    if (!ReplayFile::WriteBytes(folder_ + name, bytes, why)) {
        Log::Write("Replay: cannot keep the run in " + folder_ + ": " + why);
        // Returns before the trimming, so a failed write costs no older run.
        return false;
    }
    recent.push_back({folder_ + name, number, replay.outcome.score});
    const auto better = [](const Entry& a, const Entry& b) {
        return a.score != b.score ? a.score > b.score : a.number < b.number;
    };
    std::sort(best.begin(), best.end(), better);
    // Strictly higher, so the earlier of equal scores stays: with 900, 700, 500 kept, a 500 is not
    // added, but a 501 is and pushes the 500 out. back() needs the sort above and is read only
    // when the list is full.
    if (best.size() < static_cast<size_t>(BEST) || replay.outcome.score > best.back().score) {
        std::snprintf(name, sizeof name, "/best-%08ld.ztr", number);
        // A failure here still leaves Keep true, because the run is already kept as a recent one.
        if (ReplayFile::WriteBytes(folder_ + name, bytes, why)) {
            best.push_back({folder_ + name, number, replay.outcome.score});
            std::sort(best.begin(), best.end(), better);
        }
    }
    std::sort(recent.begin(), recent.end(),
              [](const Entry& a, const Entry& b) { return a.number > b.number; });
    // Starts at the first surplus entry, so a shelf that is not yet full loses nothing.
    for (size_t i = RECENT; i < recent.size(); ++i) fs::remove(recent[i].path, ec);
    for (size_t i = BEST; i < best.size(); ++i) fs::remove(best[i].path, ec);
    return true;
}

std::vector<std::string> ReplayShelf::Recent() const {
    std::vector<Entry> recent = List("recent", false);
    std::sort(recent.begin(), recent.end(),
              [](const Entry& a, const Entry& b) { return a.number > b.number; });
    std::vector<std::string> paths;
    for (const Entry& e : recent) paths.push_back(e.path);
    return paths;
}

std::vector<std::string> ReplayShelf::Best() const {
    std::vector<Entry> best = List("best", true);
    std::sort(best.begin(), best.end(), [](const Entry& a, const Entry& b) {
        return a.score != b.score ? a.score > b.score : a.number < b.number;
    });
    std::vector<std::string> paths;
    for (const Entry& e : best)
        if (e.score >= 0) paths.push_back(e.path);
    return paths;
}

}  // namespace zentrak
