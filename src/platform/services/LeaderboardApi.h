#pragma once
// LeaderboardApi: ILeaderboardServer over zentrak-server's JSON API, the same on every build; the
// requests go through the build's IHttpExchange.

#include <memory>
#include <string>

#include "platform/services/HttpExchange.h"
#include "platform/services/LeaderboardServer.h"

namespace zentrak {

class LeaderboardApi final : public ILeaderboardServer {
public:
    explicit LeaderboardApi(std::unique_ptr<IHttpExchange> http) : http_(std::move(http)) {}

    void Health(Done<ServerHealth> done) override;
    void CreatePlayer(Done<std::optional<OnlinePlayer>> done) override;
    void SubmitRun(const OnlinePlayer& player, const std::string& replay, Done<RunAnswer> done) override;
    void Top(int limit, Done<std::optional<std::vector<OnlineEntry>>> done) override;
    void RankOf(const std::string& playerId, Done<std::optional<int64_t>> done) override;
    void Rename(const OnlinePlayer& player, const std::string& name, Done<RenameAnswer> done) override;

    // True for an address a client can use: http:// or https:// and a host.
    static bool IsServerUrl(const std::string& url);

private:
    std::unique_ptr<IHttpExchange> http_;
};

}  // namespace zentrak
