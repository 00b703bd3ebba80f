#pragma once
// SqlitePreferenceStore: the preference store kept in one SQLite file.
//
// Every setter commits its change before it returns (write-ahead log, synchronous FULL), so an
// acknowledged write survives the process being killed; inside a batch the changes are committed
// together, in one transaction, when the batch ends. All values are also held in memory: reads
// never touch the file.
//
// Another program holding the file's lock only delays saving: the changes wait in memory and
// SavePending, called every frame, retries them with a growing pause (each try waits a few
// milliseconds at most); a lock that lasts gets one log line, and saving goes on once it is gone.
// When the file cannot be written (read-only, disk full, another run of the game using the same
// folder) the game plays on with the values in memory and one log line says so.
//
// Opening never fails: a damaged store (not a database, truncated, a folder in its place, a table
// of another layout) is moved aside together with its journal files, the game starts with defaults
// and one log line names where the old file went. A store locked by another program or one the
// game may not read is left untouched.

#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "platform/base/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zentrak {

class FileLock;

class SqlitePreferenceStore final : public IPreferenceStore {
public:
    // Name of the store's file in the data folder.
    static constexpr const char* kFileName = "preferences.db";

    // Opens or creates the store at path (the folder must exist). Only one store object in all
    // processes writes a given file; the others get its values read-only.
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
    void BeginBatch() override { ++batchDepth_; }
    void EndBatch() override;

    // Retries the changes a lock held back, when their pause is over; nothing to do otherwise.
    void SavePending();

    // False once changes live in memory only (the file could not be opened or written).
    bool Persistent() const { return db_ != nullptr; }
    // True when every change made so far is in the file.
    bool Saved() const { return db_ && pending_.empty(); }
    const std::string& Path() const { return path_; }

private:
    enum class Failure { None, Damaged, Locked, Unreadable, Unwritable };
    struct Outcome {
        Failure failure = Failure::None;
        std::string reason;
    };
    using Clock = std::chrono::steady_clock;

    void Start();
    Outcome Open();
    Outcome Fail(int code);
    void Close();
    // Renames the damaged file and its journal files; the new name, empty when it could not be moved.
    std::string MoveAside() const;
    // Writes every pending change in one transaction; a lock keeps them pending for a retry, any
    // other failure makes the store go over to memory only.
    void Save();
    void Changed(std::string_view key);
    void HeldBack(const std::string& reason);

    std::string path_;
    MemoryPreferenceStore values_;
    std::unique_ptr<FileLock> lock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    int batchDepth_ = 0;
    std::set<std::string, std::less<>> pending_;  // keys changed in memory, not yet in the file
    // While a lock holds changes back: when it started, the pause before the next try, that try.
    Clock::time_point heldSince_;
    Clock::duration retryPause_{};
    Clock::time_point nextTry_;
    bool heldLogged_ = false;
};

}  // namespace zentrak
