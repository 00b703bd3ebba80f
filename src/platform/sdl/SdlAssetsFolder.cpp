/*
 * Lists the candidate folders and returns the first that holds the assets, along with those tried
 * up to then, which a caller can report on failure.
 */
#include "platform/sdl/SdlAssetsFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace zentrak {

std::vector<std::string> SdlAssetsFolder::Candidates(const std::optional<std::string>& commandLine) {
    if (commandLine && !commandLine->empty()) return {*commandLine};
    if (const char* env = std::getenv(kEnvironmentVariable); env && *env) return {env};
    char* base = SDL_GetBasePath();
    if (!base) return {};
    const std::filesystem::path exeDir(base);
    SDL_free(base);
    // Normalizing works on the text alone: /opt/game/bin/ gives /opt/game/share/zentrak.
    return {(exeDir / "assets").lexically_normal().string(),
            (exeDir / ".." / "share" / "zentrak").lexically_normal().string()};
}

bool SdlAssetsFolder::Holds(const std::string& dir) {
    const std::filesystem::path root(dir);
    std::error_code ec;
    // With an error code, a missing or unreadable folder counts as false instead of throwing.
    return std::filesystem::is_directory(root / "levels", ec) &&
           std::filesystem::is_regular_file(root / "languages" / "en" / "strings.xml", ec);
}

SdlAssetsFolder::Found SdlAssetsFolder::Find(const std::optional<std::string>& commandLine) {
    Found found;
    for (std::string& dir : Candidates(commandLine)) {
        // Copied here because the string may be moved away below.
        found.tried.push_back(dir);
        if (Holds(dir)) {
            found.dir = std::move(dir);
            break;
        }
    }
    return found;
}

}  // namespace zentrak
