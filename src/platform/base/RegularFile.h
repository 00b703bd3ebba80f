#pragma once
// RegularFile: how the game opens the files it reads by itself (level pieces, string tables, the
// notifications list, the local leaderboard) and the files it writes beside the player's data.
// Only a regular file is used: a FIFO, a device or a folder in a file's place is refused with a
// reason. The open never blocks (a FIFO without a writer would hold the game at start), and a read
// stops past its bound, so a link to /dev/zero or a huge sparse file costs nothing.

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace zentrak {

struct RegularFileText {
    enum class Status { Read, Missing, Refused };
    Status status = Status::Missing;
    std::string text;  // the whole file when Read
    std::string why;   // why it was refused: "not a regular file", "larger than 1 MiB", an errno text

    bool Ok() const { return status == Status::Read; }
};

class RegularFile {
public:
    // Opens path with flags (O_RDONLY, O_WRONLY | O_CREAT | O_TRUNC, ...), close-on-exec and
    // without blocking; the descriptor is then set back to blocking. -1 and why when the file cannot
    // be opened or is not a regular file (errno is left as ENOENT for a missing one).
    static int Open(const std::string& path, int flags, std::string& why, mode_t mode = 0644);

    // The whole file at path when it is a regular file of at most maxBytes. Missing: nothing there.
    static RegularFileText Read(const std::string& path, size_t maxBytes);

    // Writes bytes to path opened with flags (a regular file only, as Open), synced to the disk
    // first when durable. False and why when any step fails; what was written stays.
    static bool Write(const std::string& path, int flags, std::string_view bytes, bool durable,
                      std::string& why);

    // "1 MiB", "64 KiB", "300 bytes": a bound as the log says it.
    static std::string SizeText(size_t bytes);
};

}  // namespace zentrak
