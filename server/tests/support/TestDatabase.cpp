/*
 * Creates a database under a random name, hands out its URL and removes it again in the
 * destructor. The kind picks the path: SQLite gets a temporary folder, PostgreSQL a database
 * created over a separate connection to the configured server. Which of folder_ and name_ is
 * filled tells the destructor what to remove.
 */
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "PostgresConnection.h"
#include "Secrets.h"
#include "SqliteConnection.h"

namespace zentrak::server::test {
namespace {

// The server's URL with another database name.
std::string WithDatabase(const std::string& url, const std::string& name) {
    const size_t scheme = url.find("://");
    const size_t slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    const size_t query = url.find('?');
    const std::string base = slash == std::string::npos ? url.substr(0, query) : url.substr(0, slash);
    return base + "/" + name + (query == std::string::npos ? "" : url.substr(query));
}

}  // namespace

std::string TestDatabase::PostgresServer() {
    const char* url = std::getenv("ZENTRAK_TEST_POSTGRES");
    return url ? url : "";
}

TestDatabase::TestDatabase(const std::string& kind) : kind_(kind) {
    if (kind == "sqlite") {
        folder_ = std::filesystem::temp_directory_path() / ("zentrak-board-" + RandomHex(6));
        std::filesystem::create_directories(folder_);
        url_ = "sqlite:" + folder_ + "/board.db";
        return;
    }
    const std::string server = PostgresServer();
    // Leaves url_ empty, which is what Available() tests.
    if (server.empty()) return;
    name_ = "zentrak_test_" + RandomHex(6);
    PostgresConnection admin(server);
    admin.Execute("CREATE DATABASE " + name_);  // a name of our own making, not outside input
    url_ = WithDatabase(server, name_);
}

TestDatabase::~TestDatabase() {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
    if (!name_.empty()) try {
            // Connects to the server's own database, since PostgreSQL refuses to drop the one a
            // session is using. FORCE ends sessions still open on it.
            PostgresConnection admin(PostgresServer());
            admin.Execute("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        } catch (const std::exception& e) {
            // An exception leaving a destructor would end the whole test program, so it becomes a
            // test failure.
            ADD_FAILURE() << e.what();
        }
}

std::string TestDatabase::QueryOne(const std::string& sql) const {
    if (kind_ == "sqlite") {
        // Drops the seven characters of "sqlite:" to leave the file path.
        SqliteConnection c(url_.substr(7));
        const auto rows = c.Query(sql);
        return rows.empty() || rows[0].empty() ? "" : rows[0][0].value_or("");
    }
    PostgresConnection c(url_);
    const auto rows = c.Query(sql);
    // No rows and a NULL both give an empty string, so a caller cannot tell them apart.
    return rows.empty() || rows[0].empty() ? "" : rows[0][0].value_or("");
}

}  // namespace zentrak::server::test
