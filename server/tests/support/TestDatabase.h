#pragma once
// TestDatabase: a fresh board database for one test: an SQLite file in a folder of its own, or a
// new database on the PostgreSQL server named by $ZENTRAK_TEST_POSTGRES (dropped afterwards).

#include <string>

namespace zentrak::server::test {

class TestDatabase {
public:
    // `kind`: "sqlite" or "postgresql".
    explicit TestDatabase(const std::string& kind);
    ~TestDatabase();

    // False for PostgreSQL when no server is given: the test skips.
    bool Available() const { return !url_.empty(); }
    const std::string& Url() const { return url_; }
    // One answer of a query run on the database directly (to look behind the API).
    std::string QueryOne(const std::string& sql) const;

    static std::string PostgresServer();

private:
    std::string kind_;
    std::string url_;
    std::string folder_;
    std::string name_;
};

}  // namespace zentrak::server::test
