#pragma once
// SdlDataFolder: where the game keeps its saved data (store, analytics log, pending notifications).
// In order: the folder named on the command line (--data), the environment variable
// ZENTRAK_DATA_DIR, then the platform's per-user data folder (SDL_GetPrefPath).

#include <optional>
#include <string>

namespace zentrak {

class SdlDataFolder {
public:
    static constexpr const char* kOrganization = "Tamzori";
    static constexpr const char* kApplication = "Zentrak";
    static constexpr const char* kEnvironmentVariable = "ZENTRAK_DATA_DIR";

    // The folder, without a trailing separator; empty when none can be found (the game then keeps
    // everything in memory). The per-user folder is created by SDL; the others by the game.
    static std::string Resolve(const std::optional<std::string>& commandLine);
};

}  // namespace zentrak
