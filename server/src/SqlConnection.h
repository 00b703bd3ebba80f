#pragma once
// SqlConnection: one connection to the board's database, SQLite or PostgreSQL, behind the few calls
// the store needs. Statements are written once with `?` placeholders and every outside value goes
// in as a bound parameter, never into the text of a statement.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zentrak::server {

// Bytes stored as they are (a replay), as opposed to text.
struct SqlBlob {
    std::string_view bytes;
};
using SqlValue = std::variant<int64_t, std::string_view, SqlBlob>;
// One result row: each column as text (a blob as its bytes), nullopt for NULL.
using SqlRow = std::vector<std::optional<std::string>>;

class SqlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqlConnection {
public:
    virtual ~SqlConnection() = default;

    // Runs one statement; throws SqlError. Transient: the rows are the caller's.
    virtual std::vector<SqlRow> Query(std::string_view sql, std::initializer_list<SqlValue> params = {}) = 0;
    // Runs one statement and returns how many rows it changed; throws SqlError.
    virtual int64_t Execute(std::string_view sql, std::initializer_list<SqlValue> params = {}) = 0;
    // Starts a transaction that will write (SQLite takes its write lock at once, so two writers
    // never deadlock upgrading a read lock).
    virtual void BeginWrite() = 0;
    void Commit() { Execute("COMMIT"); }
    void Rollback() { Execute("ROLLBACK"); }

    virtual bool IsPostgres() const = 0;
};

// Commits when Commit() is called; rolls back when left otherwise (an exception on the way).
class SqlTransaction {
public:
    explicit SqlTransaction(SqlConnection& c) : c_(c) { c_.BeginWrite(); }
    ~SqlTransaction() {
        if (open_) try {
                c_.Rollback();
            } catch (const SqlError&) {
            }
    }
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;
    void Commit() {
        c_.Commit();
        open_ = false;
    }

private:
    SqlConnection& c_;
    bool open_ = true;
};

}  // namespace zentrak::server
