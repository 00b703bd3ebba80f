#include "platform/net/LeaderboardHttpModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "platform/base/Log.h"

namespace zentrak {
namespace {

// The module's entry, opened once and kept for the life of the process (the clients it makes
// live in it); null when it cannot be opened, with why in `error`.
struct OpenedModule {
    LeaderboardHttpModuleEntry entry = nullptr;
    std::string error;
};

const OpenedModule& Module() {
    static const OpenedModule opened = [] {
        OpenedModule m;
        std::error_code failed;
        const std::filesystem::path programDir =
            std::filesystem::read_symlink("/proc/self/exe", failed).parent_path();
        if (failed) {
            m.error = "cannot find the game's own folder";
            return m;
        }
        for (const std::filesystem::path& file : {programDir / "../lib/zentrak" / kLeaderboardHttpModuleFile,
                                                  programDir / kLeaderboardHttpModuleFile}) {
            if (!std::filesystem::exists(file, failed)) continue;
            if (void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
                m.entry =
                    reinterpret_cast<LeaderboardHttpModuleEntry>(dlsym(handle, kLeaderboardHttpModuleEntry));
                if (!m.entry) m.error = file.string() + " has no " + kLeaderboardHttpModuleEntry;
                return m;
            }
            m.error = dlerror();
            return m;
        }
        m.error = std::string(kLeaderboardHttpModuleFile) + " is not installed beside the game";
        return m;
    }();
    return opened;
}

}  // namespace

// A client to `baseUrl`; null (and why, logged) when the module cannot be opened.
std::unique_ptr<IHttpExchange> MakeHttpExchange(const std::string& baseUrl) {
    const OpenedModule& module = Module();
    std::unique_ptr<IHttpExchange> client(module.entry ? module.entry(baseUrl.c_str()) : nullptr);
    if (!client)
        Log::Write("Leaderboard: no online board, it stays on this device: " +
                   (module.error.empty() ? "the client could not be made" : module.error));
    return client;
}

}  // namespace zentrak
