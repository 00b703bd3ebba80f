// A kill -9 at any moment loses no run answered 201 and leaves no half-written row.

#include <signal.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "support/ServerTest.h"

namespace zentrak::server::test {
namespace {

class DurabilityTest : public ServerTest {};
ZENTRAK_ON_EACH_DATABASE(DurabilityTest);

TEST_P(DurabilityTest, KillUnderLoadLosesNoAcceptedRunAndRestartsOnTheSameBoard) {
    constexpr int kClients = 12;
    auto server = Start({"--workers", "4", "--queue", "64"});
    std::vector<TestPlayer> players;
    {
        auto c = server->Client();
        for (int i = 0; i < kClients; ++i) players.push_back(MakePlayer(c));
    }
    std::mutex mutex;
    std::vector<std::pair<std::string, int>> accepted;  // run, score
    std::atomic<bool> stop = false;
    std::atomic<int> answered = 0;
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&, i] {
            auto c = server->Client();
            c.set_read_timeout(5);
            for (int n = 0; !stop && n < 400; ++n) {
                const int score = i * 1000 + n;
                const auto r = SubmitRun(c, players[static_cast<size_t>(i)], Replay(score) + " slow 5");
                if (!r) break;  // the server is gone
                if (r->status == 201) {
                    std::lock_guard lock(mutex);
                    accepted.emplace_back(Json(r)["run"], score);
                    ++answered;
                }
            }
        });
    }
    while (answered < 60) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    server->KillHard();  // while runs are being verified and written
    stop = true;
    for (auto& t : clients) t.join();

    auto again = Start();
    auto c = again->Client();
    for (const auto& [run, score] : accepted) {
        const auto r = c.Get("/v1/runs/" + run);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200) << run;
        EXPECT_EQ(r->body, Replay(score) + " slow 5");
    }
    // Each player with a run answered 201 is on the board with at least that score, and every
    // best on the board belongs to a stored run.
    std::map<int, int> bestAnswered;  // client, score
    for (const auto& [run, score] : accepted)
        bestAnswered[score / 1000] = std::max(bestAnswered[score / 1000], score);
    const auto entries = Json(c.Get("/v1/boards/lb_zentrak?limit=100"))["entries"];
    std::map<int, int> onBoard;
    for (const auto& e : entries) {
        onBoard[e["score"].get<int>() / 1000] = e["score"].get<int>();
        EXPECT_EQ(c.Get("/v1/runs/" + e["run"].get<std::string>())->status, 200);
    }
    for (const auto& [client, score] : bestAnswered) EXPECT_GE(onBoard[client], score) << client;
    EXPECT_EQ(
        db_->QueryOne("SELECT COUNT(*) FROM best b LEFT JOIN runs r ON r.id = b.run_id WHERE r.id IS NULL"),
        "0");
    if (GetParam() == "sqlite") {
        EXPECT_EQ(db_->QueryOne("PRAGMA integrity_check"), "ok");
    }
    // The board still takes runs after the restart.
    EXPECT_EQ(SubmitRun(c, players[0], Replay(99999))->status, 201);
}

TEST_P(DurabilityTest, SchemaIsMigratedOnceAndKeptAcrossRestarts) {
    {
        auto server = Start();
        auto c = server->Client();
        ASSERT_EQ(SubmitRun(c, MakePlayer(c), Replay(5))->status, 201);
    }
    const std::string version = db_->QueryOne("SELECT MAX(version) FROM schema_version");
    EXPECT_EQ(version, "5");
    auto server = Start();
    auto c = server->Client();
    EXPECT_EQ(Json(c.Get("/v1/boards/lb_zentrak"))["entries"].size(), 1u);
    EXPECT_EQ(db_->QueryOne("SELECT COUNT(*) FROM schema_version"), "5");
}

}  // namespace
}  // namespace zentrak::server::test
