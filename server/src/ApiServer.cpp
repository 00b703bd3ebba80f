/*
 * Answers the board's HTTP requests by turning them into calls on the store, the verification pool
 * and the web files. A request passes BeforeRoute first, then the handler its path matches;
 * handlers that act for a player go through Authenticated and then PlayerAllowed, which write the
 * refusal themselves. A submitted run is looked up by its hash, verified in the pool and only then
 * stored. Handlers run on the library's threads and share the store, the pool and the limiters.
 * Bind has to succeed before Serve is called.
 */
#include "ApiServer.h"

#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "PlayerName.h"
#include "Secrets.h"

namespace zentrak::server {
namespace {

using json = nlohmann::json;
using httplib::Request;
using httplib::Response;

// The route patterns spell these two lengths out as {16} and {32}, so a change here needs the same
// change in Routes().
constexpr size_t kPlayerIdBytes = 8;  // 16 hex digits
constexpr size_t kRunIdDigits = 32;   // the first 128 bits of the replay's SHA-256
// The error texts in Board and Around name these limits, 100 and 25, in words of their own.
constexpr int64_t kMaxLimit = 100;
constexpr int64_t kMaxSpan = 25;

// Wall-clock time since the epoch. It is stored with players and runs, and on the board it decides
// between equal scores, the earlier one standing first.
int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Reply(Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void Error(Response& res, int status, const std::string& message) {
    Reply(res, status, json{{"error", message}});
}

// A whole number in [lo, hi] from the query, `fallback` when absent; nullopt when malformed.
std::optional<int64_t> Param(const Request& req, const char* key, int64_t fallback, int64_t lo, int64_t hi) {
    if (!req.has_param(key)) return fallback;
    const std::string v = req.get_param_value(key);
    int64_t n = 0;
    // from_chars has to use up the whole text: "10" passes, while "10x", "+10", an empty value and
    // a number too big for 64 bits are all malformed.
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc{} || end != v.data() + v.size() || n < lo || n > hi) return std::nullopt;
    return n;
}

// Keeps the order and the ranks the store worked out. Starting from json::array() makes an empty
// list come out as [] and not null.
json Entries(const std::vector<BoardEntry>& entries) {
    json list = json::array();
    for (const BoardEntry& e : entries)
        list.push_back(
            {{"rank", e.rank}, {"player", e.player}, {"name", e.name}, {"score", e.score}, {"run", e.run}});
    return list;
}

}  // namespace

// The options, the store and the pool are kept by reference, so they must outlive the server.
// Dividing by 60.0 keeps fractions: 30 requests a minute become 0.5 a second.
ApiServer::ApiServer(const ServerOptions& options, BoardStore& store, VerificationPool& pool)
    : options_(options),
      store_(store),
      pool_(pool),
      perAddress_(options.addressPerSecond, options.addressBurst),
      perPlayer_(options.playerPerMinute / 60.0, options.playerBurst) {
    // Set before Routes() runs, because the web routes are registered only when this pointer is
    // not null.
    if (!options.web.empty()) web_ = std::make_unique<StaticFiles>(options.web);
    // SubmitRun holds its thread until the verdict is in, so there is a thread for each worker and
    // each place in the queue, and 16 more for other requests. With 4 workers and a queue of 32
    // that makes 52.
    const size_t threads = options.httpThreads ? options.httpThreads : pool.Workers() + options.queue + 16;
    // The library takes ownership of the returned pool and deletes it when serving ends.
    http_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Applies to every request body, not just replays. The text for 413 below states the same
    // size, 256 KiB.
    http_.set_payload_max_length(kMaxReplayBytes);
    http_.set_read_timeout(10);
    http_.set_write_timeout(10);
    http_.set_keep_alive_max_count(1000);
    http_.set_tcp_nodelay(true);  // small answers go at once, not after a delayed ACK
    Routes();
}

int ApiServer::Bind() {
    // The two bind calls answer differently, one with a port and the other with a bool; both are
    // brought to a port or -1 here.
    const int port = options_.port == 0
                         ? http_.bind_to_any_port(options_.host)
                         : (http_.bind_to_port(options_.host, options_.port) ? options_.port : -1);
    // Calling listen() again on a listening socket sets a new backlog. It has to follow the bind,
    // since there is no socket before it.
    if (port >= 0) listen(http_.ListeningSocket(), kListenBacklog);
    return port;
}

void ApiServer::Serve() {
    http_.listen_after_bind();
}

// Runs ahead of every route. Handled ends the request with the answer written here, Unhandled lets
// routing go on. The origin headers are set first so that a page from an allowed origin can also
// read the 431 and 429 refusals.
httplib::Server::HandlerResponse ApiServer::BeforeRoute(const Request& req, Response& res) {
    using R = httplib::Server::HandlerResponse;
    const std::string origin = req.get_header_value("Origin");
    const bool allowed =
        !origin.empty() && std::find(options_.corsOrigins.begin(), options_.corsOrigins.end(), origin) !=
                               options_.corsOrigins.end();
    if (allowed) {
        res.set_header("Access-Control-Allow-Origin", origin);
        // The answer differs by origin, so a cache must not hand one origin's copy to another.
        res.set_header("Vary", "Origin");
    }
    if (req.headers.size() > kMaxHeaders) {
        Error(res, 431, "too many headers");
        return R::Handled;
    }
    // Take gives 0 when the request may pass, otherwise the seconds to wait. Preflight requests
    // are counted too, as they are answered further down.
    if (const int wait = perAddress_.Take(req.remote_addr)) {
        res.set_header("Retry-After", std::to_string(wait));
        Error(res, 429, "too many requests from this address");
        return R::Handled;
    }
    // A browser's preflight ends here, as no route is registered for OPTIONS. The browser may
    // reuse a granted answer for 600 seconds.
    if (req.method == "OPTIONS") {
        if (!allowed) {
            Error(res, 403, "origin not allowed");
        } else {
            res.status = 204;
            res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, OPTIONS");
            res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
            res.set_header("Access-Control-Max-Age", "600");
        }
        return R::Handled;
    }
    return R::Unhandled;
}

void ApiServer::Routes() {
    http_.set_pre_routing_handler(
        [this](const Request& req, Response& res) { return BeforeRoute(req, res); });
    http_.set_exception_handler([](const Request&, Response& res, std::exception_ptr ep) {
        // Rethrown only to sort it by type. The details go to stderr, while the client gets a
        // fixed text. A database failure is answered as temporary, 503 with a time to retry, and
        // anything else as 500.
        try {
            std::rethrow_exception(ep);
        } catch (const SqlError& e) {
            std::fprintf(stderr, "database: %s\n", e.what());
            res.set_header("Retry-After", "5");
            Error(res, 503, "the board's database is unavailable");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "error: %s\n", e.what());
            Error(res, 500, "internal error");
        }
    });
    http_.set_error_handler([](const Request&, Response& res) {
        // The library calls this for handlers' own error answers as well; those already have a
        // JSON body, which must stay as it is.
        if (!res.body.empty()) return;
        static const std::map<int, const char*> kTexts = {{400, "bad request"},
                                                          {404, "not found"},
                                                          {405, "method not allowed"},
                                                          {413, "the body is larger than 256 KiB"},
                                                          {414, "the address is too long"},
                                                          {431, "the headers are too large"}};
        const auto it = kTexts.find(res.status);
        Error(res, res.status, it == kTexts.end() ? "error" : it->second);
    });
    // One line per request: never a header, so never a secret.
    http_.set_logger([](const Request& req, const Response& res) {
        std::fprintf(stderr, "%s %s %s %d\n", req.remote_addr.c_str(), req.method.c_str(), req.path.c_str(),
                     res.status);
    });

    http_.Get("/v1/health", [](const Request&, Response& res) { Reply(res, 200, json{{"status", "ok"}}); });
    http_.Post("/v1/players", [this](const Request& q, Response& s) { CreatePlayer(q, s); });
    // The pattern has to match the whole path, and its groups reach the handlers as matches[1] and
    // matches[2]. An id of another length or with capitals never gets to the handler.
    http_.Put("/v1/players/([0-9a-f]{16})/name",
              [this](const Request& q, Response& s) { RenamePlayer(q, s); });
    http_.Post("/v1/runs", [this](const Request& q, Response& s) { SubmitRun(q, s); });
    http_.Get("/v1/runs/([0-9a-f]{32})", [this](const Request& q, Response& s) { GetRun(q, s); });
    http_.Get("/v1/boards/([A-Za-z0-9_.-]{1,64})", [this](const Request& q, Response& s) { Board(q, s); });
    http_.Get("/v1/boards/([A-Za-z0-9_.-]{1,64})/around/([0-9a-f]{16})",
              [this](const Request& q, Response& s) { Around(q, s); });
    // The short link depends on the web build's page, which reads the part after # in the browser,
    // as that part is never sent to a server.
    if (web_) {
        http_.Get("/r/([0-9a-f]{32})", [](const Request& q, Response& s) {
            // The web build plays the replay found at the address after #replay=.
            s.set_redirect("/#replay=/v1/runs/" + q.matches[1].str(), 302);
        });
        // Must stay the last GET route: the library tries them in order of registration, and this
        // pattern would take every address from those after it.
        http_.Get("/.*", [this](const Request& q, Response& s) { WebFile(q, s); });
    }
}

// An empty result means the 401 has already been written, so the caller just returns.
std::optional<PlayerRecord> ApiServer::Authenticated(const Request& req, Response& res) {
    const std::string header = req.get_header_value("Authorization");
    constexpr std::string_view kBearer = "Bearer ";
    // The size test also refuses a header with nothing after "Bearer ".
    if (header.size() <= kBearer.size() || header.compare(0, kBearer.size(), kBearer) != 0) {
        Error(res, 401, "a player's secret is needed (Authorization: Bearer SECRET)");
        return std::nullopt;
    }
    // Looked up by its hash: the secret itself is neither stored nor compared.
    auto player = store_.PlayerBySecretHash(Sha256Hex(std::string_view(header).substr(kBearer.size())));
    if (!player) Error(res, 401, "unknown secret");
    return player;
}

// Counted by the id from the store, so it can only follow Authenticated. On false the 429 is
// already written and the caller just returns.
bool ApiServer::PlayerAllowed(const PlayerRecord& p, Response& res) {
    const int wait = perPlayer_.Take(p.id);
    if (wait == 0) return true;
    res.set_header("Retry-After", std::to_string(wait));
    Error(res, 429, "too many requests from this player");
    return false;
}

// This answer is the one time the secret is given out. Only its hash is stored, so a lost secret
// cannot be looked up again.
void ApiServer::CreatePlayer(const Request&, Response& res) {
    const std::string id = RandomHex(kPlayerIdBytes);
    const std::string secret = RandomHex(32);
    // Two random bytes give 0 to 65535, brought into 1000 to 9999: "ffff" is 65535, the remainder
    // by 9000 is 2535, and the name is "Player 3535". Two players may get the same name, which the
    // table allows.
    const std::string name = "Player " + std::to_string(1000 + std::stoul(RandomHex(2), nullptr, 16) % 9000);
    store_.CreatePlayer(id, name, Sha256Hex(secret), NowMs());
    Reply(res, 201, json{{"id", id}, {"secret", secret}, {"name", name}});
}

void ApiServer::RenamePlayer(const Request& req, Response& res) {
    const auto player = Authenticated(req, res);
    if (!player) return;
    // A valid secret opens only its own player: the id in the path must be the one the secret
    // belongs to.
    if (player->id != req.matches[1].str()) return Error(res, 403, "that is another player");
    if (!PlayerAllowed(*player, res)) return;
    // With exceptions turned off, malformed JSON gives a discarded value. That is not an object,
    // so it ends in the 400 below.
    const json body = json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("name") || !body["name"].is_string())
        return Error(res, 400, "the body must be {\"name\":\"...\"}");
    const std::string name = body["name"].get<std::string>();
    // The rule broken, as a code too: the game says it in the player's language.
    if (const NameProblem problem = CheckName(name); !problem.code.empty())
        return Reply(res, 400, json{{"error", problem.message}, {"code", problem.code}});
    store_.RenamePlayer(player->id, name);
    Reply(res, 200, json{{"id", player->id}, {"name", name}});
}

// Cheap checks come first and the costly verification last. The run's id comes from the replay's
// bytes, so the same bytes lead to the same id whoever sends them.
void ApiServer::SubmitRun(const Request& req, Response& res) {
    const auto player = Authenticated(req, res);
    if (!player || !PlayerAllowed(*player, res)) return;
    const auto refuse = [&](int status, const std::string& reason) {
        Reply(res, status, json{{"accepted", false}, {"reason", reason}});
    };
    if (req.body.empty()) return refuse(422, "the replay is empty");
    const std::string runId = Sha256Hex(req.body).substr(0, kRunIdDigits);
    // The rank is that of the player's best run, not of this one: after a best of 90, a run of 50
    // is answered with score 50 and the rank that 90 holds.
    const auto accepted = [&](int64_t score) {
        const auto rank = store_.RankOf(player->id);
        Reply(res, 201,
              json{{"accepted", true}, {"run", runId}, {"score", score}, {"rank", rank.value_or(0)}});
    };
    // The same replay twice counts once (an offline queue may send it again).
    if (const auto known = store_.FindRun(runId)) {
        if (known->player != player->id) return refuse(409, "this run was submitted by another player");
        return accepted(known->score);
    }
    auto verdict = pool_.Submit(req.body);
    // No verdict to wait for means the pool did not take the replay. The client is told to come
    // back, and nothing has been stored.
    if (!verdict) {
        res.set_header("Retry-After", "2");
        return Error(res, 503, "the verification queue is full");
    }
    // Blocks this HTTP thread until a worker has finished, which the thread count in the
    // constructor allows for.
    const VerifyOutcome outcome = verdict->get();
    // The score, coins and steps stored below come from the verifier's outcome; the request has no
    // field to claim them.
    if (outcome.kind != VerifyOutcome::Kind::Verified) return refuse(422, outcome.reason);
    const RunRecord run{runId, player->id, outcome.score, outcome.coins, outcome.steps, outcome.hash};
    // Two requests with the same bytes can both pass the lookup above and be verified at once, so
    // the insert has the last word. A run the same player has already stored counts as accepted.
    if (store_.InsertRun(run, req.body, NowMs()) == BoardStore::InsertResult::OtherPlayersRun)
        return refuse(409, "this run was submitted by another player");
    accepted(outcome.score);
}

void ApiServer::GetRun(const Request& req, Response& res) {
    const auto replay = store_.RunReplay(req.matches[1].str());
    if (!replay) return Error(res, 404, "no such run");
    res.set_content(*replay, "application/octet-stream");
}

void ApiServer::Board(const Request& req, Response& res) {
    // The route lets any well-formed name through; this is the one board there is.
    if (req.matches[1].str() != kBoardId) return Error(res, 404, "no such board");
    const auto limit = Param(req, "limit", 10, 1, kMaxLimit);
    if (!limit) return Error(res, 400, "limit must be a whole number from 1 to 100");
    Reply(res, 200, json{{"entries", Entries(store_.Top(*limit))}});
}

// Reports the player's rank by finding the player in the window the store returns. A span of 0
// gives the player's entry alone, and an empty window means the player has no best run.
void ApiServer::Around(const Request& req, Response& res) {
    if (req.matches[1].str() != kBoardId) return Error(res, 404, "no such board");
    const auto span = Param(req, "span", 5, 0, kMaxSpan);
    if (!span) return Error(res, 400, "span must be a whole number from 0 to 25");
    const std::string player = req.matches[2].str();
    const auto entries = store_.Around(player, *span);
    int64_t rank = 0;
    for (const BoardEntry& e : entries)
        if (e.player == player) rank = e.rank;
    if (entries.empty()) return Error(res, 404, "this player has no run on the board");
    Reply(res, 200, json{{"player", player}, {"rank", rank}, {"entries", Entries(entries)}});
}

void ApiServer::WebFile(const Request& req, Response& res) {
    const bool gzip = req.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
    // web_ is not null here, because the route to this handler exists only when it is set.
    auto file = web_->Find(req.path, gzip);
    if (!file) return Error(res, 404, "not found");
    if (file->gzipped) res.set_header("Content-Encoding", "gzip");
    // Sent for plain files as well: one address has two forms, and a cache must keep them apart.
    res.set_header("Vary", "Accept-Encoding");
    res.set_content(std::move(file->bytes), file->contentType);
}

}  // namespace zentrak::server
