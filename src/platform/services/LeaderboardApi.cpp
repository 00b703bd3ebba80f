/*
 * Turns leaderboard operations into HTTP requests, and each reply's status and JSON body into a
 * typed answer for the caller's `done`. A request method builds its request, hands it to the
 * shared exchange and returns; the lambda given to Send does the translating whenever the exchange
 * calls it. Fields that are missing or of the wrong type become empty values instead of errors, so
 * each method decides for itself which ones it cannot do without. The lambdas capture `done` and
 * not this object, and no state is kept between calls.
 */
#include "platform/services/LeaderboardApi.h"

#include <cmath>

#include "platform/services/JsonObject.h"
#include "platform/services/JsonValue.h"

namespace zentrak {
namespace {

// The answer's JSON object; empty (Find gives nothing) when the body is not one.
JsonValue Parse(const HttpReply& r) {
    auto j = JsonValue::Parse(r.body);
    return j && j->GetKind() == JsonValue::Kind::Object ? std::move(*j) : JsonValue();
}

// A missing key, a value that is not text and a null `j` all give the empty string, so callers
// test for empty and nothing else.
std::string Text(const JsonValue* j, const char* key) {
    const JsonValue* v = j ? j->Find(key) : nullptr;
    return v && v->IsString() ? v->Text() : std::string();
}

std::optional<int64_t> Whole(const JsonValue* j, const char* key) {
    const JsonValue* v = j ? j->Find(key) : nullptr;
    // A fraction such as 2.5 is refused, not rounded. The 9e15 limit lies below 2^53, up to which
    // a double holds every whole number exactly, so the cast below neither loses digits nor
    // overflows.
    if (!v || !v->IsNumber() || std::trunc(v->Number()) != v->Number() || std::fabs(v->Number()) > 9e15)
        return std::nullopt;
    return static_cast<int64_t>(v->Number());
}

HttpRequest Get(std::string path) {
    return {"GET", std::move(path), "", "", ""};
}

}  // namespace

bool LeaderboardApi::IsServerUrl(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string_view s(scheme);
        if (url.rfind(s, 0) == 0 && url.size() > s.size()) return true;
    }
    return false;
}

void LeaderboardApi::Health(Done<ServerHealth> done) {
    http_->Send(Get("/v1/health"), [done](HttpReply r) {
        // A plain web host answers 404 (or 405, 501); a proxy whose server is down, 502 to 504.
        if (r.status == 200) return done(ServerHealth::Up);
        // A 404 gives NotServer, a 502 or a status of 0 gives NoAnswer. LeaderboardOnline may give
        // up for the session on the first but asks again after the second.
        done(r.status >= 400 && r.status < 500 ? ServerHealth::NotServer : ServerHealth::NoAnswer);
    });
}

void LeaderboardApi::CreatePlayer(Done<std::optional<OnlinePlayer>> done) {
    http_->Send({"POST", "/v1/players", "", "", ""}, [done](HttpReply r) {
        const JsonValue j = Parse(r);
        OnlinePlayer p{Text(&j, "id"), Text(&j, "secret"), Text(&j, "name")};
        // A 201 without an id or a secret counts as a failure, since later requests are built from
        // them; a missing name is let through empty.
        if (r.status != 201 || p.id.empty() || p.secret.empty()) return done(std::nullopt);
        done(std::move(p));
    });
}

void LeaderboardApi::SubmitRun(const OnlinePlayer& player, const std::string& replay, Done<RunAnswer> done) {
    http_->Send({"POST", "/v1/runs", player.secret, replay, "application/octet-stream"}, [done](HttpReply r) {
        const JsonValue j = Parse(r);
        RunAnswer a;
        if (r.status == 201) {
            a.kind = RunAnswer::Kind::Accepted;
            // The run counts as accepted even without a usable rank, so that the sender does not
            // keep one the server has taken.
            a.rank = Whole(&j, "rank").value_or(0);
        } else if (r.status == 422 || r.status == 409 || r.status == 413) {
            // Refused is final: LeaderboardOnline::SendFrom drops the run from its outbox, so a
            // status listed here means the run is not sent again.
            a.kind = RunAnswer::Kind::Refused;
            a.reason = Text(&j, "reason").empty() ? Text(&j, "error") : Text(&j, "reason");
        } else {
            a.reason = Text(&j, "error");  // offline, busy, rate-limited, a fault, an unknown player: later
        }
        done(std::move(a));
    });
}

void LeaderboardApi::Top(int limit, Done<std::optional<std::vector<OnlineEntry>>> done) {
    http_->Send(Get("/v1/boards/lb_zentrak?limit=" + std::to_string(limit)), [done](HttpReply r) {
        const JsonValue j = Parse(r);
        const JsonValue* entries = j.Find("entries");
        // A reply of the wrong shape gives nullopt, which differs from an empty board: a 200 with
        // an empty array gives an empty list.
        if (r.status != 200 || !entries || entries->GetKind() != JsonValue::Kind::Array)
            return done(std::nullopt);
        std::vector<OnlineEntry> out;
        for (const JsonValue& e : entries->Items()) {
            const auto rank = Whole(&e, "rank");
            const auto score = Whole(&e, "score");
            // An entry lacking a whole rank or score is skipped and the rest still count; one
            // lacking a player or name is kept with empty text.
            if (!rank || !score) continue;
            out.push_back({*rank, Text(&e, "player"), Text(&e, "name"), *score});
        }
        done(std::move(out));
    });
}

void LeaderboardApi::RankOf(const std::string& playerId, Done<std::optional<int64_t>> done) {
    http_->Send(Get("/v1/boards/lb_zentrak/around/" + playerId + "?span=0"), [done](HttpReply r) {
        // Zero is a real answer here. LeaderboardOnline::Refresh takes nullopt as a failed call
        // and goes offline, which a player without runs must not cause.
        if (r.status == 404) return done(0);  // no run yet
        const JsonValue j = Parse(r);
        done(r.status == 200 ? Whole(&j, "rank") : std::nullopt);
    });
}

void LeaderboardApi::Rename(const OnlinePlayer& player, const std::string& name, Done<RenameAnswer> done) {
    const std::string body = JsonObject().Add("name", name).Text();
    http_->Send({"PUT", "/v1/players/" + player.id + "/name", player.secret, body, "application/json"},
                [done](HttpReply r) {
                    const JsonValue j = Parse(r);
                    RenameAnswer a;
                    a.reason = Text(&j, "error");
                    if (r.status == 200) {
                        a.kind = RenameAnswer::Kind::Renamed;
                    } else if (r.status == 400) {
                        // The server says which rule the name broke.
                        const std::string code = Text(&j, "code");
                        // A code not named here counts as Characters, while a 400 without any code
                        // is Failed.
                        a.kind = code == "too_long" ? RenameAnswer::Kind::TooLong
                                 : code == "spaces" ? RenameAnswer::Kind::Spaces
                                 : code.empty()     ? RenameAnswer::Kind::Failed
                                                    : RenameAnswer::Kind::Characters;
                    } else if (r.status == 0) {
                        a.reason = "the server cannot be reached";
                    }
                    // Any outcome but Renamed leaves with a reason, because the caller logs it: a
                    // 500 with no error text reads "the server refused the name (500)".
                    if (a.kind != RenameAnswer::Kind::Renamed && a.reason.empty())
                        a.reason = "the server refused the name (" + std::to_string(r.status) + ")";
                    done(std::move(a));
                });
}

}  // namespace zentrak
