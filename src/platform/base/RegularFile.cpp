/*
 * Opens, reads and writes regular files through POSIX descriptors. Read and Write both get their
 * descriptor from Open, which refuses other kinds of file, and then own it: each closes it on
 * every way out. A failure comes back as a reason text, and Read also uses the errno left by Open
 * to tell a missing file from a refused one.
 */
#include "platform/base/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zentrak {

int RegularFile::Open(const std::string& path, int flags, std::string& why, mode_t mode) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        // ENXIO: a FIFO without a reader, opened for writing.
        why = errno == ENXIO ? "not a regular file" : std::strerror(errno);
        return -1;
    }
    struct stat st {};
    // Asked of the open descriptor, not of the path, so the answer holds for the very file that
    // will be read or written.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
        ::close(fd);
        // Set after close, which may change errno; with ENOENT left in it, Read would report the
        // file as Missing.
        errno = EINVAL;
        return -1;
    }
    // Later reads and writes of a regular file wait as usual (a full disk reports, never EAGAIN).
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

RegularFileText RegularFile::Read(const std::string& path, size_t maxBytes) {
    RegularFileText result;
    const int fd = Open(path, O_RDONLY, result.why);
    if (fd < 0) {
        result.status = errno == ENOENT ? RegularFileText::Status::Missing : RegularFileText::Status::Refused;
        return result;
    }
    const std::string tooLarge = "larger than " + SizeText(maxBytes);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        result.status = RegularFileText::Status::Refused;
        result.why = tooLarge;
        return result;
    }
    // Read to one byte past the bound: a file that grows while read (or reports no size, as
    // /proc's do) is refused as well.
    std::string text(std::min(static_cast<size_t>(st.st_size), maxBytes) + 1, '\0');
    size_t done = 0;
    while (done <= maxBytes) {
        // A file with a correct size leaves one spare byte in the buffer, so the last read returns
        // 0 without growing it. Otherwise the buffer doubles: from a reported size of 0 and a
        // bound of 10000 it goes 1, 4096, 8192, 10001.
        if (done == text.size()) text.resize(std::min(std::max<size_t>(text.size() * 2, 4096), maxBytes + 1));
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.why = std::strerror(errno);
            ::close(fd);
            result.status = RegularFileText::Status::Refused;
            return result;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (done > maxBytes) {
        result.status = RegularFileText::Status::Refused;
        result.why = tooLarge;
        return result;
    }
    text.resize(done);
    result.status = RegularFileText::Status::Read;
    result.text = std::move(text);
    return result;
}

bool RegularFile::Write(const std::string& path, int flags, std::string_view bytes, bool durable,
                        std::string& why) {
    const int fd = Open(path, flags, why);
    if (fd < 0) return false;
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as a failure, or the loop might never end.
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "nothing could be written";
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    const bool synced = !durable || ::fsync(fd) == 0;
    // Saved because close may overwrite errno before the reason is built.
    const int syncError = errno;
    const bool closed = ::close(fd) == 0;
    if (synced && closed) return true;
    why = std::strerror(synced ? errno : syncError);
    return false;
}

// Uses a larger unit only when it divides the size exactly, so no bound is rounded: 2097152 gives
// "2 MiB", but 1536 gives "1536 bytes".
std::string RegularFile::SizeText(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace zentrak
