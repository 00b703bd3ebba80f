/*
 * Checks, reads and writes the key and value rows of the preferences table through the SQLite C
 * API. ReadRows relies on the layout that CheckLayout accepts, where value has no declared type,
 * so integers and texts come back as the kind they were written. It hands each row to TakeRow,
 * while WriteRow runs an upsert that its caller has prepared and finalizes afterwards. Reaching
 * the end of a statement, SQLITE_DONE, is passed on as SQLITE_OK.
 */
#include "platform/store/StoreTable.h"

#include <sqlite3.h>

#include <limits>
#include <string_view>

namespace zentrak::store_table {
namespace {

// Columns by name, declared type, NOT NULL and primary-key position, as kCreate makes them.
constexpr std::string_view kColumns = "key TEXT 1 1,value  1 0";

// Binds text without ever binding NULL: an empty view may carry no pointer.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must stay alive and
    // unchanged until the statement has been stepped and reset.
    sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
    // The text is fetched before its length, since this call may convert the value and so change
    // its byte count. The view dies at the next step, reset or finalize.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return {text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column))};
}

// Takes the value of the statement's current row (key in column 0, value in column 1).
void TakeRow(sqlite3_stmt* stmt, MemoryPreferenceStore& values, std::vector<std::string>& skipped) {
    const std::string_view name = ColumnText(stmt, 0);
    const char* kind = nullptr;
    switch (sqlite3_column_type(stmt, 1)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
            // 2147483647 is still stored; 2147483648 falls through to the skipped list.
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                values.SetInt(name, static_cast<int32_t>(v));
                return;
            }
            kind = "an integer beyond 32 bits";
            break;
        }
        case SQLITE_TEXT:
            values.SetString(name, ColumnText(stmt, 1));
            return;
        case SQLITE_FLOAT:
            kind = "a real number";
            break;
        default:
            // Only a blob is left here, as the NOT NULL column rules out the fifth SQLite type,
            // NULL.
            kind = "a blob";
            break;
    }
    skipped.push_back(std::string(name) + ": " + kind);
}

}  // namespace

Layout CheckLayout(sqlite3* db, int& rc) {
    // Joins the columns into one string to compare with kColumns. A value column declared TEXT
    // gives "value TEXT 1 0" and so Foreign; a missing table has no columns, which gives an empty
    // string.
    const std::string columns = SingleText(
        db,
        "SELECT group_concat(c, ',') FROM (SELECT name || ' ' || type || ' ' || \"notnull\" || ' ' || "
        "pk AS c FROM pragma_table_info('preferences') ORDER BY cid)",
        rc);
    // Foreign is only a filler on failure, so callers must look at rc first.
    if (rc != SQLITE_OK) return Layout::Foreign;
    if (columns.empty()) return Layout::Missing;
    return columns == kColumns ? Layout::Ours : Layout::Foreign;
}

int ReadRows(sqlite3* db, const std::vector<std::string>& keys, MemoryPreferenceStore& values,
             std::vector<std::string>& skipped) {
    // The named keys are looked up one by one, so that rows of no use to the game (a file grown by
    // something else) cost nothing however many there are.
    const char* sql = keys.empty() ? "SELECT key, value FROM preferences"
                                   : "SELECT key, value FROM preferences WHERE key = ?1";
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    if (keys.empty()) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) TakeRow(stmt, values, skipped);
    } else {
        for (const std::string& key : keys) {
            BindText(stmt, 1, key);
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) TakeRow(stmt, values, skipped);
            // A stepped statement refuses new bindings until it is reset. The loop judges by the
            // step's rc, and rows taken before a failure stay in values.
            sqlite3_reset(stmt);
            if (rc != SQLITE_DONE) break;
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int WriteRow(sqlite3_stmt* upsert, const std::string& key, const MemoryPreferenceStore::Value& value) {
    BindText(upsert, 1, key);
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(upsert, 2, *number);
    } else {
        BindText(upsert, 2, std::get<std::string>(value));
    }
    int rc = sqlite3_step(upsert);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    // Resets for the next row and drops the pointers to key and value, which need not outlive this
    // call.
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    return rc;
}

std::string SingleText(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return {};
    rc = sqlite3_step(stmt);
    std::string text;
    if (rc == SQLITE_ROW) {
        // Copies the text out before finalize frees it. A NULL column gives an empty string, just
        // as no row does.
        text = ColumnText(stmt, 0);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return text;
}

}  // namespace zentrak::store_table
