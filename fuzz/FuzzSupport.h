#pragma once
// What several fuzz targets share: the keys of the saved player data, and a scratch folder.

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zentrak::fuzz {

// A fresh folder for the files a target writes, in memory when the system has a tmpfs there (the
// store syncs every write to disk); removed when the process exits. Call once per process.
inline std::filesystem::path ScratchFolder(const char* name) {
    namespace fs = std::filesystem;
    static std::vector<fs::path> made;
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string folder = (base / (std::string(name) + "_XXXXXX")).string();
    if (!::mkdtemp(folder.data())) std::abort();
    if (made.empty())
        std::atexit([] {
            for (const fs::path& f : made) {
                std::error_code ignored;
                fs::remove_all(f, ignored);
            }
        });
    made.push_back(folder);
    return folder;
}

// The keys that hold moments as text; every other key holds an integer.
constexpr std::array<std::string_view, 2> kMomentKeys = {"bonus_end_time", "free_video_coin_time"};

}  // namespace zentrak::fuzz
