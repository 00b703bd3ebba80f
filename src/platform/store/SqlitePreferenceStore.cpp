#include "platform/store/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/store/FileLock.h"
#include "platform/store/StoreTable.h"
#include "platform/store/UnsavedChanges.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif

namespace zentrak {
namespace {

namespace fs = std::filesystem;

// How long opening waits for another program's lock: the game cannot start on values it has not
// read. Writes wait a millisecond at most on the main thread (no frame may wait on the store much
// longer); what a lock holds back is retried after a pause that doubles up to the longest, and a
// lock held past kLastingLock is logged.
constexpr int kOpenBusyMillis = 2000;
constexpr int kWriteBusyMillis = 1;
constexpr int kClosingBusyMillis = 1000;
constexpr std::chrono::milliseconds kFirstPause{20};
constexpr std::chrono::milliseconds kLongestPause{1000};
constexpr std::chrono::seconds kLastingLock{2};

// Up to this size a file gets the full integrity check; the game's own store is a page or two.
constexpr sqlite3_int64 kFullCheckBytes = 256 * 1024;

// At most this many keys are named in the log line about values of a kind the store does not keep.
constexpr size_t kSkippedNamed = 5;

constexpr std::array<const char*, 3> kCompanions = {"-wal", "-journal", "-shm"};

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

enum class Entry { Missing, Readable, Forbidden, Unusable };

// What is at the store's path. Unusable: something no database can be opened at (a folder, a
// device), in the way of a fresh store. Forbidden: a file we may not read, which may well be
// healthy (another user's, or its mode): it is not ours to move.
Entry Inspect(const std::string& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found) return Entry::Missing;
    if (ec) return ec == std::errc::permission_denied ? Entry::Forbidden : Entry::Missing;
    if (st.type() != fs::file_type::regular) return Entry::Unusable;
    // Without blocking: a FIFO put there since the look above must not hold the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == EACCES || errno == EPERM ? Entry::Forbidden : Entry::Unusable;
    ::close(fd);
    return Entry::Readable;
}

// A run on a read-only store file makes the log's index file with the store file's read-only mode,
// and it stays behind; once the store file is writable again, that file would keep every later run
// from saving. Ours (same owner) get the store file's mode back.
void RepairCompanions(const std::string& path) {
    struct stat db {};
    if (::stat(path.c_str(), &db) != 0 || ::access(path.c_str(), W_OK) != 0) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string companion = path + suffix;
        struct stat st {};
        if (::lstat(companion.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        if (::access(companion.c_str(), W_OK) != 0) ::chmod(companion.c_str(), db.st_mode & 0666);
    }
}

// One log line about values the store left out, empty when there are none.
std::string SkippedLine(const std::string& path, const std::vector<std::string>& skipped) {
    if (skipped.empty()) return {};
    std::string line = "Preference store " + path + " holds values of a kind it does not keep (";
    for (size_t i = 0; i < skipped.size() && i < kSkippedNamed; ++i) line += (i ? ", " : "") + skipped[i];
    if (skipped.size() > kSkippedNamed)
        line += ", and " + std::to_string(skipped.size() - kSkippedNamed) + " more";
    return line + "); they read as absent";
}

// Reads the values of a store that cannot be opened for writing. In a read-only folder SQLite
// cannot make the log's index file, so the last try opens it as immutable (the file name is
// percent-encoded into the URI: no character of it can add a parameter).
void ReadOnly(const std::string& path, const std::vector<std::string>& keys, MemoryPreferenceStore& values) {
    if (Inspect(path) != Entry::Readable) return;  // SQLite's first read of a FIFO would wait for ever
    std::string uri = "file:";
    for (const char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '.' || c == '-' || c == '_';
        if (plain) {
            uri += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        }
    }
    uri += "?immutable=1";
    const std::pair<const char*, int> attempts[] = {{path.c_str(), SQLITE_OPEN_READONLY},
                                                    {uri.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}};
    for (const auto& [name, flags] : attempts) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(name, &db, flags, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, kOpenBusyMillis);
            std::vector<std::string> skipped;
            rc = store_table::ReadRows(db, keys, values, skipped);
        }
        sqlite3_close(db);
        if (rc == SQLITE_OK) return;
        values.Clear();
    }
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, std::vector<std::string> keys)
    : path_(std::move(path)), keys_(std::move(keys)) {
    // Two runs writing one file would each overwrite the other's coins with their own.
    lock_ = std::make_unique<FileLock>(path_);
    if (lock_->GetState() != FileLock::State::Held) {
        InUse();
        return;
    }
    Start();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (db_ && !pending_.empty()) {
        sqlite3_busy_timeout(db_, kClosingBusyMillis);  // the last chance for what a lock held back
        Save();
        if (!pending_.empty()) KeepUnsavedChanges();
    }
    Close();  // before the lock goes: closing its descriptor drops SQLite's locks on the file
}

void SqlitePreferenceStore::InUse() {
    if (lock_->GetState() == FileLock::State::TakenByOther) {
        if (Inspect(path_) == Entry::Readable) ReadOnly(path_, keys_, values_);
        Log::Write("Preference store " + path_ +
                   " is in use by another run of the game; playing on with changes kept in memory");
        return;
    }
    // Nobody may be known to hold it, yet nobody can be known not to: it is not written.
    if (Inspect(path_) == Entry::Forbidden) {
        Log::Write(
            "Preference store " + path_ +
            " may not be read (permission denied); left as it is, playing on with defaults kept in memory");
        return;
    }
    if (!Exists(path_)) {  // and cannot be made: nobody can write it
        Log::Write("Preference store " + path_ + " cannot be written (" + lock_->Reason() +
                   "); playing on with changes kept in memory");
        return;
    }
    if (Inspect(path_) == Entry::Readable) ReadOnly(path_, keys_, values_);
    Log::Write("Preference store " + path_ + " cannot be locked (" + lock_->Reason() +
               "), so another run may be using it; playing on with changes kept in memory");
}

void SqlitePreferenceStore::Start() {
    RepairCompanions(path_);
    const Outcome opened = Open();
    switch (opened.failure) {
        case Failure::None:
            if (!pending_.empty()) Save();  // what an earlier run kept beside the store
            return;
        case Failure::Damaged: {
            // Moved while still open: closing a connection deletes the journal files at the old
            // names, and they may hold the last changes someone wants to recover by hand. SQLite
            // writes nothing into a file renamed under it, so its log is not copied in either.
            const std::string aside = MoveAside();
            Close();
            values_.Clear();
            pending_.clear();
            if (aside.empty()) {
                Log::Write("Preference store " + path_ + " is damaged (" + opened.reason +
                           ") and could not be moved aside; playing on with defaults kept in memory");
                return;
            }
            // The lock went with the moved file: the fresh one is locked before it is opened.
            lock_ = std::make_unique<FileLock>(path_);
            if (lock_->GetState() != FileLock::State::Held) {
                Log::Write("Preference store " + path_ + " was damaged (" + opened.reason +
                           "); moved it to " + aside + " but cannot lock a new one (" + lock_->Reason() +
                           "); playing on with defaults kept in memory");
                return;
            }
            const Outcome fresh = Open();
            if (fresh.failure == Failure::None) {
                Log::Write("Preference store " + path_ + " was damaged (" + opened.reason +
                           "); moved it to " + aside + " and started with defaults");
            } else {
                Close();
                values_.Clear();
                Log::Write("Preference store " + path_ + " was damaged (" + opened.reason +
                           "); moved it to " + aside + " but cannot create a new one (" + fresh.reason +
                           "); playing on with defaults kept in memory");
            }
            return;
        }
        case Failure::Locked:
            // Another program held it for all of the wait: the file is healthy, so it stays where
            // it is. Nothing is written to it later: this run's values did not start from its own.
            Close();
            values_.Clear();
            Log::Write("Preference store " + path_ +
                       " is locked by another program; playing on with defaults kept in memory");
            return;
        case Failure::Unreadable:
            Close();
            values_.Clear();
            Log::Write("Preference store " + path_ + " may not be read (" + opened.reason +
                       "); left as it is, playing on with defaults kept in memory");
            return;
        case Failure::Unwritable: {
            Close();
            // Keep what can still be read, so that the player sees their data this session.
            pending_.clear();
            if (values_.Entries().empty() && Inspect(path_) == Entry::Readable)
                ReadOnly(path_, keys_, values_);
            Log::Write("Preference store " + path_ + " cannot be written (" + opened.reason +
                       "); playing on with changes kept in memory");
            return;
        }
    }
}

SqlitePreferenceStore::Outcome SqlitePreferenceStore::Open() {
    // A FIFO or a device in the store's place would block SQLite's first read: it is in the way,
    // as a folder is.
    if (Inspect(path_) == Entry::Unusable) return {Failure::Damaged, "not a regular file"};
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    sqlite3_busy_timeout(db_, kOpenBusyMillis);

    // Checked before anything is written to it (even the switch to the write-ahead log), so that a
    // damaged file is moved aside as it was found. The full check sees rows out of key order,
    // after which a write stands beside the old row and reading back finds the old value. It reads
    // every page, as the quick one does (both take about 30 ms for 10 MB), so a file larger than
    // any this game writes (only something else grows it) is not checked whole: SQLite checks each
    // page it reads for the game's keys, and damage found there moves the file aside all the same.
    const sqlite3_int64 pages = std::atoll(store_table::SingleText(db_, "PRAGMA page_count", rc).c_str());
    if (rc != SQLITE_OK) return Fail(rc);
    const sqlite3_int64 pageSize = std::atoll(store_table::SingleText(db_, "PRAGMA page_size", rc).c_str());
    if (rc != SQLITE_OK) return Fail(rc);
    if (pages * pageSize <= kFullCheckBytes) {
        const std::string check = store_table::SingleText(db_, "PRAGMA integrity_check", rc);
        if (rc != SQLITE_OK) return Fail(rc);
        if (check != "ok") return {Failure::Damaged, check};
    }
    const store_table::Layout layout = store_table::CheckLayout(db_, rc);
    if (rc != SQLITE_OK) return Fail(rc);
    if (layout == store_table::Layout::Foreign)
        return {Failure::Damaged, "a preferences table of another layout"};

    // Set both explicitly: the packaged library's defaults differ from upstream's. WAL with FULL
    // syncs the log at every commit, so a setter that returned survives a crash or power loss.
    store_table::SingleText(db_, "PRAGMA journal_mode=WAL", rc);
    if (rc != SQLITE_OK) return Fail(rc);
    rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && layout == store_table::Layout::Missing)
        rc = sqlite3_exec(db_, store_table::kCreate, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);

    std::vector<std::string> skipped;
    rc = store_table::ReadRows(db_, keys_, values_, skipped);
    if (rc != SQLITE_OK) return Fail(rc);
    if (const std::string line = SkippedLine(path_, skipped); !line.empty()) Log::Write(line);
    if (sqlite3_db_readonly(db_, "main") == 1) return {Failure::Unwritable, "the file is read-only"};

    rc = sqlite3_prepare_v2(db_, store_table::kUpsert, -1, &upsert_, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    sqlite3_busy_timeout(db_, kWriteBusyMillis);
    TakeUnsavedChanges();
    return {};
}

void SqlitePreferenceStore::TakeUnsavedChanges() {
    const UnsavedChanges unsaved(path_);
    if (!unsaved.Exists()) return;
    MemoryPreferenceStore changes;
    if (const std::string failure = unsaved.Read(keys_, changes); !failure.empty()) {
        Log::Write("Preference store " + path_ + ": the changes an earlier run could not save, in " +
                   unsaved.Path() + ", cannot be read (" + failure + "); left as they are");
        return;
    }
    for (const auto& [key, value] : changes.Entries()) {
        if (const int32_t* number = std::get_if<int32_t>(&value)) {
            values_.SetInt(key, *number);
        } else {
            values_.SetString(key, std::get<std::string>(value));
        }
        pending_.insert(key);
    }
    unsavedTaken_ = true;
    Log::Write("Preference store " + path_ + ": saving " + std::to_string(changes.Entries().size()) +
               " changes an earlier run could not save, from " + unsaved.Path());
}

void SqlitePreferenceStore::KeepUnsavedChanges() {
    std::map<std::string, MemoryPreferenceStore::Value, std::less<>> changes;
    for (const std::string& key : pending_) changes.emplace(key, values_.Entries().find(key)->second);
    const UnsavedChanges unsaved(path_);
    const std::string failure = unsaved.Write(changes);
    if (failure.empty()) {
        Log::Write("Preference store " + path_ + " could not save " + std::to_string(changes.size()) +
                   " changes by closing; kept them in " + unsaved.Path() + ", saved at the next start");
    } else {
        Log::Write("Preference store " + path_ + " could not save " + std::to_string(changes.size()) +
                   " changes by closing, nor keep them in " + unsaved.Path() + " (" + failure +
                   "); they are lost");
    }
}

std::string SqlitePreferenceStore::Reason(int code) const {
    if (ItsDiskIsFull(code)) return "the disk is full";
    return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
}

bool SqlitePreferenceStore::ItsDiskIsFull(int code) const {
    // SQLite names a short write SQLITE_FULL; a failing one is an I/O error whose errno says why.
    return (code & 0xff) == SQLITE_FULL ||
           ((code & 0xff) == SQLITE_IOERR && db_ && sqlite3_system_errno(db_) == ENOSPC);
}

SqlitePreferenceStore::Outcome SqlitePreferenceStore::Fail(int code) {
    std::string reason = Reason(code);
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return {Failure::Damaged, std::move(reason)};
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {Failure::Locked, std::move(reason)};
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return {Failure::Unreadable, std::move(reason)};
        case SQLITE_CANTOPEN:
            switch (Inspect(path_)) {
                case Entry::Unusable:
                    return {Failure::Damaged, std::move(reason)};
                case Entry::Forbidden:
                    return {Failure::Unreadable, "permission denied"};
                default:
                    return {Failure::Unwritable, std::move(reason)};
            }
        default:
            // A FIFO or a device in the store's place fails as I/O; like a folder, it is in the way.
            if (Inspect(path_) == Entry::Unusable) return {Failure::Damaged, "not a file"};
            return {Failure::Unwritable, std::move(reason)};
    }
}

void SqlitePreferenceStore::Close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

std::string SqlitePreferenceStore::MoveAside() const {
    // The first free name, so that earlier damaged files are kept too.
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path_ + ".damaged";
        if (n > 1) aside += '-' + std::to_string(n);
        bool taken = Exists(aside);
        for (const char* suffix : kCompanions) taken = taken || Exists(aside + suffix);
        if (!taken) break;
    }
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) return {};
    // The journal files go along: SQLite reads them back when someone opens the moved file.
    for (const char* suffix : kCompanions) {
        if (Exists(path_ + suffix)) fs::rename(path_ + suffix, aside + suffix, ec);
    }
    return aside;
}

void SqlitePreferenceStore::SetInt(std::string_view key, int32_t value) {
    values_.SetInt(key, value);
    Changed(key);
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    values_.SetString(key, value);
    Changed(key);
}

void SqlitePreferenceStore::Changed(std::string_view key) {
    if (!db_) return;
    if (pending_.find(key) == pending_.end()) pending_.emplace(key);
    // While a retry waits for its time, a change joins it instead of asking the file again.
    if (batchDepth_ == 0 && Clock::now() >= nextTry_) Save();
}

void SqlitePreferenceStore::EndBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    if (db_ && !pending_.empty() && Clock::now() >= nextTry_) Save();
}

void SqlitePreferenceStore::SavePending() {
    if (pending_.empty() || !db_ || batchDepth_ > 0 || Clock::now() < nextTry_) return;
    Save();
}

void SqlitePreferenceStore::Save() {
    ++writeTries_;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto key = pending_.begin(); rc == SQLITE_OK && key != pending_.end(); ++key)
        rc = store_table::WriteRow(upsert_, *key, values_.Entries().find(*key)->second);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
#ifdef __EMSCRIPTEN__
        WebPage::PersistData();  // the file system is memory until the page mirrors it
#endif
        pending_.clear();
        retryPause_ = {};
        nextTry_ = {};
        // A kill between the commit and this removal applies those changes once more at the next
        // start, over nothing newer: this run has made no change since.
        if (unsavedTaken_) UnsavedChanges(path_).Remove();
        unsavedTaken_ = false;
        if (heldLogged_) Log::Write("Preference store " + path_ + " is free again; every change is saved");
        heldLogged_ = false;
        return;
    }
    const std::string reason = Reason(rc);
    const bool diskFull = ItsDiskIsFull(rc);
    // None of the transaction stays: a later try writes all of it again.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED || diskFull) {
        HeldBack(reason, diskFull);
        return;
    }
    Close();
    Log::Write("Preference store " + path_ + " cannot be written (" + reason +
               "); playing on with changes kept in memory");
}

void SqlitePreferenceStore::HeldBack(const std::string& reason, bool diskFull) {
    const Clock::time_point now = Clock::now();
    if (retryPause_ == Clock::duration::zero()) {
        heldSince_ = now;
        retryPause_ = kFirstPause;
    } else {
        retryPause_ = std::min<Clock::duration>(retryPause_ * 2, kLongestPause);
    }
    nextTry_ = now + retryPause_;
    if (heldLogged_) return;
    if (diskFull) {
        heldLogged_ = true;
        Log::Write(
            "Preference store " + path_ +
            " cannot save: the disk is full; keeping changes in memory and saving them once there is room");
    } else if (now - heldSince_ >= kLastingLock) {
        heldLogged_ = true;
        Log::Write("Preference store " + path_ + " is locked by another program (" + reason +
                   "); keeping changes in memory and saving them once it is free");
    }
}

}  // namespace zentrak
