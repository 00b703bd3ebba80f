/*
 * Joins the device's own board with a remote server. The public calls run on the frame's thread
 * and queue jobs; a job goes from one server callback to the next until it calls its Finish, which
 * lets the next job start. Jobs work on workerPlayer_ and outbox_ and pass what the frame should
 * see to Deliver; Step applies those results in order, announces the sign-in and counts down to
 * the next probe. With a worker thread, one mutex guards the job queue, the results and the stop
 * flag. A job that did not call its Finish would hold up all later ones.
 */
#include "platform/services/LeaderboardOnline.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/base/Log.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif

namespace zentrak {
namespace {

// The board whose runs go to the server, spelled as in LeaderboardApi's paths; scores for other
// ids stay on the device.
constexpr const char* kBoard = "lb_zentrak";

// An empty folder gives an empty path, which LoadPlayer and SavePlayer take as nothing to read or
// write.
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
    // A missing file fails at the first getline, just as a short one fails later. A player saved
    // for another server address does not count either; EnsurePlayer then has a new one made, and
    // saving it replaces this file.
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
    // A short write counts as a failure. fsync comes before the rename, so that the final name is
    // not given to data that has yet to reach the disk.
    const bool ok =
        fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fsync(fd) == 0;
    if (fd >= 0) close(fd);
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        // The previous player file stays as it was, and workerPlayer_ still serves for this
        // session.
        std::remove(temp.c_str());
        Log::Write("Leaderboard: could not save the online player in " + path);
    }
#ifdef __EMSCRIPTEN__
    WebPage::PersistData();
#endif
}

}  // namespace

// The outbox path is built from dataDir_ because the parameter has already been moved from. This
// depends on dataDir_ being declared before outbox_ in the class, since members are initialised in
// that order.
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
    // The thread starts in the body, when all members exist, because Work uses the mutex and the
    // queue at once.
    if (!inline_) worker_ = std::thread([this] { Work(); });
    // Runs left waiting by an earlier session are counted (and sent once signed in).
    Queue([this](Finish finish) {
        // The outbox belongs to the jobs and pending_ to the frame, so the count travels through
        // Deliver and shows after a Step.
        const size_t waiting = outbox_.Names().size();
        Deliver([this, waiting] { pending_ = waiting; });
        finish();
    });
}

LeaderboardOnline::~LeaderboardOnline() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Jobs that have not started are dropped. The one in progress is waited for by the join,
        // because its callbacks use this object.
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void LeaderboardOnline::Queue(Job work) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(work));
    }
    // The mutex is released by now, as it must be: an inline job calls Deliver, which locks it
    // again on the same thread. Such a job may be finished before Queue returns, but its results
    // still wait for Step.
    if (inline_)
        RunInline();
    else
        wake_.notify_one();
}

// One job after another; a job that finishes within its call lets the next one start in this
// loop (no deeper stack), one that waits for the page's answer lets it start from there.
void LeaderboardOnline::RunInline() {
    // inlineRunning_ marks the loop and inlineBusy_ the job. When a job finishes within its call,
    // the nested RunInline returns here at once and the outer loop goes on. When the answer comes
    // later, the outer loop has ended and the call made by Finish starts a new one.
    if (inlineRunning_) return;
    inlineRunning_ = true;
    while (!inlineBusy_ && !jobs_.empty()) {
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set before the call, since the job may clear it again before it returns.
        inlineBusy_ = true;
        job([this] {
            inlineBusy_ = false;
            RunInline();
        });
    }
    inlineRunning_ = false;
}

void LeaderboardOnline::Deliver(Result result) {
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
            // The job is moved out and runs after the lock is gone, so the frame's thread can
            // queue work and collect results during a slow server call.
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The desktop's calls answer before they return; waiting keeps any other exchange right.
        bool finished = false;
        // `finished` is a local held by reference, which works because this turn of the loop does
        // not end before it is set. Setting it under the mutex keeps the wait below from missing
        // the wake-up.
        job([&] {
            std::lock_guard lock(mutex_);
            finished = true;
            wake_.notify_all();
        });
        std::unique_lock lock(mutex_);
        // New jobs and the destructor signal the same condition variable, so the predicate sends
        // the worker back to waiting until its own job is done.
        wake_.wait(lock, [&] { return finished; });
    }
}

// Looks in memory, then in the player file, and only then has the server make a player. Jobs run
// one at a time, so two of them cannot both make one.
void LeaderboardOnline::EnsurePlayer(std::function<void(bool)> then) {
    if (!workerPlayer_.id.empty()) return then(true);
    if (auto saved = LoadPlayer(PlayerPath(dataDir_), serverUrl_)) {
        workerPlayer_ = *saved;
        return then(true);
    }
    server_->CreatePlayer([this, then](std::optional<OnlinePlayer> made) {
        if (!made) return then(false);
        workerPlayer_ = *made;
        SavePlayer(PlayerPath(dataDir_), serverUrl_, workerPlayer_);
        then(true);
    });
}

void LeaderboardOnline::Connect() {
    if (announced_ || connecting_) return;
    connecting_ = true;
    offlineAnswered_ = false;
    // The device's board signs in alongside, because Step announces nothing until it is connected
    // as well.
    local_.Connect();
    Queue([this](Finish finish) { Probe(finish); });
}

// Asks whether the server is there (before making a player on it), signs in, and when it
// answers sends what waits and fetches the board.
void LeaderboardOnline::Probe(Finish then) {
    server_->Health([this, then](ServerHealth health) {
        if (health != ServerHealth::Up) return Probed(health, then);
        EnsurePlayer([this, then](bool known) {
            // A server that is up but gives no player is treated as unreachable, so it is asked
            // again later.
            if (!known) return Probed(ServerHealth::NoAnswer, then);
            // Waiting runs go out before the fetch, so that the top and the rank can already
            // include them.
            SendOutbox([this, then] { Refresh([this, then] { Probed(ServerHealth::Up, then); }); });
        });
    });
}

void LeaderboardOnline::Probed(ServerHealth health, Finish then) {
    // The player is copied into the result, because workerPlayer_ belongs to the jobs and may
    // change before Step applies this.
    Deliver([this, health, player = workerPlayer_] {
        offlineAnswered_ = health != ServerHealth::Up;
        if (health == ServerHealth::Up) {
            online_ = true;
            player_ = player;
        } else if (health == ServerHealth::NotServer && guessed_) {
            if (!noServer_)
                Log::Write("Leaderboard: " + serverUrl_ +
                           " is no zentrak-server (/v1/health); the board stays on this device");
            // Reached only for a guessed address; any other that answers NotServer goes offline
            // and is asked again. With retryLeft_ at 0 Step queues no more probes, and the two
            // flags keep SubmitScore, ShowLeaderboard and Rename from queueing work.
            noServer_ = true;
            online_ = false;
            retryLeft_ = 0;
        } else {
            WentOffline();
        }
        ++revision_;
    });
    // Comes after Deliver, so this result is in the list before the next job can add its own.
    then();
}

// Called only from delivered results, since these fields belong to the frame's thread. Each
// failure starts the full wait again.
void LeaderboardOnline::WentOffline() {
    online_ = false;
    retryLeft_ = kRetrySeconds;
}

// Oldest first; stops at the first run the server cannot take now, to try again later.
void LeaderboardOnline::SendOutbox(Finish then) {
    SendFrom(outbox_.Names(), 0, -1, std::move(then));
}

// Sends names[next] and continues with the following index from the answer, so one run is under
// way at a time. `rank` is that of the last accepted run, or -1 while there is none. If the second
// of three runs gets Retry, the first is gone from the outbox, the other two stay, and `sent`
// receives the first one's rank with `stopped` true.
void LeaderboardOnline::SendFrom(std::vector<std::string> names, size_t next, int64_t rank, Finish then) {
    // `stopped`: the server could not take a run now; ask again in a while.
    const auto sent = [this, then](int64_t rank, bool stopped) {
        const size_t waiting = outbox_.Names().size();
        Deliver([this, rank, waiting, stopped] {
            pending_ = waiting;
            if (rank >= 0) ownRank_ = rank;
            // A countdown already running is not pushed back.
            if (stopped && retryLeft_ <= 0) retryLeft_ = kRetrySeconds;
            ++revision_;
        });
        then();
    };
    if (next == names.size()) return sent(rank, false);
    const std::string replay = outbox_.Read(names[next]);
    server_->SubmitRun(workerPlayer_, replay,
                       [this, names = std::move(names), next, rank, then, sent](RunAnswer answer) mutable {
                           if (answer.kind == RunAnswer::Kind::Retry) return sent(rank, true);
                           if (answer.kind == RunAnswer::Kind::Refused)
                               Log::Write("Leaderboard: the server refused a run: " + answer.reason);
                           else
                               rank = answer.rank;
                           // A run leaves the outbox only after the server's answer, so one cut
                           // off midway is sent again, not lost. A refused run goes too, or it
                           // would hold up those behind it.
                           outbox_.Remove(names[next]);
                           SendFrom(std::move(names), next + 1, rank, then);
                       });
}

// The global top and the player's rank.
void LeaderboardOnline::Refresh(Finish then) {
    server_->Top(kTopCount, [this, then](std::optional<std::vector<OnlineEntry>> top) {
        const auto apply = [this, then](std::optional<std::vector<OnlineEntry>> top,
                                        std::optional<int64_t> rank) {
            Deliver([this, top = std::move(top), rank]() mutable {
                // Top and rank are applied together or not at all, so a failure of either call
                // leaves the last fetched values in place.
                if (!top || !rank) {
                    WentOffline();
                } else {
                    online_ = true;
                    top_ = std::move(*top);
                    ownRank_ = *rank;
                }
                ++revision_;
            });
            then();
        };
        if (!top) return apply(std::nullopt, std::nullopt);
        server_->RankOf(workerPlayer_.id, [apply, top = std::move(top)](std::optional<int64_t> rank) mutable {
            apply(std::move(top), rank);
        });
    });
}

void LeaderboardOnline::SubmitScore(std::string_view id, int64_t score) {
    if (!announced_) return;
    local_.SubmitScore(id, score);
    if (id != kBoard || !replays_ || noServer_) return;
    // online_ belongs to the frame's thread, so the job gets a copy. When offline the job only
    // stores the run and leaves sending it to the next probe that succeeds.
    const bool online = online_;
    Queue([this, score, online](Finish finish) {
        // Found in the job: the replay store reads files.
        const auto replay = replays_->ReplayOfScore(score);
        if (!replay) return finish();
        outbox_.Add(*replay);
        const size_t waiting = outbox_.Names().size();
        Deliver([this, waiting] { pending_ = waiting; });
        if (!online) return finish();
        EnsurePlayer([this, finish](bool known) {
            if (!known) return finish();
            SendOutbox(finish);
        });
    });
}

void LeaderboardOnline::ShowLeaderboard(std::string_view id) {
    if (!announced_) return;
    local_.ShowLeaderboard(id);
    renameRefusal_ = RenameAnswer::Kind::Renamed;  // a fresh opening forgets the last refusal
    // Refresh needs the player's id; online_ is first set after EnsurePlayer has found one, so the
    // check covers that too.
    if (online_) Queue([this](Finish finish) { Refresh(finish); });
}

void LeaderboardOnline::Rename(std::string name) {
    if (!online_) return;
    renameRefusal_ = RenameAnswer::Kind::Renamed;
    Queue([this, name = std::move(name)](Finish finish) {
        server_->Rename(workerPlayer_, name, [this, name, finish](RenameAnswer answer) {
            const auto told = [this, name, kind = answer.kind, finish] {
                Deliver([this, name, kind] {
                    if (kind == RenameAnswer::Kind::Renamed) player_.name = name;
                    renameRefusal_ = kind;
                    ++revision_;
                });
                finish();
            };
            if (answer.kind != RenameAnswer::Kind::Renamed) {
                Log::Write("Leaderboard: the name was not changed: " + answer.reason);
                return told();
            }
            // The jobs' copy and the file change first, then the board is fetched again, as its
            // entries carry names. `told` comes last, even when that fetch fails, and updates the
            // frame's copy of the name.
            workerPlayer_.name = name;
            SavePlayer(PlayerPath(dataDir_), serverUrl_, workerPlayer_);
            Refresh(told);
        });
    });
}

void LeaderboardOnline::Step(float dt) {
    local_.Step(dt);
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short and lets the results run without it. One delivered from
        // now on waits for the next Step.
        applying_.swap(results_);
    }
    for (Result& result : applying_) result();
    applying_.clear();

    // Needs the device's sign-in and some outcome from the server, good or bad. If the device's
    // sign-in is refused, nothing is announced whatever the server answers.
    if (connecting_ && local_.IsConnected() && (online_ || offlineAnswered_)) {
        connecting_ = false;
        announced_ = true;
        NotifyPlayerConnected();
    }
    // Offline (or with runs the server could not take yet): ask again now and then.
    if (announced_ && retryLeft_ > 0) {
        retryLeft_ -= dt;
        // At 0 or below the block above is skipped, so one probe is queued per countdown until a
        // result sets retryLeft_ again.
        if (retryLeft_ <= 0) Queue([this](Finish finish) { Probe(finish); });
    }
}

}  // namespace zentrak
