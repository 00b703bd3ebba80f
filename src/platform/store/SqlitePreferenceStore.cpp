#include "platform/store/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/base/Log.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif

namespace zentrak {
namespace {

namespace fs = std::filesystem;

// How long a write waits for another program's lock before the store gives up on the file. The
// wait happens on the main thread, and at most once: after it the store runs in memory.
constexpr int kBusyMillis = 200;

constexpr std::array<const char*, 3> kCompanions = {"-wal", "-journal", "-shm"};

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// A path that exists but that no database can be opened at: a folder, a device, a file we may not
// read. The store cannot reach its data, so it is in the way of a fresh one.
bool IsUnusableEntry(const std::string& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || st.type() == fs::file_type::not_found) return false;
    if (st.type() != fs::file_type::regular) return true;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    ::close(fd);
    return false;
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
            sqlite3_busy_timeout(db, kBusyMillis);
            rc = ReadRows(db, values);
        }
        sqlite3_close(db);
        if (rc == SQLITE_OK) return;
        values.Clear();
    }
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string path) : path_(std::move(path)) {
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
            // Another program holds it: the file is healthy, so it stays where it is.
            Close();
            values_.Clear();
            Log::Write("Preference store " + path_ +
                       " is locked by another program; playing on with defaults kept in memory");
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

SqlitePreferenceStore::~SqlitePreferenceStore() {
    Close();
}

SqlitePreferenceStore::Outcome SqlitePreferenceStore::Open() {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    sqlite3_busy_timeout(db_, kBusyMillis);

    // Set both explicitly: the packaged library's defaults differ from upstream's. WAL with FULL
    // syncs the log at every commit, so a setter that returned survives a crash or power loss.
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        rc = rc == SQLITE_ROW ? SQLITE_OK : rc;
        sqlite3_finalize(stmt);
    }
    if (rc != SQLITE_OK) return Fail(rc);
    const char* setup =
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT "
        "ROWID;";
    rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);

    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    rc = sqlite3_step(stmt);
    std::string check;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        check = text ? text : "";
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return Fail(rc);
    if (check != "ok") return {Failure::Damaged, check};

    rc = ReadRows(db_, values_);
    if (rc != SQLITE_OK) return Fail(rc);
    if (sqlite3_db_readonly(db_, "main") == 1) return {Failure::Unwritable, "the file is read-only"};

    rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO preferences(key, value) VALUES(?1, ?2)", -1,
                            &upsert_, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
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
        case SQLITE_CANTOPEN:
            if (IsUnusableEntry(path_)) return {Failure::Damaged, std::move(reason)};
            return {Failure::Unwritable, std::move(reason)};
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
    if (!db_) return;
    BindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, value);
    Commit();
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    values_.SetString(key, value);
    if (!db_) return;
    BindText(upsert_, 1, key);
    BindText(upsert_, 2, value);
    Commit();
}

void SqlitePreferenceStore::Commit() {
    const int rc = sqlite3_step(upsert_);
    if (rc == SQLITE_DONE) {
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
#ifdef __EMSCRIPTEN__
        WebPage::PersistData();  // the file system is memory until the page mirrors it
#endif
        return;
    }
    const std::string reason = sqlite3_errmsg(db_);
    Close();
    Log::Write("Preference store " + path_ + " cannot be written (" + reason +
               "); playing on with changes kept in memory");
}

}  // namespace zentrak
