// zentrak-replay FILE [--verify] [--assets DIR]: the game's replay verifier without a window,
// sound or SDL (the online board runs it as its verification worker). See ReplayCommand for
// what it prints and its exit status.

#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "replay/ReplayCommand.h"

namespace {

// The assets: --assets, then $ZENTRAK_ASSETS_DIR, then beside the program (a build's folder, or
// ../share/zentrak when installed); the web build carries its level pieces inside.
std::string FindAssets(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("ZENTRAK_ASSETS_DIR"); env && *env) return env;
#ifdef __EMSCRIPTEN__
    // Under node the real file system is the program's: assets/ beside zentrak-replay.js.
    char* beside = reinterpret_cast<char*>(static_cast<intptr_t>(EM_ASM_INT({
        const path = require('path').join(__dirname, 'assets');
        const size = lengthBytesUTF8(path) + 1;
        const text = _malloc(size);
        stringToUTF8(path, text, size);
        return text;
    })));
    std::string dir = beside;
    std::free(beside);
    return dir;
#else
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    for (const auto& dir : {self.parent_path() / "assets", self.parent_path() / ".." / "share" / "zentrak"})
        if (std::filesystem::is_directory(dir / "levels", ec)) return dir.string();
    return {};
#endif
}

}  // namespace

int main(int argc, char** argv) {
    std::string file, assets;
    bool verify = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--verify") {
            verify = true;
        } else if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (file.empty() && !arg.starts_with("--")) {
            file = arg;
        } else {
            std::fprintf(stderr, "usage: zentrak-replay FILE [--verify] [--assets DIR]\n");
            return zentrak::ReplayCommand::UNPLAYABLE;
        }
    }
    if (file.empty()) {
        std::fprintf(stderr, "usage: zentrak-replay FILE [--verify] [--assets DIR]\n");
        return zentrak::ReplayCommand::UNPLAYABLE;
    }
    assets = FindAssets(assets);
    if (assets.empty()) {
        std::fprintf(stderr, "zentrak-replay: no game assets found; name the folder with --assets DIR\n");
        return zentrak::ReplayCommand::UNPLAYABLE;
    }
    return zentrak::ReplayCommand::Run(file, verify, assets, stdout, stderr);
}
