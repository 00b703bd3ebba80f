#pragma once
// FileLock: an exclusive advisory lock (flock) on a file, held for the object's lifetime (the
// system drops it when the process ends, however it ends). It never waits: a lock held by another
// process is reported at once. Two objects of one process on the same file exclude each other too.
//
// The store locks its own file, not a lock file beside it: a lock file can be deleted, replaced by
// a folder or a link, or belong to another user, and each of those once let a second writer in.
// flock and SQLite's own (fcntl) locks do not meet, but closing any descriptor of a file drops the
// process's fcntl locks on it: the owner closes its database connection before this object.

#include <string>

namespace zentrak {

class FileLock {
public:
    enum class State { Held, TakenByOther, Unavailable };

    // Creates the file (empty) when it is missing, and opens it read-only when it may not be
    // written: a lock needs no write access. Unavailable: it cannot be opened or locked at all
    // (a missing file in a read-only folder, one we may not read); Reason says why.
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    State GetState() const { return state_; }
    const std::string& Reason() const { return reason_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string reason_;
};

}  // namespace zentrak
