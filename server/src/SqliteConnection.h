#pragma once
// SqliteConnection: a connection to the board's SQLite file, in WAL mode with full syncs, so a
// committed transaction survives a kill -9 or a power cut and readers never wait for the writer.

#include <sqlite3.h>

#include <string>

#include "SqlConnection.h"

namespace zentrak::server {

class SqliteConnection final : public SqlConnection {
public:
    // Opens (creating) the file at `path`; throws SqlError.
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection() override;

    std::vector<SqlRow> Query(std::string_view sql, std::initializer_list<SqlValue> params = {}) override;
    int64_t Execute(std::string_view sql, std::initializer_list<SqlValue> params = {}) override;
    void BeginWrite() override { Execute("BEGIN IMMEDIATE"); }
    bool IsPostgres() const override { return false; }

private:
    sqlite3_stmt* Prepare(std::string_view sql, std::initializer_list<SqlValue> params);
    [[noreturn]] void Fail(const char* what) const;

    sqlite3* db_ = nullptr;
};

}  // namespace zentrak::server
