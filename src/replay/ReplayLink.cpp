/*
 * Builds the link to the best kept run. BestRunLink takes the first path from ReplayShelf::Best,
 * reads the file's bytes as they are and has For append them as text to the page's address. An
 * empty string means no link: no address, no run or no usable file.
 */
#include "replay/ReplayLink.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "replay/ReplayFile.h"
#include "replay/ReplayShelf.h"

namespace zentrak {

std::string ReplayLink::Base64Url(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    // Rounds up without padding: 1, 2 or 3 bytes take 2, 3 or 4 digits.
    text.reserve((bytes.size() * 4 + 2) / 3);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k)
            group = (group << 8) | (k < n ? static_cast<uint8_t>(bytes[i + k]) : 0u);
        // n bytes give n + 1 digits, the missing ones counting as zero bits: the single byte 0x4D
        // gives 19 and 16, "TQ".
        for (size_t k = 0; k <= n; ++k) text += kDigits[(group >> (18 - 6 * k)) & 63];
    }
    return text;
}

std::string ReplayLink::For(std::string_view pageAddress, std::string_view replayFile) {
    return std::string(pageAddress) + "#replay=" + Base64Url(replayFile);
}

std::string ReplayLink::BestRunLink() const {
    if (pageAddress_.empty()) return {};
    const std::vector<std::string> best = ReplayShelf(shelfFolder_).Best();
    if (best.empty()) return {};
    std::ifstream in(best.front(), std::ios::binary);
    std::string bytes;
    bytes.resize(ReplayFile::MAX_FILE_BYTES + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that did not open gives 0 here, and so no link.
    bytes.resize(static_cast<size_t>(in.gcount()));
    // A file the reader would refuse anyway makes no link (a shelf file is whole, or missing).
    if (bytes.empty() || bytes.size() > ReplayFile::MAX_FILE_BYTES) return {};
    return For(pageAddress_, bytes);
}

}  // namespace zentrak
