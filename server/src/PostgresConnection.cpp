/*
 * Runs SQL through libpq and turns its results into rows of strings. Query and Execute both go
 * through Run, which numbers the placeholders, binds the parameters and either hands back a
 * successful result or throws SqlError. The connection is opened in the constructor and closed in
 * the destructor.
 */
#include "PostgresConnection.h"

#include <memory>

namespace zentrak::server {
namespace {

constexpr Oid kByteaOid = 17;

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Copies by length, since the bytes may include zeros, and gives libpq's own buffer back with
// PQfreemem.
std::string Unescaped(const char* text) {
    size_t n = 0;
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &n);
    if (!bytes) throw SqlError("bytea: out of memory");
    std::string out(reinterpret_cast<const char*>(bytes), n);
    PQfreemem(bytes);
    return out;
}

}  // namespace

PostgresConnection::PostgresConnection(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
    // PQstatus reports a null connection as bad, so running out of memory lands here too. The
    // destructor doesn't run when a constructor throws, hence the PQfinish.
    if (PQstatus(conn_) != CONNECTION_OK) {
        const std::string why = conn_ ? PQerrorMessage(conn_) : "out of memory";
        PQfinish(conn_);
        conn_ = nullptr;
        throw SqlError("cannot connect to PostgreSQL: " + why);
    }
    Execute("SET client_min_messages TO WARNING");
}

PostgresConnection::~PostgresConnection() {
    PQfinish(conn_);
}

// "a = ? AND b = ?" becomes "a = $1 AND b = $2", so parameters are matched by position.
std::string PostgresConnection::Numbered(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int n = 0;
    for (const char c : sql) {
        if (c == '?')
            out += "$" + std::to_string(++n);
        else
            out += c;
    }
    return out;
}

// The caller owns the returned result and must clear it; Query and Execute wrap it in Result at
// once.
PGresult* PostgresConnection::Run(std::string_view sql, std::initializer_list<SqlValue> params) {
    std::vector<std::string> texts;
    // `values` points into these strings: without the reserve, growth could move them and leave
    // the pointers dangling.
    texts.reserve(params.size());
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (const SqlValue& v : params) {
        if (const auto* n = std::get_if<int64_t>(&v)) {
            texts.push_back(std::to_string(*n));
            values.push_back(texts.back().c_str());
            lengths.push_back(0);
            formats.push_back(0);
        } else if (const auto* t = std::get_if<std::string_view>(&v)) {
            texts.emplace_back(*t);
            values.push_back(texts.back().c_str());
            lengths.push_back(0);
            formats.push_back(0);
        } else {
            // Blob bytes aren't copied, so the caller's buffer must live until the call returns.
            // Binary format needs the length, which libpq ignores for text.
            const auto& b = std::get<SqlBlob>(v).bytes;
            values.push_back(b.data());
            lengths.push_back(static_cast<int>(b.size()));
            formats.push_back(1);
        }
    }
    const std::string text = Numbered(sql);
    Result r(PQexecParams(conn_, text.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                          lengths.data(), formats.data(), 0));
    const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // A lost connection leaves the pool with a dead one: reset it for the next caller.
        const std::string why = PQerrorMessage(conn_);
        // The message is copied before the reset, which would replace it. The failed statement
        // isn't retried.
        if (PQstatus(conn_) == CONNECTION_BAD) PQreset(conn_);
        throw SqlError("PostgreSQL: " + why);
    }
    return r.release();
}

std::vector<SqlRow> PostgresConnection::Query(std::string_view sql, std::initializer_list<SqlValue> params) {
    Result r(Run(sql, params));
    const int rows = PQntuples(r.get()), cols = PQnfields(r.get());
    std::vector<SqlRow> out(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        SqlRow& row = out[static_cast<size_t>(i)];
        for (int c = 0; c < cols; ++c) {
            if (PQgetisnull(r.get(), i, c)) {
                // An SQL NULL becomes a default-constructed element, distinct from the empty
                // string of an empty value.
                row.emplace_back();
            } else if (PQftype(r.get(), c) == kByteaOid) {
                row.emplace_back(Unescaped(PQgetvalue(r.get(), i, c)));
            } else {
                row.emplace_back(
                    std::string(PQgetvalue(r.get(), i, c), static_cast<size_t>(PQgetlength(r.get(), i, c))));
            }
        }
    }
    return out;
}

int64_t PostgresConnection::Execute(std::string_view sql, std::initializer_list<SqlValue> params) {
    Result r(Run(sql, params));
    const char* n = PQcmdTuples(r.get());
    // Commands that affect no rows by nature, such as BEGIN or SET, give an empty string here,
    // which counts as 0.
    return (n && *n) ? std::stoll(n) : 0;
}

}  // namespace zentrak::server
