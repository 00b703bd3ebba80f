#include "platform/net/LeaderboardHttpModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/net/LeaderboardHttpClient.h"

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

// Here, not in the module: the game checks an address before it opens the module.
bool LeaderboardHttpClient::IsServerUrl(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string_view s(scheme);
        if (url.rfind(s, 0) == 0 && url.size() > s.size()) return true;
    }
    return false;
}

std::unique_ptr<ILeaderboardServer> OpenLeaderboardHttpClient(const std::string& baseUrl) {
    const OpenedModule& module = Module();
    std::unique_ptr<ILeaderboardServer> client(module.entry ? module.entry(baseUrl.c_str()) : nullptr);
    if (!client)
        Log::Write("Leaderboard: no online board, it stays on this device: " +
                   (module.error.empty() ? "the client could not be made" : module.error));
    return client;
}

}  // namespace zentrak
