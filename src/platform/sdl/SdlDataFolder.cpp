/*
 * Takes the first non-empty answer from three sources, so an empty option or variable counts as
 * unset.
 */
#include "platform/sdl/SdlDataFolder.h"

#include <SDL.h>

#include <cstdlib>

namespace zentrak {

std::string SdlDataFolder::Resolve(const std::optional<std::string>& commandLine) {
    if (commandLine && !commandLine->empty()) return *commandLine;
    if (const char* env = std::getenv(kEnvironmentVariable); env && *env) return env;
    char* pref = SDL_GetPrefPath(kOrganization, kApplication);
    if (!pref) return {};
    // SDL's buffer must be copied before SDL_free releases it.
    std::string path = pref;
    SDL_free(pref);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace zentrak
