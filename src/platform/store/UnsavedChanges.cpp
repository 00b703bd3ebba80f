/*
 * Writes, reads and removes a small SQLite file of pending changes beside the store. Write builds
 * it under a temporary name, syncs it, renames it over the old one and syncs the folder, in that
 * order, so a crash leaves either the earlier file or the complete new one. Read accepts only a
 * file with the store's own table layout. Failures travel as text, where an empty string means
 * success.
 */
#include "platform/store/UnsavedChanges.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/store/StoreTable.h"

namespace zentrak {
namespace {

namespace fs = std::filesystem;

// Syncs a file or a folder to the disk; empty on success, else why not.
std::string Sync(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    const int rc = ::fsync(fd);
    // Saved at once, because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    return rc == 0 ? std::string() : std::strerror(error);
}

std::string Reason(sqlite3* db, int rc) {
    // The low byte of an extended result code is its primary code: SQLITE_IOERR_WRITE, 778, masks
    // to 10, SQLITE_IOERR. A failed write counts as a full disk when the system error says so.
    const bool full = (rc & 0xff) == SQLITE_FULL ||
                      ((rc & 0xff) == SQLITE_IOERR && db && sqlite3_system_errno(db) == ENOSPC);
    if (full) return "the disk is full";
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

}  // namespace

bool UnsavedChanges::Exists() const {
    std::error_code ec;
    // The link itself is examined, so one whose target is gone still counts as existing. A path
    // that cannot be examined counts as absent.
    return fs::symlink_status(path_, ec).type() != fs::file_type::not_found && !ec;
}

std::string UnsavedChanges::Write(
    const std::map<std::string, MemoryPreferenceStore::Value, std::less<>>& changes) const {
    const std::string temporary = path_ + ".tmp";
    std::error_code ec;
    // A leftover temporary file would keep its table through CREATE TABLE IF NOT EXISTS, and its
    // old rows would mix with the new ones.
    fs::remove(temporary, ec);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // No journal: until the rename the file is nobody's, and a half-written one is thrown away.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA journal_mode=OFF; BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, store_table::kCreate, nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, store_table::kUpsert, -1, &upsert, nullptr);
    for (auto change = changes.begin(); rc == SQLITE_OK && change != changes.end(); ++change)
        rc = store_table::WriteRow(upsert, change->first, change->second);
    // Must come before the close, which refuses a connection with live statements; a null
    // statement is ignored.
    sqlite3_finalize(upsert);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // The message belongs to the connection, so it is taken before the close.
    std::string failure = rc == SQLITE_OK ? std::string() : Reason(db, rc);
    sqlite3_close(db);
    // The contents must reach the disk before the rename, or the final name could point at
    // incomplete data after a power loss.
    if (failure.empty()) failure = Sync(temporary, O_RDONLY);
    if (failure.empty()) {
        fs::rename(temporary, path_, ec);
        if (ec) failure = ec.message();
    }
    if (!failure.empty()) {
        fs::remove(temporary, ec);
        return failure;
    }
    // The rename itself is durable only once the folder is synced.
    return Sync(fs::path(path_).parent_path().empty() ? "." : fs::path(path_).parent_path().string(),
                O_RDONLY | O_DIRECTORY);
}

std::string UnsavedChanges::Read(const std::vector<std::string>& keys, MemoryPreferenceStore& values) const {
    sqlite3* db = nullptr;
    // Opened read-only, so a missing file is an error and is not created.
    int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    store_table::Layout layout = store_table::Layout::Foreign;
    if (rc == SQLITE_OK) layout = store_table::CheckLayout(db, rc);
    std::vector<std::string> skipped;
    if (rc == SQLITE_OK && layout == store_table::Layout::Ours)
        rc = store_table::ReadRows(db, keys, values, skipped);
    std::string failure;
    if (rc != SQLITE_OK) {
        failure = Reason(db, rc);
    } else if (layout != store_table::Layout::Ours) {
        failure = "not a file of unsaved changes";
    }
    // A failed open can still leave a handle that needs closing; closing null does nothing.
    sqlite3_close(db);
    // Drops rows read before the failure, along with whatever values held before the call.
    if (!failure.empty()) values.Clear();
    return failure;
}

void UnsavedChanges::Remove() const {
    std::error_code ec;
    fs::remove(path_, ec);
}

}  // namespace zentrak
