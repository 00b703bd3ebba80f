#pragma once
// FileLock: an exclusive advisory lock on a lock file, held for the object's lifetime (the system
// drops it when the process ends, however it ends). It never waits: a lock held by another process
// is reported at once. Two objects of one process on the same file exclude each other too.

#include <string>

namespace zentrak {

class FileLock {
public:
    enum class State { Held, TakenByOther, Unavailable };

    // Creates the file when it is missing. Unavailable: the file cannot be made or opened (a
    // read-only folder), so nobody can hold it.
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    State GetState() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace zentrak
