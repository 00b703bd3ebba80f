#include "platform/store/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zentrak {

FileLock::FileLock(const std::string& path) {
    // Close-on-exec: a program the game starts (a browser for a link) must not keep the lock.
    // Non-blocking: a FIFO in the file's place must not stall the start (it is then found unusable).
    constexpr int kFlags = O_CLOEXEC | O_NONBLOCK;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    if (fd_ < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == EISDIR))
        fd_ = ::open(path.c_str(), O_RDONLY | kFlags);
    if (fd_ < 0) {
        reason_ = std::strerror(errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    const int error = errno;
    reason_ = std::strerror(error);
    state_ = error == EWOULDBLOCK ? State::TakenByOther : State::Unavailable;
    ::close(fd_);
    fd_ = -1;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace zentrak
