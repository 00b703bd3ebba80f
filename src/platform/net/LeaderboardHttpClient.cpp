#include "platform/net/LeaderboardHttpClient.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace zentrak {
namespace {

using json = nlohmann::json;

json Parse(const httplib::Result& r) {
    return r ? json::parse(r->body, nullptr, false) : json();
}

httplib::Headers Bearer(const OnlinePlayer& p) {
    return {{"Authorization", "Bearer " + p.secret}};
}

std::string Text(const json& j, const char* key) {
    return j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

}  // namespace

LeaderboardHttpClient::LeaderboardHttpClient(const std::string& baseUrl)
    : http_(std::make_unique<httplib::Client>(baseUrl)) {
    http_->set_connection_timeout(kConnectSeconds);
    http_->set_read_timeout(kReadSeconds);
    http_->set_write_timeout(kReadSeconds);
    http_->set_tcp_nodelay(true);
}

LeaderboardHttpClient::~LeaderboardHttpClient() = default;

bool LeaderboardHttpClient::Healthy() {
    const auto r = http_->Get("/v1/health");
    return r && r->status == 200;
}

std::optional<OnlinePlayer> LeaderboardHttpClient::CreatePlayer() {
    const auto r = http_->Post("/v1/players");
    if (!r || r->status != 201) return std::nullopt;
    const json j = Parse(r);
    OnlinePlayer p{Text(j, "id"), Text(j, "secret"), Text(j, "name")};
    if (p.id.empty() || p.secret.empty()) return std::nullopt;
    return p;
}

RunAnswer LeaderboardHttpClient::SubmitRun(const OnlinePlayer& player, const std::string& replay) {
    const auto r = http_->Post("/v1/runs", Bearer(player), replay, "application/octet-stream");
    RunAnswer a;
    if (!r) return a;  // unreachable: try again later
    const json j = Parse(r);
    if (r->status == 201) {
        a.kind = RunAnswer::Kind::Accepted;
        a.rank = j.is_object() && j.contains("rank") && j["rank"].is_number_integer()
                     ? j["rank"].get<int64_t>()
                     : 0;
    } else if (r->status == 422 || r->status == 409 || r->status == 413) {
        a.kind = RunAnswer::Kind::Refused;
        a.reason = Text(j, "reason").empty() ? Text(j, "error") : Text(j, "reason");
    } else {
        a.reason = Text(j, "error");  // busy, rate-limited, a fault, an unknown player: later
    }
    return a;
}

std::optional<std::vector<OnlineEntry>> LeaderboardHttpClient::Top(int limit) {
    const auto r = http_->Get("/v1/boards/lb_zentrak?limit=" + std::to_string(limit));
    if (!r || r->status != 200) return std::nullopt;
    const json j = Parse(r);
    if (!j.is_object() || !j.contains("entries") || !j["entries"].is_array()) return std::nullopt;
    std::vector<OnlineEntry> out;
    for (const json& e : j["entries"]) {
        if (!e.is_object() || !e.contains("rank") || !e["rank"].is_number_integer() || !e.contains("score") ||
            !e["score"].is_number_integer())
            continue;
        out.push_back(
            {e["rank"].get<int64_t>(), Text(e, "player"), Text(e, "name"), e["score"].get<int64_t>()});
    }
    return out;
}

std::optional<int64_t> LeaderboardHttpClient::RankOf(const std::string& playerId) {
    const auto r = http_->Get("/v1/boards/lb_zentrak/around/" + playerId + "?span=0");
    if (!r) return std::nullopt;
    if (r->status == 404) return 0;  // no run yet
    const json j = Parse(r);
    if (r->status != 200 || !j.is_object() || !j.contains("rank") || !j["rank"].is_number_integer())
        return std::nullopt;
    return j["rank"].get<int64_t>();
}

std::string LeaderboardHttpClient::Rename(const OnlinePlayer& player, const std::string& name) {
    const auto r = http_->Put("/v1/players/" + player.id + "/name", Bearer(player),
                              json{{"name", name}}.dump(), "application/json");
    if (!r) return "the server cannot be reached";
    if (r->status == 200) return {};
    const std::string why = Text(Parse(r), "error");
    return why.empty() ? "the server refused the name" : why;
}

}  // namespace zentrak
