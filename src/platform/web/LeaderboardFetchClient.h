#pragma once
// LeaderboardFetchClient: the web build's exchange with zentrak-server, through the page's own
// fetch. A request returns at once; its answer comes from the browser's event loop between frames
// (nothing waits for it, so no frame is held up), on the one thread the page has.

#include <string>

#include "platform/services/HttpExchange.h"

namespace zentrak {

class LeaderboardFetchClient final : public IHttpExchange {
public:
    static constexpr int kTimeoutMs = 15000;  // as the desktop's read time-out: verification takes a while

    // `baseUrl`: "http://host:port", "https://host", or the page's own origin.
    explicit LeaderboardFetchClient(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {}
    ~LeaderboardFetchClient() override;  // answers still to come are dropped

    void Send(const HttpRequest& request, std::function<void(HttpReply)> done) override;

private:
    std::string baseUrl_;
};

}  // namespace zentrak
