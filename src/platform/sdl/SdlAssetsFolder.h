#pragma once
// SdlAssetsFolder: where the level pieces and string tables are, found at run time so that the
// game runs from any working folder, from its build folder and installed alike. In order: the
// folder named on the command line (--assets), else the environment variable ZENTRAK_ASSETS_DIR;
// a folder named either way is the only one tried. Otherwise, beside the executable
// (SDL_GetBasePath): "assets" (a build folder), then "../share/zentrak" (an installed game).

#include <optional>
#include <string>
#include <vector>

namespace zentrak {

class SdlAssetsFolder {
public:
    static constexpr const char* kEnvironmentVariable = "ZENTRAK_ASSETS_DIR";

    struct Found {
        std::string dir;                 // empty: none of the places holds the assets
        std::vector<std::string> tried;  // every place looked in, in order
    };
    static Found Find(const std::optional<std::string>& commandLine);
    // The places to look in, in order, without looking.
    static std::vector<std::string> Candidates(const std::optional<std::string>& commandLine);
    // The folder holds the game's assets: its level pieces and the English strings (the fallback
    // of every language).
    static bool Holds(const std::string& dir);
};

}  // namespace zentrak
