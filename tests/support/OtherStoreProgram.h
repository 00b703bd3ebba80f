#pragma once
// Store test helpers: another program's connection to the store file, and a frame loop's retries.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/store/SqlitePreferenceStore.h"

namespace zentrak::test {

// Another program's connection to the store file. With lock it holds the write lock until it is
// destroyed (exclusive: then it keeps readers out too); Stored reads what the file holds.
class OtherStoreProgram {
public:
    OtherStoreProgram(const std::string& path, bool exclusive, bool lock = true) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        const char* sql = exclusive ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                      "UPDATE preferences SET value = value WHERE key = 'coin';"
                                    : "BEGIN IMMEDIATE";
        if (lock) {
            EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        }
    }
    ~OtherStoreProgram() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    std::string Stored(const char* key) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM preferences WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
        std::string value;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

// Calls SavePending as a frame loop would, until everything is saved or the time is up.
inline void RetryFor(SqlitePreferenceStore& store, std::chrono::milliseconds time) {
    for (const auto end = std::chrono::steady_clock::now() + time;
         !store.Saved() && std::chrono::steady_clock::now() < end;) {
        store.SavePending();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace zentrak::test
