#pragma once
// IHttpExchange: one HTTP request to the leaderboard's server and its answer, the part of the
// online board that differs between builds: the desktop's client blocks (cpp-httplib,
// platform/net), the browser's fetches without blocking (platform/web). What the requests and
// answers mean is LeaderboardApi's, shared by both.

#include <functional>
#include <memory>
#include <string>

namespace zentrak {

struct HttpRequest {
    std::string method;  // "GET", "POST", "PUT"
    std::string path;    // from the server's root: "/v1/health"
    std::string bearer;  // the player's secret, sent as "Authorization: Bearer ..."; empty: none
    std::string body;
    std::string contentType;
};

struct HttpReply {
    int status = 0;  // 0: no answer (offline, refused, timed out)
    std::string body;
};

class IHttpExchange {
public:
    virtual ~IHttpExchange() = default;
    // Hands the answer to `done` exactly once: before returning, or later on the page's event loop.
    // Destroying the exchange drops the answers still to come.
    virtual void Send(const HttpRequest& request, std::function<void(HttpReply)> done) = 0;
};

// The build's own exchange with the server at `baseUrl` ("http://host:port", "https://host"):
// defined by the one transport the build compiles (ZENTRAK_HTTP_CLIENT is set when it has one);
// null, and why logged, when it cannot be had (the desktop's module is not installed).
std::unique_ptr<IHttpExchange> MakeHttpExchange(const std::string& baseUrl);

}  // namespace zentrak
