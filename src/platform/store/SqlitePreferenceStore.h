#pragma once
// SqlitePreferenceStore: the preference store kept in one SQLite file.
//
// Every setter commits its change before it returns (write-ahead log, synchronous FULL), so an
// acknowledged write survives the process being killed; inside a batch the changes are committed
// together, in one transaction, when the batch ends. All values are also held in memory: reads
// never touch the file. That promise holds while nobody else holds the file: then a change waits
// at most a millisecond for it, and is kept in memory instead.
//
// Another program holding the file's lock only delays saving: the changes wait in memory and
// SavePending, called every frame, retries them with a pause that doubles up to a second (each
// try waits a millisecond at most; changes made in between do not try at all); a lock that lasts
// gets one log line, and saving goes on once it is gone. A full disk is retried the same way.
// What is still unsaved when the store closes is kept in a file beside it (UnsavedChanges) and
// saved by the next run; the log says so. When the file cannot be written (read-only, another run
// of the game using it) the game plays on with the values in memory and one log line says so.
//
// One run writes the file at a time: the store holds an exclusive lock on the file itself for its
// lifetime. A lock that cannot be taken counts as taken by another run: the values are read and
// changes stay in memory.
//
// Opening never fails: a damaged store (not a database, truncated, a folder in its place, a table
// of another layout) is moved aside as it was found, together with its journal files, the game
// starts with defaults and one log line names where the old file went. A store locked by another
// program or one the game may not read is left untouched. A store of up to 256 KiB (the game's own
// is a page or two) gets SQLite's full integrity check at every opening; a larger one (only
// something else makes one) is not checked whole, as any check grows with every row: only the
// pages read for the game's keys are checked, by SQLite as it reads them.

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
    // processes writes a given file; the others get its values read-only. Only the rows of keys
    // are read (every row when keys is empty); other rows stay in the file untouched.
    explicit SqlitePreferenceStore(std::string path, std::vector<std::string> keys = {});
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
    // How often a change was taken to the file: a held lock or a full disk must not be asked at
    // every change, only at the retry pace.
    int WriteTries() const { return writeTries_; }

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
    // Keeps the pending changes for a retry; what held them back is logged once, at once for a
    // full disk, after kLastingLock for a lock.
    void HeldBack(const std::string& reason, bool diskFull);
    // The lock could not be taken: read what can be read, keep changes in memory.
    void InUse();
    // Adds the changes an earlier run kept beside the store to values_ and pending_.
    void TakeUnsavedChanges();
    // Writes the pending changes beside the store, at closing.
    void KeepUnsavedChanges();
    // Why an SQLite call failed, naming a full disk as such.
    std::string Reason(int code) const;
    bool ItsDiskIsFull(int code) const;

    std::string path_;
    std::vector<std::string> keys_;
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
    bool unsavedTaken_ = false;  // the file of unsaved changes is in pending_, to remove once saved
    int writeTries_ = 0;
};

}  // namespace zentrak
