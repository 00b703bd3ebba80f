#include "platform/services/LeaderboardOnline.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/base/Log.h"

namespace zentrak {
namespace {

constexpr const char* kBoard = "lb_zentrak";

std::string PlayerPath(const std::string& dataDir) {
    return dataDir.empty() ? std::string() : dataDir + "/" + LeaderboardOnline::kPlayerFile;
}

// The player file: the server's address, the id, the secret and the name, one a line. Only the
// player may read it: the secret is their credential.
std::optional<OnlinePlayer> LoadPlayer(const std::string& path, const std::string& serverUrl) {
    if (path.empty()) return std::nullopt;
    std::ifstream in(path);
    std::string url;
    OnlinePlayer p;
    if (!std::getline(in, url) || !std::getline(in, p.id) || !std::getline(in, p.secret) ||
        !std::getline(in, p.name) || url != serverUrl || p.id.empty() || p.secret.empty())
        return std::nullopt;
    // The id goes into the server's paths: only the plain hex the server hands out.
    for (const char c : p.id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    return p;
}

void SavePlayer(const std::string& path, const std::string& serverUrl, const OnlinePlayer& p) {
    if (path.empty()) return;
    const std::string temp = path + ".tmp";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::string text = serverUrl + "\n" + p.id + "\n" + p.secret + "\n" + p.name + "\n";
    const bool ok =
        fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fsync(fd) == 0;
    if (fd >= 0) close(fd);
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        Log::Write("Leaderboard: could not save the online player in " + path);
    }
}

}  // namespace

LeaderboardOnline::LeaderboardOnline(LeaderboardLocal& local, std::unique_ptr<ILeaderboardServer> server,
                                     std::string serverUrl, std::string dataDir, bool inlineWork)
    : local_(local),
      server_(std::move(server)),
      serverUrl_(std::move(serverUrl)),
      dataDir_(std::move(dataDir)),
      inline_(inlineWork),
      outbox_(dataDir_.empty() ? std::string() : dataDir_ + "/" + kOutboxFolder) {
    results_.reserve(8);
    applying_.reserve(8);
    if (!inline_) worker_ = std::thread([this] { Work(); });
    // Runs left waiting by an earlier session are counted (and sent once signed in).
    Queue([this] {
        const size_t waiting = outbox_.Names().size();
        Deliver([this, waiting] { pending_ = waiting; });
    });
}

LeaderboardOnline::~LeaderboardOnline() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void LeaderboardOnline::Queue(Job work) {
    if (inline_) {
        work();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void LeaderboardOnline::Deliver(Job result) {
    std::lock_guard lock(mutex_);
    results_.push_back(std::move(result));
}

void LeaderboardOnline::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

bool LeaderboardOnline::EnsurePlayer() {
    if (!workerPlayer_.id.empty()) return true;
    if (auto saved = LoadPlayer(PlayerPath(dataDir_), serverUrl_)) {
        workerPlayer_ = *saved;
        return true;
    }
    auto made = server_->CreatePlayer();
    if (!made) return false;
    workerPlayer_ = *made;
    SavePlayer(PlayerPath(dataDir_), serverUrl_, workerPlayer_);
    return true;
}

void LeaderboardOnline::Connect() {
    if (announced_ || connecting_) return;
    connecting_ = true;
    offlineAnswered_ = false;
    local_.Connect();
    Queue([this] { Probe(); });
}

// On the worker: signs in, and when the server answers sends what waits and fetches the board.
void LeaderboardOnline::Probe() {
    const bool reached = EnsurePlayer() && server_->Healthy();
    const OnlinePlayer player = workerPlayer_;
    if (reached) {
        SendOutbox();
        Refresh();
    }
    Deliver([this, reached, player] {
        offlineAnswered_ = !reached;
        if (reached) {
            online_ = true;
            player_ = player;
        } else {
            WentOffline();
        }
        ++revision_;
    });
}

void LeaderboardOnline::WentOffline() {
    online_ = false;
    retryLeft_ = kRetrySeconds;
}

// On the worker. Stops at the first run the server cannot take now, to try again later.
void LeaderboardOnline::SendOutbox() {
    int64_t rank = -1;
    bool stopped = false;
    for (const std::string& name : outbox_.Names()) {
        const RunAnswer answer = server_->SubmitRun(workerPlayer_, outbox_.Read(name));
        if (answer.kind == RunAnswer::Kind::Retry) {
            stopped = true;
            break;
        }
        if (answer.kind == RunAnswer::Kind::Refused)
            Log::Write("Leaderboard: the server refused a run: " + answer.reason);
        else
            rank = answer.rank;
        outbox_.Remove(name);
    }
    const size_t waiting = outbox_.Names().size();
    Deliver([this, rank, waiting, stopped] {
        pending_ = waiting;
        if (rank >= 0) ownRank_ = rank;
        if (stopped && retryLeft_ <= 0) retryLeft_ = kRetrySeconds;
        ++revision_;
    });
}

// On the worker: the global top and the player's rank.
void LeaderboardOnline::Refresh() {
    auto top = server_->Top(kTopCount);
    const auto rank = top ? server_->RankOf(workerPlayer_.id) : std::nullopt;
    Deliver([this, top = std::move(top), rank]() mutable {
        if (!top || !rank) {
            WentOffline();
        } else {
            online_ = true;
            top_ = std::move(*top);
            ownRank_ = *rank;
        }
        ++revision_;
    });
}

void LeaderboardOnline::SubmitScore(std::string_view id, int64_t score) {
    if (!announced_) return;
    local_.SubmitScore(id, score);
    if (id != kBoard || !replays_) return;
    const bool online = online_;
    Queue([this, score, online] {
        // Found on the worker: the replay store reads files.
        const auto replay = replays_->ReplayOfScore(score);
        if (!replay) return;
        outbox_.Add(*replay);
        const size_t waiting = outbox_.Names().size();
        Deliver([this, waiting] { pending_ = waiting; });
        if (online && EnsurePlayer()) SendOutbox();
    });
}

void LeaderboardOnline::ShowLeaderboard(std::string_view id) {
    if (!announced_) return;
    local_.ShowLeaderboard(id);
    if (online_) Queue([this] { Refresh(); });
}

void LeaderboardOnline::Rename(std::string name) {
    if (!online_) return;
    renameProblem_.clear();
    Queue([this, name = std::move(name)] {
        const std::string problem = server_->Rename(workerPlayer_, name);
        if (problem.empty()) {
            workerPlayer_.name = name;
            SavePlayer(PlayerPath(dataDir_), serverUrl_, workerPlayer_);
            Refresh();
        }
        Deliver([this, name, problem] {
            if (problem.empty()) player_.name = name;
            renameProblem_ = problem;
            ++revision_;
        });
    });
}

void LeaderboardOnline::Step(float dt) {
    local_.Step(dt);
    {
        std::lock_guard lock(mutex_);
        applying_.swap(results_);
    }
    for (Job& result : applying_) result();
    applying_.clear();

    if (connecting_ && local_.IsConnected() && (online_ || offlineAnswered_)) {
        connecting_ = false;
        announced_ = true;
        NotifyPlayerConnected();
    }
    // Offline (or with runs the server could not take yet): ask again now and then.
    if (announced_ && retryLeft_ > 0) {
        retryLeft_ -= dt;
        if (retryLeft_ <= 0) Queue([this] { Probe(); });
    }
}

}  // namespace zentrak
