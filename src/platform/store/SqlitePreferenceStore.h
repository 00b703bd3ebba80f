#pragma once
// SqlitePreferenceStore: the preference store kept in one SQLite file.
//
// Every setter commits its change before it returns (write-ahead log, synchronous FULL), so an
// acknowledged write survives the process being killed. All values are also held in memory: reads
// never touch the file, and when the file cannot be written (read-only, disk full, locked by
// another program) the game plays on with the values in memory and one log line says so.
//
// Opening never fails: a damaged store (not a database, truncated, unreadable, a folder in its
// place) is moved aside together with its journal files, the game starts with defaults and one log
// line names where the old file went. A store locked by another program is left untouched.

#include <string>

#include "platform/base/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zentrak {

class SqlitePreferenceStore final : public IPreferenceStore {
public:
    // Name of the store's file in the data folder.
    static constexpr const char* kFileName = "preferences.db";

    // Opens or creates the store at path (the folder must exist).
    explicit SqlitePreferenceStore(std::string path);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    bool HasKey(std::string_view key) const override { return values_.HasKey(key); }
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const override {
        return values_.GetInt(key, fallback);
    }
    void SetInt(std::string_view key, int32_t value) override;
    std::string GetString(std::string_view key, std::string_view fallback = "") const override {
        return values_.GetString(key, fallback);
    }
    void SetString(std::string_view key, std::string_view value) override;

    // False once changes live in memory only (the file could not be opened or written).
    bool Persistent() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }

private:
    enum class Failure { None, Damaged, Locked, Unwritable };
    struct Outcome {
        Failure failure = Failure::None;
        std::string reason;
    };

    Outcome Open();
    Outcome Fail(int code);
    Outcome LoadValues();
    void Close();
    // Renames the damaged file and its journal files; the new name, empty when it could not be moved.
    std::string MoveAside() const;
    // Runs the bound statement; on failure the store goes over to memory only.
    void Commit();

    std::string path_;
    MemoryPreferenceStore values_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace zentrak
