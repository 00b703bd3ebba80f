#pragma once
// ApiServer: the board's HTTP API (JSON) and, when given a folder, the web build's files.
//
//   GET  /v1/health                               200 {"status":"ok"}
//   POST /v1/players                              201 {"id","secret","name"}
//   PUT  /v1/players/ID/name      Bearer SECRET   200 {"id","name"}  body {"name":"..."}
//   POST /v1/runs                 Bearer SECRET   201 {"accepted":true,"run","score","rank"} | 422
//   GET  /v1/runs/RUNID                           the replay's bytes
//   GET  /v1/boards/lb_zentrak?limit=N            {"entries":[{"rank","player","name","score","run"}]}
//   GET  /v1/boards/lb_zentrak/around/ID?span=K   {"player","rank","entries":[...]}
//   GET  /r/RUNID                                 the web build, opened on that run
//
// Errors are {"error":"..."}. A run answered 201 is committed before the answer is sent.

#include <httplib.h>

#include <memory>
#include <string>

#include "BoardStore.h"
#include "RateLimiter.h"
#include "ServerOptions.h"
#include "StaticFiles.h"
#include "VerificationPool.h"

namespace zentrak::server {

class ApiServer {
public:
    // cpp-httplib listens with a backlog of 5: past that a burst of new connections waits for
    // SYN retries (1 s, 3 s). The socket is listened on again with a room of this many.
    static constexpr int kListenBacklog = 1024;

    static constexpr size_t kMaxReplayBytes = 256 * 1024;
    static constexpr size_t kMaxHeaders = 64;
    static constexpr const char* kBoardId = "lb_zentrak";

    ApiServer(const ServerOptions& options, BoardStore& store, VerificationPool& pool);

    // Binds the address; returns the port (the free one picked for port 0), or -1.
    int Bind();
    // Serves until Stop().
    void Serve();
    void Stop() { http_.stop(); }

private:
    void Routes();
    httplib::Server::HandlerResponse BeforeRoute(const httplib::Request& req, httplib::Response& res);
    std::optional<PlayerRecord> Authenticated(const httplib::Request& req, httplib::Response& res);
    bool PlayerAllowed(const PlayerRecord& p, httplib::Response& res);

    void CreatePlayer(const httplib::Request& req, httplib::Response& res);
    void RenamePlayer(const httplib::Request& req, httplib::Response& res);
    void SubmitRun(const httplib::Request& req, httplib::Response& res);
    void GetRun(const httplib::Request& req, httplib::Response& res);
    void Board(const httplib::Request& req, httplib::Response& res);
    void Around(const httplib::Request& req, httplib::Response& res);
    void WebFile(const httplib::Request& req, httplib::Response& res);

    const ServerOptions& options_;
    BoardStore& store_;
    VerificationPool& pool_;
    RateLimiter perAddress_;
    RateLimiter perPlayer_;
    std::unique_ptr<StaticFiles> web_;
    // The library's server with its listening socket in reach.
    class HttpServer : public httplib::Server {
    public:
        socket_t ListeningSocket() const { return svr_sock_; }
    };

    HttpServer http_;
};

}  // namespace zentrak::server
