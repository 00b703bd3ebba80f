#pragma once
// PostgresConnection: a connection to a PostgreSQL server through libpq. `?` placeholders become
// $1, $2, ...; blobs go as binary parameters and bytea columns come back as their bytes.

#include <libpq-fe.h>

#include <string>

#include "SqlConnection.h"

namespace zentrak::server {

class PostgresConnection final : public SqlConnection {
public:
    // `url`: postgresql://user@host:port/db...; throws SqlError.
    explicit PostgresConnection(const std::string& url);
    ~PostgresConnection() override;

    std::vector<SqlRow> Query(std::string_view sql, std::initializer_list<SqlValue> params = {}) override;
    int64_t Execute(std::string_view sql, std::initializer_list<SqlValue> params = {}) override;
    void BeginWrite() override { Execute("BEGIN"); }
    bool IsPostgres() const override { return true; }

    // `?` to `$n` (the statements of this program hold no `?` inside literals).
    static std::string Numbered(std::string_view sql);

private:
    PGresult* Run(std::string_view sql, std::initializer_list<SqlValue> params);

    PGconn* conn_ = nullptr;
};

}  // namespace zentrak::server
