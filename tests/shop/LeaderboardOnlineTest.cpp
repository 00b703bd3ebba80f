// The online leaderboard service against a server kept in memory: sign-in, the offline fallback,
// the durable outbox and what the screen reads.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <thread>

#include "platform/base/Log.h"
#include "platform/services/LeaderboardOnline.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

namespace zentrak {
namespace {

// No connection is made to it, since the servers in these tests answer from memory. It still
// matters as the address a saved player belongs to.
constexpr const char* kUrl = "http://127.0.0.1:8400";

// The server's behaviour as a test sets it; shared with the service, which owns the object.
struct ServerState {
    bool up = true;
    ServerHealth down = ServerHealth::NoAnswer;  // what Health says while not up
    // Counts each question, also those answered while down, so tests can tell how often the
    // service tries again.
    int healthAsked = 0;
    RunAnswer::Kind answer = RunAnswer::Kind::Accepted;
    int playersMade = 0;
    std::vector<std::string> runs;  // accepted replays, in order
    std::map<std::string, std::string> names;
};

// Answers at once, inside the call, from a state it only refers to. The state must outlive the
// server, and several servers can share one, which is how a test closes the game and starts it
// again against the same players and runs.
class MemoryServer final : public ILeaderboardServer {
public:
    explicit MemoryServer(ServerState& s) : s_(s) {}
    void Health(Done<ServerHealth> done) override {
        ++s_.healthAsked;
        done(s_.up ? ServerHealth::Up : s_.down);
    }
    void CreatePlayer(Done<std::optional<OnlinePlayer>> done) override {
        if (!s_.up) return done(std::nullopt);
        // The first player gets the id ending in "a1" and the name "Player 1001", the second "a2"
        // and "Player 1002". The id keeps its 16 characters up to nine players.
        const std::string id = "00000000000000a" + std::to_string(++s_.playersMade);
        s_.names[id] = "Player 100" + std::to_string(s_.playersMade);
        done(OnlinePlayer{id, "secret" + id, s_.names[id]});
    }
    void SubmitRun(const OnlinePlayer&, const std::string& replay, Done<RunAnswer> done) override {
        if (!s_.up) return done({});
        RunAnswer a{s_.answer, 0, s_.answer == RunAnswer::Kind::Refused ? "tampered" : ""};
        if (a.kind == RunAnswer::Kind::Accepted) {
            // The rank is simply the number of runs accepted so far, not a place by score: the
            // second run gets 2 even if it scored higher.
            s_.runs.push_back(replay);
            a.rank = static_cast<int64_t>(s_.runs.size());
        }
        done(a);
    }
    void Top(int limit, Done<std::optional<std::vector<OnlineEntry>>> done) override {
        if (!s_.up) return done(std::nullopt);
        std::vector<OnlineEntry> out;
        // The map gives the players in order of id, and each gets the next rank from 1 and a score
        // of 10. Players appear here without having sent a run, so a board with one entry needs
        // only a sign-in.
        for (const auto& [id, name] : s_.names)
            if (static_cast<int>(out.size()) < limit)
                out.push_back({static_cast<int64_t>(out.size()) + 1, id, name, 10});
        done(std::move(out));
    }
    void RankOf(const std::string&, Done<std::optional<int64_t>> done) override {
        if (!s_.up) return done(std::nullopt);
        done(static_cast<int64_t>(s_.runs.size()));
    }
    void Rename(const OnlinePlayer& p, const std::string& name, Done<RenameAnswer> done) override {
        if (!s_.up) return done({RenameAnswer::Kind::Failed, "the server cannot be reached"});
        // Counts bytes, which equals characters for the plain ASCII names used here.
        if (name.size() > 20) return done({RenameAnswer::Kind::TooLong, "too long"});
        s_.names[p.id] = name;
        done({RenameAnswer::Kind::Renamed, ""});
    }

private:
    ServerState& s_;
};

// Replays by score, as the game's replay store would give them.
struct Replays final : IReplaySource {
    std::optional<std::string> ReplayOfScore(int64_t score) override {
        // 404 is just the score chosen to have no replay and has nothing to do with an HTTP
        // status.
        if (score == 404) return std::nullopt;
        return "replay of " + std::to_string(score);
    }
};

class LeaderboardOnlineTest : public test::GameTest {
protected:
    // With inline work the server calls run on the test's own thread, so what a few Steps lead to
    // is the same on each run. Every service made here shares the fixture's local board, so tests
    // that play a second launch build a new board and service themselves.
    std::unique_ptr<LeaderboardOnline> Make(const std::string& url = kUrl) {
        auto lb = std::make_unique<LeaderboardOnline>(local, std::make_unique<MemoryServer>(server), url,
                                                      dir.Path(),
                                                      /*inlineWork=*/true);
        lb->SetReplaySource(&replays);
        return lb;
    }
    // Steps in frames of 0.1 seconds, counting both ends: 0.1 seconds gives two frames, at 0 and
    // at 0.1. Callers rely on that second frame when work begun in one frame is applied in the
    // next.
    static void Settle(LeaderboardOnline& lb, float seconds = LeaderboardLocal::kConnectSeconds) {
        for (float t = 0; t <= seconds; t += 0.1f) lb.Step(0.1f);
    }
    // Counts whatever is in the folder, temporary files too, so a leftover would fail the test.
    // The folder may not exist yet, and that counts as none.
    size_t OutboxFiles() const {
        const auto folder = std::filesystem::path(dir.Path()) / LeaderboardOnline::kOutboxFolder;
        if (!std::filesystem::exists(folder)) return 0;
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
    }

    struct Waiter {
        int calls = 0;
        void OnPlayerConnected() { ++calls; }
    };

    // These outlive the services, which are locals of the test bodies and so are destroyed before
    // the fixture. Tests change server between steps and read local directly to see what reached
    // the device's board.
    test::TempDir dir;
    ServerState server;
    Replays replays;
    LeaderboardLocal local{{}, &clock};
};

TEST_F(LeaderboardOnlineTest, SignsInOnceTheServerAnswersAndKeepsThePlayerForTheNextLaunch) {
    {
        // The end of this block closes the game; what the next service knows of the player has to
        // come from the folder.
        auto lb = Make();
        Waiter w;
        lb->SubscribePlayerConnected<&Waiter::OnPlayerConnected>(&w);
        lb->SubmitScore("lb_zentrak", 5);  // before signing in: ignored, as by every leaderboard service
        lb->Connect();
        EXPECT_TRUE(lb->IsConnecting());
        Settle(*lb);
        EXPECT_TRUE(lb->IsConnected());
        EXPECT_TRUE(lb->IsOnline());
        EXPECT_EQ(w.calls, 1);
        EXPECT_EQ(lb->OwnName(), "Player 1001");
        // The early score must reach neither place: not the server and not the device's board.
        EXPECT_TRUE(server.runs.empty());
        EXPECT_TRUE(local.Entries("lb_zentrak").empty());
    }
    // Only the player may read the file that holds their secret.
    struct stat st {};
    ASSERT_EQ(stat(dir.File(LeaderboardOnline::kPlayerFile).c_str(), &st), 0);
    // The mask leaves the permission bits, and 0600 is reading and writing for the owner and
    // nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A new local board starts signed out, as at a fresh launch, while the server state and the
    // folder are the ones used before.
    LeaderboardLocal again({}, &clock);
    auto lb = std::make_unique<LeaderboardOnline>(again, std::make_unique<MemoryServer>(server), kUrl,
                                                  dir.Path(), true);
    lb->Connect();
    Settle(*lb);
    // Still 1, so the second launch used the saved player instead of asking for a new one.
    EXPECT_EQ(server.playersMade, 1);
    EXPECT_EQ(lb->OwnName(), "Player 1001");
    // A saved player of another server is not this server's.
    LeaderboardLocal third({}, &clock);
    // Same folder and same server state, only the address differs, so the second player made below
    // is due to the address alone.
    auto other = std::make_unique<LeaderboardOnline>(third, std::make_unique<MemoryServer>(server),
                                                     "http://elsewhere:1", dir.Path(), true);
    other->Connect();
    Settle(*other);
    EXPECT_EQ(server.playersMade, 2);
}

// A server that answers only when the test lets it (calls run on the service's worker).
class HeldServer final : public ILeaderboardServer {
public:
    explicit HeldServer(std::future<void> release) : release_(std::move(release)) {}
    void Health(Done<ServerHealth> done) override {
        // Blocks the calling thread until the test releases it, so this server must not be used
        // with inline work: the test would wait for itself. Waiting again after the release
        // returns at once, because the future is not consumed.
        release_.wait();
        done(ServerHealth::Up);
    }
    void CreatePlayer(Done<std::optional<OnlinePlayer>> done) override {
        done(OnlinePlayer{"00000000000000b1", "s", "Player 2000"});
    }
    void SubmitRun(const OnlinePlayer&, const std::string&, Done<RunAnswer> done) override { done({}); }
    void Top(int, Done<std::optional<std::vector<OnlineEntry>>> done) override {
        done(std::vector<OnlineEntry>{});
    }
    void RankOf(const std::string&, Done<std::optional<int64_t>> done) override { done(0); }
    void Rename(const OnlinePlayer&, const std::string&, Done<RenameAnswer> done) override { done({}); }

private:
    std::future<void> release_;
};

TEST_F(LeaderboardOnlineTest, ConnectedOnlyOnceTheServerHasAnswered) {
    std::promise<void> release;
    // Leaves out inlineWork, so the calls run on the worker and the test thread stays free to
    // step.
    LeaderboardOnline lb(local, std::make_unique<HeldServer>(release.get_future()), kUrl, "");
    lb.Connect();
    Settle(lb, 2);  // the device's board is long ready; the server has not answered
    EXPECT_FALSE(lb.IsConnected());
    EXPECT_TRUE(lb.IsConnecting());
    // The checks above are EXPECT and not ASSERT, so this line is reached even when one fails and
    // the worker is not left waiting.
    release.set_value();
    // The answer arrives on another thread in real time, so each round steps once and sleeps a
    // millisecond. The limit of 2000 rounds turns an answer that does not come into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 2000 && !lb.IsConnected(); ++i) {
        lb.Step(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(lb.IsConnected());
    EXPECT_TRUE(lb.IsOnline());
}

TEST_F(LeaderboardOnlineTest, SubmitPutsTheScoreOnTheDeviceAndSendsItsReplay) {
    auto lb = Make();
    lb->Connect();
    Settle(*lb);
    lb->SubmitScore("lb_zentrak", 120);
    Settle(*lb, 0.1f);
    ASSERT_EQ(server.runs.size(), 1u);
    EXPECT_EQ(server.runs[0], "replay of 120");
    ASSERT_EQ(local.Entries("lb_zentrak").size(), 1u);
    // The server gives the count of accepted runs as the rank, so one run means 1.
    EXPECT_EQ(lb->OwnRank(), 1);
    EXPECT_EQ(lb->PendingRuns(), 0u);
    EXPECT_EQ(OutboxFiles(), 0u);
    lb->SubmitScore("lb_zentrak", 404);  // no replay kept for it: the device's board only
    lb->SubmitScore("other_board", 7);   // not the online board
    Settle(*lb, 0.1f);
    EXPECT_EQ(server.runs.size(), 1u);
    // 120 and 404 are on this board; the 7 went to another board and is not counted here.
    EXPECT_EQ(local.Entries("lb_zentrak").size(), 2u);
}

TEST_F(LeaderboardOnlineTest, OfflineShowsTheDeviceBoardKeepsRunsAcrossLaunchesAndSendsThemWhenBack) {
    server.up = false;
    {
        auto lb = Make();
        Waiter w;
        lb->SubscribePlayerConnected<&Waiter::OnPlayerConnected>(&w);
        lb->Connect();
        Settle(*lb);
        EXPECT_TRUE(lb->IsConnected());
        EXPECT_FALSE(lb->IsOnline());
        EXPECT_EQ(w.calls, 1);
        // Three submissions, two different replays: both 300s give the text "replay of 300", so
        // two runs are pending and two files are written.
        lb->SubmitScore("lb_zentrak", 300);
        lb->SubmitScore("lb_zentrak", 300);  // the same run once
        lb->SubmitScore("lb_zentrak", 200);
        lb->ShowLeaderboard("lb_zentrak");
        Settle(*lb, 0.1f);
        // With no server to ask, showing the leaderboard opens the device's own screen.
        EXPECT_TRUE(local.IsShowing());
        EXPECT_EQ(lb->PendingRuns(), 2u);
        EXPECT_EQ(OutboxFiles(), 2u);
    }  // the game closes while offline
    // This board is empty, so the two runs still pending below can only come from the outbox
    // folder.
    LeaderboardLocal again({}, &clock);
    auto lb = std::make_unique<LeaderboardOnline>(again, std::make_unique<MemoryServer>(server), kUrl,
                                                  dir.Path(), true);
    lb->Connect();
    Settle(*lb);
    EXPECT_FALSE(lb->IsOnline());
    EXPECT_EQ(lb->PendingRuns(), 2u);
    server.up = true;
    // Stops about a second short of a full retry wait; the 1.5 seconds below carry it over.
    Settle(*lb, LeaderboardOnline::kRetrySeconds - 1);
    EXPECT_TRUE(server.runs.empty());  // not asked again before its time
    Settle(*lb, 1.5f);
    EXPECT_TRUE(lb->IsOnline());
    ASSERT_EQ(server.runs.size(), 2u);
    EXPECT_EQ(server.runs[0], "replay of 300");  // oldest first
    EXPECT_EQ(lb->PendingRuns(), 0u);
    EXPECT_EQ(OutboxFiles(), 0u);
    // Nothing asked this service to show the board, so coming back online must have fetched the
    // top by itself.
    EXPECT_FALSE(lb->Top().empty());
}

TEST_F(LeaderboardOnlineTest, RefusedRunsAreDroppedAndBusyOnesKept) {
    auto lb = Make();
    lb->Connect();
    Settle(*lb);
    // Set after signing in, so the server stays reachable and only the run is put off.
    server.answer = RunAnswer::Kind::Retry;
    lb->SubmitScore("lb_zentrak", 10);
    Settle(*lb, 0.1f);
    EXPECT_EQ(lb->PendingRuns(), 1u);
    server.answer = RunAnswer::Kind::Refused;
    // Waits long enough for one more attempt, which now meets the refusal. The run leaves the
    // outbox without being accepted, so the server's list stays empty.
    Settle(*lb, LeaderboardOnline::kRetrySeconds + 0.5f);
    EXPECT_EQ(lb->PendingRuns(), 0u);
    EXPECT_TRUE(server.runs.empty());
}

TEST_F(LeaderboardOnlineTest, ShowFetchesTheGlobalTopAndRenameTakesTheServersWord) {
    auto lb = Make();
    lb->Connect();
    Settle(*lb);
    lb->ShowLeaderboard("lb_zentrak");
    Settle(*lb, 0.1f);
    // One sign-in made one player, and the server lists players even without a run.
    ASSERT_EQ(lb->Top().size(), 1u);
    const uint64_t before = lb->Revision();
    lb->Rename("Ada");
    Settle(*lb, 0.1f);
    EXPECT_EQ(lb->OwnName(), "Ada");
    // Renamed doubles as "nothing was refused", so this also has to replace the result of an
    // earlier attempt.
    EXPECT_EQ(lb->RenameRefusal(), RenameAnswer::Kind::Renamed);
    // The fetched board shows the new name without being opened again, and the revision rises so
    // that a screen can tell it should redraw.
    EXPECT_EQ(lb->Top()[0].name, "Ada");
    EXPECT_GT(lb->Revision(), before);
    // 33 characters against the server's limit of 20. The refusal must leave the name "Ada" in
    // place.
    lb->Rename("a name far too long for the board");
    Settle(*lb, 0.1f);
    EXPECT_EQ(lb->OwnName(), "Ada");
    EXPECT_EQ(lb->RenameRefusal(), RenameAnswer::Kind::TooLong);
}

// The web page asks its own origin, which may be a plain web host: one that answers but is no
// server is taken as none for the session; no answer at all is an offline phone, asked again.
TEST_F(LeaderboardOnlineTest, AGuessedAddressThatIsNoServerKeepsTheDeviceBoardWithOneLogLine) {
    struct Case {
        ServerHealth health;
        bool guessed;
        bool keepsAsking;
    };
    // Asking stops only when both hold: the address was guessed and something answered that is no
    // server. The other two rows each change one of these and must keep asking.
    const Case cases[] = {
        {ServerHealth::NotServer, true, false},
        {ServerHealth::NotServer, false, true},  // the address was set: its server may come back
        {ServerHealth::NoAnswer, true, true},
    };
    for (const Case& c : cases) {
        // Folder, server state and board are new for each case, so no saved player, pending run or
        // count carries over to the next.
        test::TempDir folder;
        ServerState state;
        state.up = false;
        state.down = c.health;
        LeaderboardLocal board;
        LeaderboardOnline lb(board, std::make_unique<MemoryServer>(state), kUrl, folder.Path(), true);
        lb.SetReplaySource(&replays);
        lb.SetServerGuessed(c.guessed);
        // Switched on before Connect so that the line about the address is caught, and reset at
        // the end of the round so that the next case counts its own lines.
        Log::SetCapture(true);
        lb.Connect();
        Settle(lb);
        EXPECT_TRUE(lb.IsConnected());
        EXPECT_FALSE(lb.IsOnline());
        EXPECT_EQ(lb.HasServer(), c.keepsAsking);
        EXPECT_EQ(state.playersMade, 0);  // nobody is made on a place that may be no server
        lb.SubmitScore("lb_zentrak", 50);
        Settle(lb, 2 * LeaderboardOnline::kRetrySeconds + 1);
        // Three questions: one at sign-in and one after each of two retry waits. The extra second
        // gets past the second wait but stays far from a third. A service that has given up asks
        // once.
        EXPECT_EQ(state.healthAsked, c.keepsAsking ? 3 : 1);
        EXPECT_EQ(board.Entries("lb_zentrak").size(), 1u);
        EXPECT_EQ(lb.PendingRuns(), c.keepsAsking ? 1u : 0u);  // kept only for a server that may answer
        size_t told = 0;
        for (const std::string& line : Log::Lines())
            told += line.find("is no zentrak-server") != std::string::npos;
        EXPECT_EQ(told, c.keepsAsking ? 0u : 1u);
        Log::Reset();
    }
}

// As the browser's fetch answers: later, from the page's event loop. Each answer waits until the
// test hands it over; the service's calls run inline, one job after another.
class LateServer final : public ILeaderboardServer {
public:
    // Wraps a MemoryServer, which works out each answer when it is handed over and not when it was
    // asked for. A run thus reaches the shared state only after its AnswerOne.
    explicit LateServer(ServerState& s) : now_(s) {}
    // Hands over the oldest answer still held; false when none is.
    bool AnswerOne() {
        if (held_.empty()) return false;
        // Taken off the queue before it runs, because an answer can lead the service to its next
        // request, which is added to the same queue.
        auto answer = std::move(held_.front());
        held_.pop_front();
        answer();
        return true;
    }
    size_t Held() const { return held_.size(); }

    void Health(Done<ServerHealth> done) override {
        Later([=, this] { now_.Health(done); });
    }
    void CreatePlayer(Done<std::optional<OnlinePlayer>> done) override {
        Later([=, this] { now_.CreatePlayer(done); });
    }
    void SubmitRun(const OnlinePlayer& p, const std::string& replay, Done<RunAnswer> done) override {
        // The captures are copies: the player and the replay are passed by reference and may be
        // gone by the time the answer is handed over. The server itself is captured by pointer, so
        // it must still exist then.
        Later([=, this] { now_.SubmitRun(p, replay, done); });
    }
    void Top(int limit, Done<std::optional<std::vector<OnlineEntry>>> done) override {
        Later([=, this] { now_.Top(limit, done); });
    }
    void RankOf(const std::string& id, Done<std::optional<int64_t>> done) override {
        Later([=, this] { now_.RankOf(id, done); });
    }
    void Rename(const OnlinePlayer& p, const std::string& name, Done<RenameAnswer> done) override {
        Later([=, this] { now_.Rename(p, name, done); });
    }

private:
    void Later(std::function<void()> answer) { held_.push_back(std::move(answer)); }
    MemoryServer now_;
    std::deque<std::function<void()>> held_;
};

TEST_F(LeaderboardOnlineTest, AnswersThatComeLaterStillSendEachRunOnceInOrder) {
    auto late = std::make_unique<LateServer>(server);
    // Taken before the move below; it stays valid as long as lb, which then owns the server.
    LateServer& answers = *late;
    LeaderboardOnline lb(local, std::move(late), kUrl, dir.Path(), /*inlineWork=*/true);
    lb.SetReplaySource(&replays);
    lb.Connect();
    // Signing in takes several requests, one after another, so each frame hands over at most one
    // answer. The limit ends the loop if the service does not connect.
    for (int i = 0; i < 100 && !lb.IsConnected(); ++i) {
        answers.AnswerOne();
        lb.Step(0.1f);
    }
    ASSERT_TRUE(lb.IsOnline());
    // Two runs end while the first is still on its way: the second waits for it.
    lb.SubmitScore("lb_zentrak", 70);
    lb.SubmitScore("lb_zentrak", 80);
    // One request and not two: sending both at once could let the second run arrive before the
    // first.
    EXPECT_EQ(answers.Held(), 1u);
    lb.Step(0.1f);  // a frame with nothing answered applies nothing
    EXPECT_EQ(lb.PendingRuns(), 1u);
    while (answers.AnswerOne()) lb.Step(0.1f);
    lb.Step(0.1f);
    // Exactly two, so neither run was sent again while its answer was still out.
    ASSERT_EQ(server.runs.size(), 2u);
    EXPECT_EQ(server.runs[0], "replay of 70");
    EXPECT_EQ(server.runs[1], "replay of 80");
    EXPECT_EQ(lb.PendingRuns(), 0u);
    // The rank from the second run's answer, as the server had then accepted two.
    EXPECT_EQ(lb.OwnRank(), 2);
    // A rename answered later: the name changes when the answer is in.
    lb.ShowLeaderboard("lb_zentrak");
    lb.Rename("Grace");
    // The service must not show the new name ahead of the answer, as the server may still refuse
    // it.
    EXPECT_NE(lb.OwnName(), "Grace");
    while (answers.AnswerOne()) lb.Step(0.1f);
    lb.Step(0.1f);
    EXPECT_EQ(lb.OwnName(), "Grace");
    EXPECT_EQ(lb.RenameRefusal(), RenameAnswer::Kind::Renamed);
}

TEST(SubmissionOutboxTest, KeepsEachReplayOnceInOrderAndSkipsHalfWrittenFiles) {
    test::TempDir dir;
    const std::string folder = dir.File("outbox");
    {
        SubmissionOutbox box(folder);
        EXPECT_TRUE(box.Add("b"));
        EXPECT_TRUE(box.Add("a"));
        // Adding a replay that is already there also returns true: the result says that the replay
        // is kept, not that it is new.
        EXPECT_TRUE(box.Add("b"));
    }
    // Looks like a replay file whose writing was cut off before it got its final name. It must not
    // be listed, nor disturb the order of the two whole ones.
    std::ofstream(folder + "/000000000009-0000000000000000.replay.tmp") << "cut short";
    // A second box on the same folder, so the names and their order are read back from the files.
    // "b" comes first because it was added first, not by its text.
    SubmissionOutbox box(folder);
    const auto names = box.Names();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(box.Read(names[0]), "b");
    EXPECT_EQ(box.Read(names[1]), "a");
    box.Remove(names[0]);
    // Added after a removal, "c" still goes behind "a": a freed place at the front is not reused.
    EXPECT_TRUE(box.Add("c"));
    ASSERT_EQ(box.Names().size(), 2u);
    EXPECT_EQ(box.Read(box.Names()[1]), "c");
    SubmissionOutbox memory("");
    memory.Add("x");
    memory.Add("x");
    // The same replay counts once here as well.
    EXPECT_EQ(memory.Names().size(), 1u);
}

}  // namespace
}  // namespace zentrak
