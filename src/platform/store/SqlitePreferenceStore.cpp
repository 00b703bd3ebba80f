#include "platform/store/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/store/FileLock.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif

namespace zentrak {
namespace {

namespace fs = std::filesystem;

// How long opening waits for another program's lock: the game cannot start on values it has not
// read. Writes wait only a few milliseconds on the main thread; what a lock holds back is retried
// after a pause that doubles up to the longest, and a lock held past kLastingLock is logged.
constexpr int kOpenBusyMillis = 2000;
constexpr int kWriteBusyMillis = 4;
constexpr int kClosingBusyMillis = 1000;
constexpr std::chrono::milliseconds kFirstPause{20};
constexpr std::chrono::milliseconds kLongestPause{1000};
constexpr std::chrono::seconds kLastingLock{2};

// The only layout this store has ever written: columns by name and primary-key position.
constexpr std::string_view kLayout = "key 1,value 0";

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

// The first column of the statement's one row as text; empty when there is none.
std::string SingleText(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return {};
    rc = sqlite3_step(stmt);
    std::string text;
    if (rc == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        text.assign(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return text;
}

// Reads every row into values; an SQLite result code (SQLITE_OK or the failure).
// Binds text without ever binding NULL: an empty view may carry no pointer.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

int ReadRows(sqlite3* db, MemoryPreferenceStore& values) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM preferences", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const std::string_view name(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        switch (sqlite3_column_type(stmt, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
                if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                    values.SetInt(name, static_cast<int32_t>(v));
                break;
            }
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                values.SetString(name, std::string_view(text ? text : "",
                                                        static_cast<size_t>(sqlite3_column_bytes(stmt, 1))));
                break;
            }
            default:  // only this store writes the file; anything else is not ours to read
                break;
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Reads the values of a store that cannot be opened for writing. In a read-only folder SQLite
// cannot make the log's index file, so the last try opens it as immutable (the file name is
// percent-encoded into the URI: no character of it can add a parameter).
void ReadOnly(const std::string& path, MemoryPreferenceStore& values) {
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
            rc = ReadRows(db, values);
        }
        sqlite3_close(db);
        if (rc == SQLITE_OK) return;
        values.Clear();
    }
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string path) : path_(std::move(path)) {
    // Two runs writing one file would each overwrite the other's coins with their own.
    lock_ = std::make_unique<FileLock>(path_ + ".lock");
    if (lock_->GetState() == FileLock::State::TakenByOther) {
        if (Exists(path_)) ReadOnly(path_, values_);
        Log::Write("Preference store " + path_ +
                   " is in use by another run of the game; playing on with changes kept in memory");
        return;
    }
    Start();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (db_ && !pending_.empty()) {
        sqlite3_busy_timeout(db_, kClosingBusyMillis);  // the last chance for what a lock held back
        Save();
    }
    Close();
}

void SqlitePreferenceStore::Start() {
    RepairCompanions(path_);
    const Outcome opened = Open();
    switch (opened.failure) {
        case Failure::None:
            return;
        case Failure::Damaged: {
            // Moved while still open: closing a connection deletes the journal files at the old
            // names, and they may hold the last changes someone wants to recover by hand.
            const std::string aside = MoveAside();
            Close();
            values_.Clear();
            if (aside.empty()) {
                Log::Write("Preference store " + path_ + " is damaged (" + opened.reason +
                           ") and could not be moved aside; playing on with defaults kept in memory");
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
            if (values_.Entries().empty() && Exists(path_)) ReadOnly(path_, values_);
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

    // Set both explicitly: the packaged library's defaults differ from upstream's. WAL with FULL
    // syncs the log at every commit, so a setter that returned survives a crash or power loss.
    SingleText(db_, "PRAGMA journal_mode=WAL", rc);
    if (rc != SQLITE_OK) return Fail(rc);
    const char* setup =
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT "
        "ROWID;";
    rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);

    // The full check: the quick one does not see rows out of key order, after which a write
    // stands beside the old row and reading back finds the old value. The store is a few pages.
    const std::string check = SingleText(db_, "PRAGMA integrity_check", rc);
    if (rc != SQLITE_OK) return Fail(rc);
    if (check != "ok") return {Failure::Damaged, check};
    const std::string layout = SingleText(db_,
                                          "SELECT group_concat(c, ',') FROM (SELECT name || ' ' || pk AS c "
                                          "FROM pragma_table_info('preferences') ORDER BY cid)",
                                          rc);
    if (rc != SQLITE_OK) return Fail(rc);
    if (layout != kLayout) return {Failure::Damaged, "a preferences table of another layout"};

    rc = ReadRows(db_, values_);
    if (rc != SQLITE_OK) return Fail(rc);
    if (sqlite3_db_readonly(db_, "main") == 1) return {Failure::Unwritable, "the file is read-only"};

    rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO preferences(key, value) VALUES(?1, ?2)", -1,
                            &upsert_, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    sqlite3_busy_timeout(db_, kWriteBusyMillis);
    return {};
}

SqlitePreferenceStore::Outcome SqlitePreferenceStore::Fail(int code) {
    std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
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
    if (batchDepth_ == 0) Save();
}

void SqlitePreferenceStore::EndBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    if (db_ && !pending_.empty()) Save();
}

void SqlitePreferenceStore::SavePending() {
    if (pending_.empty() || !db_ || batchDepth_ > 0 || Clock::now() < nextTry_) return;
    Save();
}

void SqlitePreferenceStore::Save() {
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto key = pending_.begin(); rc == SQLITE_OK && key != pending_.end(); ++key) {
        const MemoryPreferenceStore::Value& value = values_.Entries().find(*key)->second;
        BindText(upsert_, 1, *key);
        if (const int32_t* number = std::get_if<int32_t>(&value)) {
            sqlite3_bind_int(upsert_, 2, *number);
        } else {
            BindText(upsert_, 2, std::get<std::string>(value));
        }
        rc = sqlite3_step(upsert_);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
#ifdef __EMSCRIPTEN__
        WebPage::PersistData();  // the file system is memory until the page mirrors it
#endif
        pending_.clear();
        retryPause_ = {};
        nextTry_ = {};
        if (heldLogged_) Log::Write("Preference store " + path_ + " is free again; every change is saved");
        heldLogged_ = false;
        return;
    }
    const std::string reason = sqlite3_errmsg(db_);
    // None of the transaction stays: a later try writes all of it again.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
        HeldBack(reason);
        return;
    }
    Close();
    Log::Write("Preference store " + path_ + " cannot be written (" + reason +
               "); playing on with changes kept in memory");
}

void SqlitePreferenceStore::HeldBack(const std::string& reason) {
    const Clock::time_point now = Clock::now();
    if (retryPause_ == Clock::duration::zero()) {
        heldSince_ = now;
        retryPause_ = kFirstPause;
    } else {
        retryPause_ = std::min<Clock::duration>(retryPause_ * 2, kLongestPause);
    }
    nextTry_ = now + retryPause_;
    if (!heldLogged_ && now - heldSince_ >= kLastingLock) {
        heldLogged_ = true;
        Log::Write("Preference store " + path_ + " is locked by another program (" + reason +
                   "); keeping changes in memory and saving them once it is free");
    }
}

}  // namespace zentrak
