/*
 * Runs server tests against a real database and a real server process. SetUp makes a new database
 * for each test, Start launches a server on it, and the free functions below send requests and
 * read the answers. A second Start in one test uses the same database URL, so a restarted server
 * can be checked for what it kept.
 */
#pragma once
// ServerTest: a test run once on each database: SQLite, and PostgreSQL when one is given.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "support/ServerProcess.h"
#include "support/TestDatabase.h"

namespace zentrak::server::test {

class ServerTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        db_ = std::make_unique<TestDatabase>(GetParam());
        // The skip returns from SetUp and keeps the test body from running, so Start is not
        // reached with an empty URL.
        if (!db_->Available()) GTEST_SKIP() << "no PostgreSQL server (set $ZENTRAK_TEST_POSTGRES)";
    }
    std::unique_ptr<ServerProcess> Start(std::vector<std::string> extra = {}) {
        // Tests send many requests from one address: the address limit is tried on its own.
        if (std::find(extra.begin(), extra.end(), "--rate-address") == extra.end())
            extra.insert(extra.end(), {"--rate-address", "0"});
        // A flag already in extra stays as the test set it.
        if (std::find(extra.begin(), extra.end(), "--rate-player") == extra.end())
            extra.insert(extra.end(), {"--rate-player", "0"});
        return std::make_unique<ServerProcess>(db_->Url(), extra);
    }

    std::unique_ptr<TestDatabase> db_;
};

inline httplib::Result SubmitRun(httplib::Client& c, const TestPlayer& p, const std::string& replay) {
    return c.Post("/v1/runs", Bearer(p.secret), replay, "application/octet-stream");
}

// Replay(50) gives "score 50 coins 3 steps 600".
inline std::string Replay(int score, int coins = 3, int steps = 600) {
    return "score " + std::to_string(score) + " coins " + std::to_string(coins) + " steps " +
           std::to_string(steps);
}

// Never throws on a bad body: it gives a discarded value, and a failed request gives null.
inline nlohmann::json Json(const httplib::Result& r) {
    return r ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json();
}

// The parameter is also the test name's suffix, so a new one may hold only letters, digits and
// underscores.
#define ZENTRAK_ON_EACH_DATABASE(Suite)                                            \
    INSTANTIATE_TEST_SUITE_P(Db, Suite, ::testing::Values("sqlite", "postgresql"), \
                             [](const auto& info) { return info.param; })

}  // namespace zentrak::server::test
