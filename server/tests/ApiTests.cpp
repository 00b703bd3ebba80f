// The board's API on each database: players, verified runs, the board's order, and requests that
// must be refused without harming the server.

#include <chrono>
#include <thread>

#include "Secrets.h"
#include "support/ServerTest.h"

namespace zentrak::server::test {
namespace {

using nlohmann::json;

// An empty subclass gives these tests a suite name of their own; each TEST_P body runs once per
// parameter of that suite.
class ApiTest : public ServerTest {};
ZENTRAK_ON_EACH_DATABASE(ApiTest);

TEST_P(ApiTest, PlayerIsMadeWithSecretAndDefaultNameAndRenamedOnlyWithItsOwnSecret) {
    auto server = Start();
    auto c = server->Client();
    const TestPlayer a = MakePlayer(c), b = MakePlayer(c);
    EXPECT_EQ(a.id.size(), 16u);
    EXPECT_EQ(a.secret.size(), 64u);
    EXPECT_NE(a.id, b.id);
    EXPECT_NE(a.secret, b.secret);
    // "Player " takes 7 of the 11 characters, which leaves a suffix of 4.
    EXPECT_TRUE(a.name.size() == 11 && a.name.rfind("Player ", 0) == 0) << a.name;

    const std::string path = "/v1/players/" + a.id + "/name";
    auto r = c.Put(path, Bearer(a.secret), R"({"name":"Ada"})", "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(Json(r)["name"], "Ada");
    // Three ways to fail: the valid secret of another player is known but not allowed (403), while
    // a secret nobody has and a missing header identify no one (401).
    r = c.Put(path, Bearer(b.secret), R"({"name":"Mallory"})", "application/json");
    EXPECT_EQ(r->status, 403);
    // As long as a real secret, so its length alone cannot explain the 401.
    r = c.Put(path, Bearer(std::string(64, 'f')), R"({"name":"Mallory"})", "application/json");
    EXPECT_EQ(r->status, 401);
    r = c.Put(path, {}, R"({"name":"Mallory"})", "application/json");
    EXPECT_EQ(r->status, 401);

    // The name is checked; SQL in it is only a name.
    struct Case {
        std::string body;
        int status;
    };
    const Case cases[] = {
        {R"({"name":""})", 400},
        {R"({"name":"an extremely long name"})", 400},
        {R"({"name":" Ada"})", 400},
        {R"({"name":"A\u0000da"})", 400},
        {R"({"name":"Ada\u202e"})", 400},
        {"{\"name\":\"\xff\xfe\"}", 400},
        {R"({"nom":"Ada"})", 400},
        {R"(not json)", 400},
        {R"({"name":42})", 400},
        {R"({"name":"Zoë 東京"})", 200},
        {R"({"name":"'; DROP TABLE best--"})", 200},
    };
    for (const Case& k : cases) {
        r = c.Put(path, Bearer(a.secret), k.body, "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, k.status) << k.body << " " << r->body;
        // Refusals must carry a JSON object as well, even when the request body was not JSON.
        EXPECT_TRUE(Json(r).is_object()) << r->body;
    }
    // A player without a run is not on the board, so one is submitted before the name is looked up
    // there.
    ASSERT_EQ(SubmitRun(c, a, Replay(50))->status, 201);
    const auto board = Json(c.Get("/v1/boards/lb_zentrak"));
    ASSERT_EQ(board["entries"].size(), 1u);
    // The whole text comes back as the name, and the board still answers: the quote did not end a
    // string in a statement.
    EXPECT_EQ(board["entries"][0]["name"], "'; DROP TABLE best--");
}

TEST_P(ApiTest, VerifiedRunIsAcceptedWithItsRankAndItsReplayCanBeFetched) {
    auto server = Start();
    auto c = server->Client();
    const TestPlayer p = MakePlayer(c);
    const std::string replay = Replay(1234, 7, 900);
    const auto r = SubmitRun(c, p, replay);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 201) << r->body;
    const json j = Json(r);
    EXPECT_EQ(j["accepted"], true);
    // The first argument of Replay is the score expected back.
    EXPECT_EQ(j["score"], 1234);
    EXPECT_EQ(j["rank"], 1);
    const std::string run = j["run"];
    EXPECT_EQ(run.size(), 32u);

    const auto fetched = c.Get("/v1/runs/" + run);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->status, 200);
    // Compared byte for byte, and fetched without a Bearer header: reading a replay needs no
    // secret.
    EXPECT_EQ(fetched->body, replay);
    // 32 zeros have the length of a run id but name no run; the next path does not even have that
    // length. Both get the same 404.
    EXPECT_EQ(c.Get("/v1/runs/" + std::string(32, '0'))->status, 404);
    EXPECT_EQ(c.Get("/v1/runs/not-a-run")->status, 404);
}

// Relies on Replay(500) giving the same bytes at each call, since the three submissions must be
// equal for the server to recognise them.
TEST_P(ApiTest, SameReplayCountsOnceAndNeverForAnotherPlayer) {
    auto server = Start();
    auto c = server->Client();
    const TestPlayer p = MakePlayer(c), thief = MakePlayer(c);
    const auto first = Json(SubmitRun(c, p, Replay(500)));
    const auto again = SubmitRun(c, p, Replay(500));
    // A repeat by its owner gets 201 and the first run's id, so a client that lost the answer can
    // send the run again.
    EXPECT_EQ(again->status, 201);
    EXPECT_EQ(Json(again)["run"], first["run"]);
    const auto stolen = SubmitRun(c, thief, Replay(500));
    EXPECT_EQ(stolen->status, 409);
    EXPECT_EQ(Json(stolen)["accepted"], false);
    // Read from the database itself: neither the repeat nor the other player's attempt added a
    // row.
    EXPECT_EQ(db_->QueryOne("SELECT COUNT(*) FROM runs"), "1");
    EXPECT_EQ(Json(c.Get("/v1/boards/lb_zentrak"))["entries"].size(), 1u);
}

TEST_P(ApiTest, BoardListsEachPlayerOnceWithTheirBestInCompetitionRanks) {
    auto server = Start();
    auto c = server->Client();
    std::vector<TestPlayer> players;
    // Six players are made but only 0 to 4 submit runs; player 5 stands for one who has never
    // played.
    for (int i = 0; i < 6; ++i) players.push_back(MakePlayer(c));
    // Scores given in this order; equal scores share a rank, the earlier listed first.
    const std::pair<int, int> runs[] = {{0, 300}, {1, 500}, {2, 300}, {3, 100}, {0, 200}, {4, 900}, {3, 400}};
    // Player 0 sends 300 then 200 and must keep 300; player 3 sends 100 then 400 and must move up
    // to 400. Passing `who` to Replay is meant to make the two 300 replays differ: the same replay
    // from a second player would be answered 409.
    for (const auto& [who, score] : runs)
        ASSERT_EQ(SubmitRun(c, players[static_cast<size_t>(who)], Replay(score, who))->status, 201);

    const json entries = Json(c.Get("/v1/boards/lb_zentrak?limit=10"))["entries"];
    const std::pair<int, int> expected[] = {{4, 900}, {1, 500}, {3, 400}, {0, 300}, {2, 300}};
    // Two players at 300 have three better scores above them, so both are 4; a lower score after
    // them would be 6, not 5. Player 0 comes first because that 300 was submitted earlier.
    const int ranks[] = {1, 2, 3, 4, 4};
    ASSERT_EQ(entries.size(), std::size(expected));  // player 5 has no run
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i]["player"], players[static_cast<size_t>(expected[i].first)].id) << i;
        EXPECT_EQ(entries[i]["score"], expected[i].second) << i;
        EXPECT_EQ(entries[i]["rank"], ranks[i]) << i;
        EXPECT_EQ(entries[i]["name"], players[static_cast<size_t>(expected[i].first)].name);
    }
    EXPECT_EQ(Json(c.Get("/v1/boards/lb_zentrak?limit=2"))["entries"].size(), 2u);

    // Around player 2 (last, sharing rank 4): two above, none below.
    const json around = Json(c.Get("/v1/boards/lb_zentrak/around/" + players[2].id + "?span=2"));
    EXPECT_EQ(around["rank"], 4);
    // Players 3, 0 and 2, in that order: two rows above and the player's own.
    ASSERT_EQ(around["entries"].size(), 3u);
    EXPECT_EQ(around["entries"][0]["player"], players[3].id);
    EXPECT_EQ(around["entries"][0]["rank"], 3);
    EXPECT_EQ(around["entries"][1]["rank"], 4);
    EXPECT_EQ(around["entries"][2]["player"], players[2].id);
    EXPECT_EQ(around["entries"][2]["rank"], 4);
    // Around player 1, second: one each side.
    const json middle = Json(c.Get("/v1/boards/lb_zentrak/around/" + players[1].id + "?span=1"));
    // Players 4, 1 and 3 with 900, 500 and 400.
    ASSERT_EQ(middle["entries"].size(), 3u);
    EXPECT_EQ(middle["entries"][0]["rank"], 1);
    EXPECT_EQ(middle["entries"][1]["rank"], 2);
    EXPECT_EQ(middle["entries"][2]["rank"], 3);

    // Player 5 exists but has no run, so there is no place to show rows around.
    EXPECT_EQ(c.Get("/v1/boards/lb_zentrak/around/" + players[5].id)->status, 404);
    // 0 and 101 lie just outside the accepted range. %3B%20 decodes to "; ", so the last value
    // starts with a valid 1 and passes only if the whole text is not checked.
    for (const char* bad : {"?limit=0", "?limit=101", "?limit=x", "?limit=-1", "?limit=1%3B%20DROP"})
        EXPECT_EQ(c.Get(std::string("/v1/boards/lb_zentrak") + bad)->status, 400) << bad;
    EXPECT_EQ(c.Get("/v1/boards/other_board")->status, 404);
}

TEST_P(ApiTest, HostileRunsAreRefusedWithTheirStatusAndTheServerKeepsServing) {
    // Tight limits keep the test short and apart from each other: a busy loop uses up 1 s of CPU
    // well before 4 s have passed, while a sleeping run uses hardly any CPU and meets only the
    // wall limit.
    auto server = Start({"--cpu-seconds", "1", "--wall-seconds", "4", "--memory-mib", "64"});
    auto c = server->Client();
    const TestPlayer p = MakePlayer(c);
    // Each is stopped by its own limit: the reason says which.
    struct Case {
        std::string replay;
        std::string reason;
    };
    const Case cases[] = {
        {"differs", "does not re-play to its stored outcome"},
        {"garbage", "cannot be read"},
        {"", "empty"},
        {"loop", "more CPU time"},
        {"sleep", "took longer"},
        {"hog", "memory"},
        {"crash", "crash"},
    };
    for (const Case& k : cases) {
        const auto r = SubmitRun(c, p, k.replay);
        ASSERT_TRUE(r) << k.replay;
        EXPECT_EQ(r->status, 422) << k.replay << " " << r->body;
        EXPECT_EQ(Json(r)["accepted"], false) << k.replay;
        // Only a part of the reason is matched, enough to tell which check stopped the run.
        EXPECT_NE(Json(r)["reason"].get<std::string>().find(k.reason), std::string::npos)
            << k.replay << " " << r->body;
        // Asked after each case, so a server harmed by one run is noticed at that run.
        EXPECT_EQ(c.Get("/v1/health")->status, 200) << k.replay;
    }
    EXPECT_EQ(db_->QueryOne("SELECT COUNT(*) FROM runs"), "0");

    // Too big, no secret, a wrong one.
    EXPECT_EQ(SubmitRun(c, p, std::string(256 * 1024 + 1, 'x'))->status, 413);
    EXPECT_EQ(c.Post("/v1/runs", Replay(1), "application/octet-stream")->status, 401);
    // Pasted into a WHERE clause, this would make the condition true for every row; as a value it
    // matches no player.
    EXPECT_EQ(c.Post("/v1/runs", Bearer("x' OR '1'='1"), Replay(1), "application/octet-stream")->status, 401);
    // A flood of headers, and a path no route knows.
    httplib::Headers many;
    for (int i = 0; i < 100; ++i) many.emplace("X-H" + std::to_string(i), "v");
    EXPECT_EQ(c.Get("/v1/health", many)->status, 431);
    const auto lost = c.Get("/v1/nothing");
    EXPECT_EQ(lost->status, 404);
    // An unknown path under /v1 also gets a JSON body with an error, not a bare 404.
    EXPECT_TRUE(Json(lost).contains("error"));
    EXPECT_EQ(c.Get("/v1/health")->status, 200);
}

TEST_P(ApiTest, FullVerificationQueueAnswers503WithRetryAfter) {
    // One worker and one waiting place: the pool holds two runs at a time.
    auto server = Start({"--workers", "1", "--queue", "1"});
    std::vector<TestPlayer> players;
    {
        auto c = server->Client();
        for (int i = 0; i < 4; ++i) players.push_back(MakePlayer(c));
    }
    // Each thread writes its own int element, so no lock is needed; the results are read only
    // after the joins.
    std::vector<int> statuses(4);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&, i] {
            // A client per thread lets the four requests be in flight together.
            auto c = server->Client();
            // One running, one waiting: the others find the queue full.
            std::this_thread::sleep_for(std::chrono::milliseconds(100 * i));
            // The starts are 0, 100, 200 and 300 ms, all well inside the 1500 asked of the first
            // run. The scores 10 to 13 keep the replays distinct, so none is answered as a
            // duplicate.
            const auto r = SubmitRun(c, players[static_cast<size_t>(i)], Replay(10 + i) + " slow 1500");
            // -1 marks a request without any response, which then shows up in neither count.
            statuses[static_cast<size_t>(i)] = r ? r->status : -1;
            if (r && r->status == 503) {
                EXPECT_EQ(r->get_header_value("Retry-After"), "2");
            }
        });
    }
    for (auto& t : threads) t.join();
    // Only the totals are checked, not which thread got which answer, as the scheduler may change
    // the order of arrival.
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 201), 2);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 503), 2);
}

TEST_P(ApiTest, RateLimitsPerPlayerAndPerAddressAnswer429WithRetryAfter) {
    {
        auto server = Start({"--rate-player", "3"});  // a burst of 1, then one each 20 s
        auto c = server->Client();
        const TestPlayer p = MakePlayer(c), q = MakePlayer(c);
        EXPECT_EQ(SubmitRun(c, p, Replay(1))->status, 201);
        // A replay not sent before, so the 429 comes from the rate and not from a duplicate.
        const auto r = SubmitRun(c, p, Replay(2));
        EXPECT_EQ(r->status, 429);
        // atoi gives 0 for an absent header, so this also checks that it was sent.
        EXPECT_GE(std::atoi(r->get_header_value("Retry-After").c_str()), 1);
        EXPECT_EQ(SubmitRun(c, q, Replay(3))->status, 201);  // another player is not held back
    }
    auto server = Start({"--rate-address", "5"});  // a burst of 10
    auto c = server->Client();
    int limited = 0;
    for (int i = 0; i < 20; ++i) limited += c.Get("/v1/health")->status == 429;
    // 20 requests less a burst of 10 leave 10 to refuse. Asking for 8 allows two more to pass,
    // which at 5 per second covers a loop of 0.4 s.
    EXPECT_GE(limited, 8);
}

TEST_P(ApiTest, CorsOnlyForTheOriginsGiven) {
    auto server = Start({"--cors", "https://play.example"});
    auto c = server->Client();
    auto r = c.Get("/v1/health", {{"Origin", "https://play.example"}});
    EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), "https://play.example");
    r = c.Get("/v1/health", {{"Origin", "https://evil.example"}});
    // Without this header the browser keeps the answer from the page that asked.
    EXPECT_FALSE(r->has_header("Access-Control-Allow-Origin"));
    r = c.Options("/v1/runs",
                  {{"Origin", "https://play.example"}, {"Access-Control-Request-Method", "POST"}});
    EXPECT_EQ(r->status, 204);
    // The preflight must name Authorization, or a browser will not send the player's secret from
    // the other origin.
    EXPECT_NE(r->get_header_value("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
    r = c.Options("/v1/runs", {{"Origin", "https://evil.example"}});
    EXPECT_EQ(r->status, 403);
    EXPECT_FALSE(r->has_header("Access-Control-Allow-Origin"));
}

TEST_P(ApiTest, SecretIsStoredAsItsHashAndNeverLogged) {
    auto server = Start();
    auto c = server->Client();
    const TestPlayer p = MakePlayer(c);
    ASSERT_EQ(SubmitRun(c, p, Replay(77))->status, 201);
    // A second request carrying the secret, so the log is checked after both a run and a rename.
    c.Put("/v1/players/" + p.id + "/name", Bearer(p.secret), R"({"name":"Ada"})", "application/json");
    EXPECT_EQ(db_->QueryOne("SELECT COUNT(*) FROM players WHERE secret_hash = '" + p.secret + "'"), "0");
    // The match on the hash gives the zero above its meaning: the row exists, and its column holds
    // the hash rather than the secret.
    EXPECT_EQ(db_->QueryOne("SELECT COUNT(*) FROM players WHERE secret_hash = '" + Sha256Hex(p.secret) + "'"),
              "1");
    EXPECT_EQ(db_->QueryOne("SELECT COUNT(*) FROM players"), "1");
    const std::string log = server->Log();
    // Finding the request line shows that the log was really captured, without which the next
    // check would pass on an empty text.
    EXPECT_NE(log.find("POST /v1/runs 201"), std::string::npos) << log;
    // The first 16 of 64 characters are searched for, so a shortened secret in the log is found
    // too.
    EXPECT_EQ(log.find(p.secret.substr(0, 16)), std::string::npos);
}

}  // namespace
}  // namespace zentrak::server::test
