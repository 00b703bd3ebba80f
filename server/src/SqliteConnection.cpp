/*
 * Runs SQL on one SQLite file. Query and Execute share one path: Prepare compiles the text and
 * binds the parameters, the caller steps the statement to its end, and a Statement finalizes it on
 * return or throw. A failed step becomes an SqlError through Fail. SQLITE_OPEN_NOMUTEX leaves out
 * SQLite's own locking of the connection, so two threads must not use one connection at once.
 */
#include "SqliteConnection.h"

#include <memory>

namespace zentrak::server {
namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // The message lives in the handle, so it is copied before the close; a null handle means
        // SQLite could not allocate one.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqlError("cannot open " + path + ": " + why);
    }
    // Debian's defaults are not upstream's: say each one.
    sqlite3_busy_timeout(db_, 10000);
    Query("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=FULL");
    Execute("PRAGMA foreign_keys=ON");
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close(db_);
}

// Reads the connection's latest error, so it must run before another call on db_ replaces it.
void SqliteConnection::Fail(const char* what) const {
    throw SqlError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

sqlite3_stmt* SqliteConnection::Prepare(std::string_view sql, std::initializer_list<SqlValue> params) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
        Fail("prepare");
    Statement s(raw);
    int i = 1;
    for (const SqlValue& v : params) {
        int rc = SQLITE_OK;
        if (const auto* n = std::get_if<int64_t>(&v)) {
            rc = sqlite3_bind_int64(raw, i, *n);
        } else if (const auto* t = std::get_if<std::string_view>(&v)) {
            rc = sqlite3_bind_text64(raw, i, t->data(), t->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        } else {
            const auto& b = std::get<SqlBlob>(v).bytes;
            rc = sqlite3_bind_blob64(raw, i, b.data(), b.size(), SQLITE_TRANSIENT);
        }
        // A parameter beyond the last placeholder fails here; a placeholder left without one reads
        // as NULL.
        if (rc != SQLITE_OK) Fail("bind");
        ++i;
    }
    return s.release();
}

std::vector<SqlRow> SqliteConnection::Query(std::string_view sql, std::initializer_list<SqlValue> params) {
    Statement s(Prepare(sql, params));
    std::vector<SqlRow> rows;
    for (;;) {
        const int rc = sqlite3_step(s.get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) Fail("step");
        const int n = sqlite3_column_count(s.get());
        SqlRow& row = rows.emplace_back();
        for (int c = 0; c < n; ++c) {
            if (sqlite3_column_type(s.get(), c) == SQLITE_NULL) {
                row.emplace_back();
                continue;
            }
            const void* data = sqlite3_column_blob(s.get(), c);
            // Asked after the blob call, which may convert the value (an integer to its digits)
            // and so set its length.
            const int size = sqlite3_column_bytes(s.get(), c);
            row.emplace_back(std::string(static_cast<const char*>(data), static_cast<size_t>(size)));
        }
    }
    return rows;
}

int64_t SqliteConnection::Execute(std::string_view sql, std::initializer_list<SqlValue> params) {
    Statement s(Prepare(sql, params));
    for (;;) {
        const int rc = sqlite3_step(s.get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) Fail("step");
    }
    return sqlite3_changes64(db_);
}

}  // namespace zentrak::server
