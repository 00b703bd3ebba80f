// The game's online leaderboard (LeaderboardOnline over LeaderboardApi and the desktop's exchange) against a
// running zentrak-server: a run reaches the board, and a run made while the server is down waits in the
// outbox and is sent once it is back.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "Secrets.h"
#include "platform/net/LeaderboardHttpClient.h"
#include "platform/services/LeaderboardApi.h"
#include "platform/services/LeaderboardOnline.h"
#include "support/ServerTest.h"

namespace zentrak::server::test {
namespace {

struct StandInReplays final : IReplaySource {
    std::optional<std::string> ReplayOfScore(int64_t score) override {
        return Replay(static_cast<int>(score));
    }
};

int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    close(s);
    return ntohs(a.sin_port);
}

// Steps the service in real time until `done` or 15 s.
template <class Done>
bool StepUntil(LeaderboardOnline& lb, Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        lb.Step(0.05f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class GameClientTest : public ServerTest {};
ZENTRAK_ON_EACH_DATABASE(GameClientTest);

TEST_P(GameClientTest, RunsReachTheBoardAndWaitWhileTheServerIsDown) {
    const int port = FreePort();
    const std::string listen = "127.0.0.1:" + std::to_string(port);
    const std::string url = "http://" + listen;
    const auto data = std::filesystem::temp_directory_path() / ("zentrak-client-" + RandomHex(6));
    std::filesystem::create_directories(data);
    StandInReplays replays;
    LeaderboardLocal local;
    auto server = Start({"--listen", listen});
    {
        LeaderboardOnline lb(local,
                             std::make_unique<LeaderboardApi>(std::make_unique<LeaderboardHttpClient>(url)),
                             url, data.string());
        lb.SetReplaySource(&replays);
        lb.Connect();
        ASSERT_TRUE(StepUntil(lb, [&] { return lb.IsConnected(); }));
        EXPECT_TRUE(lb.IsOnline());
        lb.SubmitScore("lb_zentrak", 4321);
        ASSERT_TRUE(StepUntil(lb, [&] { return lb.OwnRank() == 1; }));
        lb.ShowLeaderboard("lb_zentrak");
        ASSERT_TRUE(StepUntil(lb, [&] { return !lb.Top().empty(); }));
        EXPECT_EQ(lb.Top()[0].score, 4321);
        EXPECT_EQ(lb.Top()[0].name, lb.OwnName());
        lb.Rename("Ada");
        ASSERT_TRUE(StepUntil(lb, [&] { return lb.OwnName() == "Ada"; }));
        ASSERT_TRUE(StepUntil(lb, [&] { return !lb.Top().empty() && lb.Top()[0].name == "Ada"; }));
        // A refused name says why (the screen shows it); the old one stays.
        const std::pair<std::string, RenameAnswer::Kind> refused[] = {
            {" bad name", RenameAnswer::Kind::Spaces},
            {"a name far longer than twenty", RenameAnswer::Kind::TooLong},
            {"A\u200bda", RenameAnswer::Kind::Characters},
        };
        for (const auto& [name, kind] : refused) {
            const RenameAnswer::Kind why = kind;  // clang 14 lambdas cannot capture a binding
            lb.Rename(name);
            ASSERT_TRUE(StepUntil(lb, [&] { return lb.RenameRefusal() == why; })) << name;
            EXPECT_EQ(lb.OwnName(), "Ada");
        }

        server->KillHard();
        lb.SubmitScore("lb_zentrak", 5000);
        ASSERT_TRUE(StepUntil(lb, [&] { return lb.PendingRuns() == 1; }));
    }
    // The game is started again while the server is back.
    server = Start({"--listen", listen});
    LeaderboardLocal again;
    LeaderboardOnline lb(again,
                         std::make_unique<LeaderboardApi>(std::make_unique<LeaderboardHttpClient>(url)), url,
                         data.string());
    lb.Connect();
    ASSERT_TRUE(StepUntil(lb, [&] { return lb.IsConnected() && lb.PendingRuns() == 0; }));
    lb.ShowLeaderboard("lb_zentrak");
    ASSERT_TRUE(StepUntil(lb, [&] { return !lb.Top().empty() && lb.Top()[0].score == 5000; }));
    EXPECT_EQ(lb.Top().size(), 1u);  // the same player, known again from the data folder
    EXPECT_EQ(lb.OwnName(), "Ada");
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace zentrak::server::test
