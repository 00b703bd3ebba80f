/*
 * Walks the shelf's best runs in order and parses each file for its score; the first match that
 * opens is returned as the file's raw bytes.
 */
#include "app/world/ShelfReplaySource.h"

#include <fstream>
#include <sstream>

#include "replay/ReplayFile.h"
#include "replay/ReplayShelf.h"

namespace zentrak {

std::optional<std::string> ShelfReplaySource::ReplayOfScore(int64_t score) {
    for (const std::string& path : shelf_.Best()) {
        std::string error;
        const auto replay = ReplayFile::Read(path, error);
        if (!replay || replay->outcome.score != score) continue;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (in) return bytes.str();
    }
    return std::nullopt;
}

}  // namespace zentrak
