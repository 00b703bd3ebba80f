// What the game reads into zentrak-server's answers, on every build (the desktop's and the
// browser's exchanges only carry the bytes): each status and body to the outcome the online board
// acts on, and the requests it makes.

#include <gtest/gtest.h>

#include "platform/services/LeaderboardApi.h"

namespace zentrak {
namespace {

// Answers every request with the reply set, and keeps the last request.
struct CannedExchange final : IHttpExchange {
    // Stays set for the whole life of the exchange, so a second request gets the same answer as
    // the first.
    HttpReply reply;
    HttpRequest* last = nullptr;
    // Calls done before returning, so a test can check the outcome on the line after the call
    // without waiting. The request is copied out first, which keeps it readable after the caller's
    // own object is gone.
    void Send(const HttpRequest& request, std::function<void(HttpReply)> done) override {
        if (last) *last = request;
        done(reply);
    }
};

// The exchange holds the address of sent. Members are destroyed in reverse order, so api goes
// before the request it writes to, and sent has to stay declared above it. Moving a Fixture would
// leave the exchange writing to the old object, so the tests build each one in place.
struct Fixture {
    HttpRequest sent;
    CannedExchange* http = nullptr;
    std::unique_ptr<LeaderboardApi> api;
    explicit Fixture(HttpReply reply) {
        auto exchange = std::make_unique<CannedExchange>();
        exchange->reply = std::move(reply);
        exchange->last = &sent;
        http = exchange.get();
        api = std::make_unique<LeaderboardApi>(std::move(exchange));
    }
};

// The fields are id, secret and name. The tests expect the id in request paths and the secret as
// the bearer.
const OnlinePlayer kPlayer{"00000000000000a1", "s3cret", "Ada"};

// The status alone decides here, as every body is empty. Status 0 stands for an exchange that got
// no answer, and 502 and 503 count the same although something replied. 404 and 405 come from a
// host that is running but does not know the path.
TEST(LeaderboardApiTest, HealthTellsAPlainWebHostFromAServerThatIsDown) {
    const std::pair<int, ServerHealth> cases[] = {
        {200, ServerHealth::Up},       {0, ServerHealth::NoAnswer},    {502, ServerHealth::NoAnswer},
        {503, ServerHealth::NoAnswer}, {404, ServerHealth::NotServer}, {405, ServerHealth::NotServer},
    };
    for (const auto& [status, expected] : cases) {
        Fixture f({status, ""});
        // Starts empty, so a callback that is not run fails the comparison instead of matching a
        // default.
        std::optional<ServerHealth> health;
        f.api->Health([&](ServerHealth h) { health = h; });
        EXPECT_EQ(health, expected) << status;
        EXPECT_EQ(f.sent.path, "/v1/health");
    }
}

TEST(LeaderboardApiTest, ARunIsKeptUnlessTheServerTookOrRefusedItForGood) {
    // Plain fields: GCC 12 at -O3 takes an array of nested string aggregates for uninitialized.
    struct Case {
        int status;
        const char* body;
        RunAnswer::Kind kind;
        int64_t rank;
        const char* reason;
    };
    // The status picks the kind and the body adds only the rank and the reason. That is why 201
    // with "not json" is still Accepted, with rank 0 for unknown. Not every 4xx is final: 409, 413
    // and 422 drop the run, while 401 and 429 keep it for another try.
    const Case cases[] = {
        {201, R"({"accepted":true,"run":"ab","score":9,"rank":3})", RunAnswer::Kind::Accepted, 3, ""},
        {422, R"({"accepted":false,"reason":"tampered"})", RunAnswer::Kind::Refused, 0, "tampered"},
        {409, R"({"error":"another player's run"})", RunAnswer::Kind::Refused, 0, "another player's run"},
        {413, "too big", RunAnswer::Kind::Refused, 0, ""},
        {503, R"({"error":"busy"})", RunAnswer::Kind::Retry, 0, "busy"},
        {429, "", RunAnswer::Kind::Retry, 0, ""},
        {401, R"({"error":"unknown player"})", RunAnswer::Kind::Retry, 0, "unknown player"},
        {0, "", RunAnswer::Kind::Retry, 0, ""},
        {201, "not json", RunAnswer::Kind::Accepted, 0, ""},
    };
    for (const Case& c : cases) {
        Fixture f(HttpReply{c.status, c.body});
        RunAnswer answer;
        // The explicit length keeps the zero byte: three letters, the zero and five more letters
        // make 9. Without it the string would end after "ZTR", and a body cut at the zero would go
        // unnoticed.
        f.api->SubmitRun(kPlayer, std::string("ZTR\0bytes", 9), [&](RunAnswer a) { answer = a; });
        EXPECT_EQ(answer.kind, c.kind) << c.status;
        EXPECT_EQ(answer.rank, c.rank) << c.status;
        EXPECT_EQ(answer.reason, c.reason) << c.status;
        EXPECT_EQ(f.sent.method, "POST");
        EXPECT_EQ(f.sent.bearer, "s3cret");
        EXPECT_EQ(f.sent.body.size(), 9u);  // the replay's bytes as they are
    }
}

TEST(LeaderboardApiTest, TheBoardAndTheRankAreReadOrTakenAsUnreachable) {
    // Four entries, of which the first and last survive. The second has its rank as a string and
    // the third a score of 800.5, while the fourth lacks only a name and is kept with an empty
    // one.
    Fixture f({200, R"({"entries":[{"rank":1,"player":"p1","name":"Zoë","score":900,"run":"r"},)"
                    R"({"rank":"2","player":"p2","name":"bad rank","score":5},)"
                    R"({"rank":2,"player":"p3","name":"Bo","score":800.5},)"
                    R"({"rank":2,"player":"p4","score":800}]})"});
    std::optional<std::vector<OnlineEntry>> top;
    f.api->Top(10, [&](auto t) { top = std::move(t); });
    EXPECT_EQ(f.sent.path, "/v1/boards/lb_zentrak?limit=10");
    ASSERT_TRUE(top);
    ASSERT_EQ(top->size(), 2u);  // entries without a whole rank and score are skipped
    EXPECT_EQ((*top)[0].name, "Zoë");
    EXPECT_EQ((*top)[0].score, 900);
    EXPECT_EQ((*top)[1].player, "p4");
    EXPECT_EQ((*top)[1].name, "");
    for (const HttpReply& r :
         {HttpReply{0, ""}, HttpReply{500, ""}, HttpReply{200, "[]"}, HttpReply{200, "{}"}}) {
        Fixture g(r);
        // Filled with an empty board first, so the check below passes only if the callback ran and
        // put nullopt there. An empty board and an unreachable one are different results.
        top = std::vector<OnlineEntry>{};
        g.api->Top(10, [&](auto t) { top = std::move(t); });
        EXPECT_FALSE(top) << r.status << " " << r.body;
    }
    // A 404 gives 0, a definite "not on the board", while no answer or a body without a rank gives
    // nullopt, meaning unknown.
    const std::pair<HttpReply, std::optional<int64_t>> ranks[] = {{{200, R"({"rank":7,"entries":[]})"}, 7},
                                                                  {{404, ""}, 0},
                                                                  {{0, ""}, std::nullopt},
                                                                  {{200, "{}"}, std::nullopt}};
    for (const auto& [reply, expected] : ranks) {
        Fixture g(reply);
        // Begins at -1, which no case expects, so a callback that is not run fails all of them.
        std::optional<int64_t> rank = -1;
        g.api->RankOf("00000000000000a1", [&](auto r) { rank = r; });
        EXPECT_EQ(rank, expected) << reply.status;
        EXPECT_EQ(g.sent.path, "/v1/boards/lb_zentrak/around/00000000000000a1?span=0");
    }
}

TEST(LeaderboardApiTest, ARefusedNameSaysWhichRuleItBroke) {
    // The kind follows the "code" field, not the error text: the 400 that has an error but no code
    // ends as Failed. The code "empty" has no kind of its own and is reported as Characters.
    const std::pair<HttpReply, RenameAnswer::Kind> cases[] = {
        {{200, R"({"id":"x","name":"Ada"})"}, RenameAnswer::Kind::Renamed},
        {{400, R"({"error":"the name is longer than 20 characters","code":"too_long"})"},
         RenameAnswer::Kind::TooLong},
        {{400, R"({"error":"the name ends with a space","code":"spaces"})"}, RenameAnswer::Kind::Spaces},
        {{400, R"({"error":"the name is not valid UTF-8","code":"characters"})"},
         RenameAnswer::Kind::Characters},
        {{400, R"({"error":"the name is empty","code":"empty"})"}, RenameAnswer::Kind::Characters},
        {{400, R"({"error":"the body must be {\"name\":\"...\"}"})"}, RenameAnswer::Kind::Failed},
        {{429, ""}, RenameAnswer::Kind::Failed},
        {{0, ""}, RenameAnswer::Kind::Failed},
    };
    for (const auto& [reply, kind] : cases) {
        Fixture f(reply);
        RenameAnswer answer;
        // The quotes in the name test the escaping: they must arrive as \" inside the JSON string,
        // while ë goes through unchanged.
        f.api->Rename(kPlayer, "Zoë \"7\"", [&](RenameAnswer a) { answer = a; });
        EXPECT_EQ(answer.kind, kind) << reply.body;
        // Each failure needs a reason, even 429 and 0, whose bodies are empty, so the text cannot
        // come from the server alone.
        EXPECT_EQ(answer.reason.empty(), kind == RenameAnswer::Kind::Renamed) << reply.body;
        EXPECT_EQ(f.sent.method, "PUT");
        EXPECT_EQ(f.sent.path, "/v1/players/00000000000000a1/name");
        EXPECT_EQ(f.sent.body, R"({"name":"Zoë \"7\""})");
    }
}

TEST(LeaderboardApiTest, APlayerIsMadeOnlyFromACompleteAnswer) {
    // Both the status and the fields count. A 201 without the secret is refused, since later
    // requests could not be signed with it, and a complete body under 200 is refused as well.
    const std::pair<HttpReply, bool> cases[] = {
        {{201, R"({"id":"00000000000000a1","secret":"s","name":"Player 1234"})"}, true},
        {{201, R"({"id":"00000000000000a1","name":"Player 1234"})"}, false},
        {{200, R"({"id":"00000000000000a1","secret":"s","name":"Player 1234"})"}, false},
        {{0, ""}, false},
    };
    for (const auto& [reply, made] : cases) {
        Fixture f(reply);
        std::optional<OnlinePlayer> player;
        f.api->CreatePlayer([&](auto p) { player = std::move(p); });
        EXPECT_EQ(player.has_value(), made) << reply.body;
        EXPECT_EQ(f.sent.method, "POST");
        EXPECT_EQ(f.sent.path, "/v1/players");
    }
}

}  // namespace
}  // namespace zentrak
