#pragma once
// LeaderboardHttpClient: the desktop's exchange with zentrak-server, over HTTP (or HTTPS, through
// the reverse proxy in front of a server) with cpp-httplib. Each request blocks until the answer
// or a time-out, so LeaderboardOnline sends from its worker thread. It lives in a module the game
// opens on demand (LeaderboardHttpModule.h). A browser page has its own
// (platform/web/LeaderboardFetchClient).

#include <memory>
#include <string>

#include "platform/services/HttpExchange.h"

namespace httplib {
class Client;
}

namespace zentrak {

class LeaderboardHttpClient final : public IHttpExchange {
public:
    static constexpr int kConnectSeconds = 3;
    static constexpr int kReadSeconds = 15;  // a run's verification takes a while

    // `baseUrl`: "http://host:port" or "https://host".
    explicit LeaderboardHttpClient(const std::string& baseUrl);
    ~LeaderboardHttpClient() override;

    void Send(const HttpRequest& request, std::function<void(HttpReply)> done) override;

private:
    std::unique_ptr<httplib::Client> http_;
};

}  // namespace zentrak
