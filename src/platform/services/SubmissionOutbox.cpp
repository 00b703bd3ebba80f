/*
 * Keeps replays under names made of a sequence number and a hash, as files or, with an empty
 * folder path, as pairs in memory. Add goes through Names and Read to see whether the bytes are
 * already held, then picks a number above those in use. The folder is listed afresh at each call;
 * only next_ carries over between calls.
 */
#include "platform/services/SubmissionOutbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/Log.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif

namespace zentrak {
namespace {

constexpr const char* kSuffix = ".replay";

// FNV-1a: tells the same replay apart from another, for the file's name.
uint64_t Fingerprint(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (const unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Zero padding makes text order match number order. Sequence 7 gives 000000000007, a dash, 16 hex
// digits and the suffix: 12 + 1 + 16 + 7 = 36 characters, the length Names checks.
std::string Name(uint64_t sequence, uint64_t fingerprint) {
    char name[64];
    std::snprintf(name, sizeof name, "%012llu-%016llx%s", static_cast<unsigned long long>(sequence),
                  static_cast<unsigned long long>(fingerprint), kSuffix);
    return name;
}

std::string FingerprintOf(const std::string& name) {
    return name.substr(13, 16);
}

bool WriteSynced(const std::string& path, const std::string& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        // One write may take only part of the bytes, so the loop goes on from `done`; an error
        // leaves it short and the size check below fails.
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const bool ok = done == bytes.size() && fsync(fd) == 0;
    close(fd);
    return ok;
}

// A rename or removal changes the folder's own entry, which syncing the file does not cover.
void SyncFolder(const std::string& folder) {
#ifdef __EMSCRIPTEN__
    (void)folder;
    WebPage::PersistData();  // the file system is memory until the page mirrors it
#else
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
#endif
}

}  // namespace

SubmissionOutbox::SubmissionOutbox(std::string folder) : folder_(std::move(folder)) {}

std::vector<std::string> SubmissionOutbox::Names() const {
    std::vector<std::string> names;
    if (folder_.empty()) {
        for (const auto& [name, bytes] : memory_) names.push_back(name);
        return names;
    }
    std::error_code ec;
    // With `ec`, a folder not yet created gives an empty list instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator(folder_, ec)) {
        const std::string name = e.path().filename().string();
        // A temporary file left by a kill is not a replay; only whole files count.
        if (name.size() == 36 && name.ends_with(kSuffix) && name[12] == '-') names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool SubmissionOutbox::Add(const std::string& replay) {
    const uint64_t fingerprint = Fingerprint(replay);
    const auto names = Names();
    // Equal hashes only pick candidates; the bytes decide, so a collision cannot drop a new
    // replay.
    for (const std::string& n : names)
        if (FingerprintOf(n) == FingerprintOf(Name(0, fingerprint)) && Read(n) == replay) return true;
    uint64_t sequence = next_;
    // next_ starts at 0 in a new object, so numbering resumes after the newest name: 41 gives 42.
    // The max keeps a number from being reused once its replay is removed.
    if (!names.empty()) sequence = std::max<uint64_t>(sequence, std::stoull(names.back().substr(0, 12)) + 1);
    next_ = sequence + 1;
    const std::string name = Name(sequence, fingerprint);
    if (folder_.empty()) {
        memory_.emplace_back(name, replay);
        return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::string path = folder_ + "/" + name;
    const std::string temp = path + ".tmp";
    if (!WriteSynced(temp, replay) || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::filesystem::remove(temp, ec);
        Log::Write("Leaderboard: could not keep a run to send later in " + folder_);
        return false;
    }
    SyncFolder(folder_);
    return true;
}

std::string SubmissionOutbox::Read(const std::string& name) const {
    if (folder_.empty()) {
        for (const auto& [n, bytes] : memory_)
            if (n == name) return bytes;
        return {};
    }
    // A file that cannot be opened adds nothing to the stream, hence the empty result.
    std::ifstream in(folder_ + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void SubmissionOutbox::Remove(const std::string& name) {
    if (folder_.empty()) {
        std::erase_if(memory_, [&](const auto& m) { return m.first == name; });
        return;
    }
    std::error_code ec;
    std::filesystem::remove(folder_ + "/" + name, ec);
    SyncFolder(folder_);
}

}  // namespace zentrak
