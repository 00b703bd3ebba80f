#pragma once
// StoreTable: the one table of the store file and of the file of unsaved changes beside it: its
// layout, and reading its rows into memory. Shared by SqlitePreferenceStore and UnsavedChanges.

#include <string>
#include <vector>

#include "platform/base/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zentrak::store_table {

// The only layout this store has ever written.
inline constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
inline constexpr const char* kUpsert = "INSERT OR REPLACE INTO preferences(key, value) VALUES(?1, ?2)";

enum class Layout { Missing, Ours, Foreign };

// Whether the file has the table, with our columns by name, declared type, NOT NULL and key
// position: a table of the same names whose value column is TEXT turns every number into a text.
Layout CheckLayout(sqlite3* db, int& rc);

// Reads the rows of keys (every row when keys is empty) into values; an SQLite result code.
// A value of a kind the store does not keep (a real number, a blob, an integer beyond 32 bits)
// is left out, and its key and kind are added to skipped.
int ReadRows(sqlite3* db, const std::vector<std::string>& keys, MemoryPreferenceStore& values,
             std::vector<std::string>& skipped);

// Binds one key and its value to the upsert statement and steps it; an SQLite result code.
int WriteRow(sqlite3_stmt* upsert, const std::string& key, const MemoryPreferenceStore::Value& value);

// The first column of the statement's one row as text; empty when there is none.
std::string SingleText(sqlite3* db, const char* sql, int& rc);

}  // namespace zentrak::store_table
