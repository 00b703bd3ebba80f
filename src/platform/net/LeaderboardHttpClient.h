#pragma once
// LeaderboardHttpClient: ILeaderboardServer over HTTP (or HTTPS, through the reverse proxy in front
// of a server) to zentrak-server's JSON API. Desktop builds only: a browser page reaches its
// server through the page's own fetch. It lives in a module the game opens on demand
// (LeaderboardHttpModule.h).

#include <memory>
#include <string>

#include "platform/services/LeaderboardServer.h"

namespace httplib {
class Client;
}

namespace zentrak {

class LeaderboardHttpClient final : public ILeaderboardServer {
public:
    static constexpr int kConnectSeconds = 3;
    static constexpr int kReadSeconds = 15;  // a run's verification takes a while

    // `baseUrl`: "http://host:port" or "https://host".
    explicit LeaderboardHttpClient(const std::string& baseUrl);
    ~LeaderboardHttpClient() override;

    bool Healthy() override;
    std::optional<OnlinePlayer> CreatePlayer() override;
    RunAnswer SubmitRun(const OnlinePlayer& player, const std::string& replay) override;
    std::optional<std::vector<OnlineEntry>> Top(int limit) override;
    std::optional<int64_t> RankOf(const std::string& playerId) override;
    std::string Rename(const OnlinePlayer& player, const std::string& name) override;

    // True for an address this client can use: http:// or https:// and a host. In the game itself,
    // not the module (LeaderboardHttpModule.cpp).
    static bool IsServerUrl(const std::string& url);

private:
    std::unique_ptr<httplib::Client> http_;
};

}  // namespace zentrak
