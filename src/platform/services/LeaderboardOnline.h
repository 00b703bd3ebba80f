#pragma once
// LeaderboardOnline: the leaderboard service backed by zentrak-server, with the device's own
// board (LeaderboardLocal) beside it for when the server cannot be reached.
//
// The operations and their order are the service's: Connect signs in (the player is made on the
// server at first use and kept in the data folder), the player-connected notification comes once
// the server has answered, or, when it has not, once the device's board is ready (offline).
// SubmitScore puts the score on the device's board and the run's replay in the outbox, which
// is sent whenever the server answers (retried every kRetrySeconds while offline). ShowLeaderboard
// opens the screen and fetches the global top and the player's own rank.
//
// Server calls run one job at a time, on a worker thread (the desktop's calls block) or, inline,
// on the frame's thread (the headless runner; the browser, whose calls answer later from the
// page's event loop). Either way their results are applied in Step, on the frame's thread, so the
// frame does no I/O and a slow server never stalls it.
//
// When the server's address is only a guess (the web page's own origin, which may be a plain web
// host), a place that answers but is no zentrak-server is taken as none: one log line, and the
// device's board for the rest of the session, as without a server.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Scene.h"
#include "platform/services/Leaderboard.h"
#include "platform/services/LeaderboardLocal.h"
#include "platform/services/LeaderboardServer.h"
#include "platform/services/ReplaySource.h"
#include "platform/services/SubmissionOutbox.h"

namespace zentrak {

class LeaderboardOnline final : public ILeaderboard, public FrameSystem {
public:
    static constexpr float kRetrySeconds = 30;
    static constexpr int kTopCount = 10;
    static constexpr const char* kPlayerFile = "online-player.txt";
    static constexpr const char* kOutboxFolder = "leaderboard-outbox";

    // `local`: the device's board, stepped by this service; `serverUrl` names the server the saved
    // player belongs to; `dataDir`: where the player and the outbox are kept (empty: memory).
    // `inlineWork`: server calls run at once on the caller's thread (tests; a browser without
    // threads); their results still apply in Step.
    LeaderboardOnline(LeaderboardLocal& local, std::unique_ptr<ILeaderboardServer> server,
                      std::string serverUrl, std::string dataDir, bool inlineWork = false);
    ~LeaderboardOnline() override;  // waits for the call in progress

    // Where SubmitScore finds the replay behind a score (not owned, outlives this service; asked
    // on the worker; may stay unset: scores then stay on the device's board).
    void SetReplaySource(IReplaySource* source) { replays_ = source; }

    bool IsConnected() const override { return announced_; }
    bool IsOnline() const { return online_; }
    // False once a guessed address was found to be no zentrak-server: the device's board only.
    bool HasServer() const { return !noServer_; }
    bool IsConnecting() const { return connecting_; }
    void Connect() override;
    void SubmitScore(std::string_view id, int64_t score) override;
    void ShowLeaderboard(std::string_view id) override;
    void Step(float dt) override;

    // The address is the page's origin, not a setting (see above).
    void SetServerGuessed(bool guessed) { guessed_ = guessed; }

    // Renames the player on the server; the outcome shows in OwnName() or RenameRefusal().
    void Rename(std::string name);

    LeaderboardLocal& Local() { return local_; }
    // The global top (best first), the player's rank (0: no run yet) and name, as last fetched.
    const std::vector<OnlineEntry>& Top() const { return top_; }
    int64_t OwnRank() const { return ownRank_; }
    const std::string& OwnName() const { return player_.name; }
    const std::string& OwnId() const { return player_.id; }
    // Why the last rename was refused; Renamed when it was not (or none was asked yet).
    RenameAnswer::Kind RenameRefusal() const { return renameRefusal_; }
    // Runs waiting in the outbox, as last counted.
    size_t PendingRuns() const { return pending_; }
    // Grows on every change the screen must redraw.
    uint64_t Revision() const { return revision_ + local_.Revision(); }

private:
    using Finish = std::function<void()>;
    // Work for the server, which calls its Finish when its last answer is in (the next job waits
    // for that), and a result to apply in Step.
    using Job = std::function<void(Finish)>;
    using Result = std::function<void()>;
    void Queue(Job work);
    void Deliver(Result result);
    void Work();
    void RunInline();

    // The job's own (worker or inline) steps, each going on with `then` once answered.
    // The saved player, or a new one made on the server and saved: `then(known)`.
    void EnsurePlayer(std::function<void(bool)> then);
    void Probe(Finish then);
    void Probed(ServerHealth health, Finish then);
    void SendOutbox(Finish then);
    void SendFrom(std::vector<std::string> names, size_t next, int64_t rank, Finish then);
    void Refresh(Finish then);
    void WentOffline();

    LeaderboardLocal& local_;
    std::unique_ptr<ILeaderboardServer> server_;
    std::string serverUrl_;
    std::string dataDir_;
    bool inline_;
    bool guessed_ = false;
    IReplaySource* replays_ = nullptr;

    // The frame's thread's view.
    bool online_ = false;
    bool connecting_ = false;
    bool announced_ = false;
    bool offlineAnswered_ = false;
    bool noServer_ = false;
    float retryLeft_ = 0;
    std::vector<OnlineEntry> top_;
    int64_t ownRank_ = 0;
    RenameAnswer::Kind renameRefusal_ = RenameAnswer::Kind::Renamed;
    size_t pending_ = 0;
    uint64_t revision_ = 0;
    OnlinePlayer player_;

    // The worker's own: only it touches these.
    OnlinePlayer workerPlayer_;
    SubmissionOutbox outbox_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<Result> results_;
    std::vector<Result> applying_;
    bool stopping_ = false;
    bool inlineBusy_ = false;     // inline: a job has not finished yet
    bool inlineRunning_ = false;  // inline: RunInline is on the stack
    std::thread worker_;
};

}  // namespace zentrak
