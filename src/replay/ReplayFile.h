#pragma once
// ReplayFile: a Replay as bytes, and back (the format is docs/replay-format.md). Reading takes
// outside input (a shared link, a file sent to the online board): every count, size and value is
// checked against its limit before it is used, so a hostile file costs at most MAX_FILE_BYTES read,
// MAX_BODY_BYTES inflated and MAX_STEPS steps re-played, and fails with one clear sentence.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "replay/Replay.h"

namespace zentrak {

class ReplayFile {
public:
    static constexpr uint16_t FORMAT_VERSION = 1;
    static constexpr size_t HEADER_BYTES = 24;
    static constexpr size_t MAX_FILE_BYTES = 1 << 20;   // compressed, header included
    static constexpr size_t MAX_BODY_BYTES = 4 << 20;   // inflated
    static constexpr int32_t MAX_STEPS = 60 * 60 * 60;  // an hour of play
    static constexpr int32_t MAX_TOUCHES_PER_STEP = 8;
    static constexpr int32_t MAX_DECISIONS = 4096;
    static constexpr int32_t MAX_COORDINATE = 1 << 20;  // quarter pixels, either way
    static constexpr int32_t CHECKPOINT_STEPS = 60;

    static std::string Encode(const Replay& replay);
    // The replay in bytes; nothing, with why in error, when they are not one this build can play.
    static std::optional<Replay> Decode(std::string_view bytes, std::string& error);

    // Reads and decodes a file, at most MAX_FILE_BYTES of it.
    static std::optional<Replay> Read(const std::string& path, std::string& error);
    // Writes atomically: a new file beside it, flushed to disk, then renamed over the old one,
    // so a kill at any moment leaves the old file or the new one whole. False with why in error.
    static bool Write(const std::string& path, const Replay& replay, std::string& error);
    static bool WriteBytes(const std::string& path, std::string_view bytes, std::string& error);
};

}  // namespace zentrak
