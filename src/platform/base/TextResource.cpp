/*
 * Reads a whole file into a string, bytes unchanged.
 */
#include "platform/base/TextResource.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zentrak {

std::optional<std::string> ReadTextResource(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets failbit on text, which is not tested, so it yields an empty string.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

}  // namespace zentrak
