// zentrak-server: the online leaderboard. Every score on it has been re-played from its replay.

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "ApiServer.h"

using namespace zentrak::server;

namespace {

// The running server for OnSignal: set once the port is bound, null again after Serve returns.
ApiServer* gServer = nullptr;

void OnSignal(int) {
    if (gServer) gServer->Stop();
}

std::string BesideThisProgram(const char* name) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read the bare name is left, which access in main looks up in the
    // current folder.
    return ec ? std::string(name) : (self.parent_path() / name).string();
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    bool help = false;
    auto parsed = ServerOptions::Parse(argc, argv, error, help);
    if (help) {
        std::fputs(ServerOptions::Usage(), stdout);
        return 0;
    }
    if (!parsed) {
        std::fprintf(stderr, "zentrak-server: %s\n%s", error.c_str(), ServerOptions::Usage());
        return 2;
    }
    ServerOptions options = *parsed;
    if (options.verifier.empty()) options.verifier = BesideThisProgram("zentrak-replay");
    // Checked once at start, so a wrong path ends the program here instead of showing at the first
    // run.
    if (access(options.verifier.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "zentrak-server: the replay program %s cannot be run\n",
                     options.verifier.c_str());
        return 2;
    }
    // hardware_concurrency may return 0 when the count is unknown.
    if (options.workers == 0) options.workers = std::max(1u, std::thread::hardware_concurrency());
    // Must follow the line above, whose result it uses: 8 workers give 32 places.
    if (options.queue == 0) options.queue = options.workers * 4;
    // Writing to a closed socket or pipe then fails with EPIPE instead of ending the process.
    signal(SIGPIPE, SIG_IGN);

    try {
        // These are destroyed in reverse order: the pool finishes its queued runs while the
        // verifier it refers to still exists.
        BoardStore store(options.db, options.dbConnections);
        const ReplayVerifier verifier(options.verifier, options.limits, options.tempDir);
        VerificationPool pool(verifier, options.workers, options.queue);
        ApiServer server(options, store, pool);
        const int port = server.Bind();
        if (port < 0) {
            std::fprintf(stderr, "zentrak-server: cannot listen on %s:%d\n", options.host.c_str(),
                         options.port);
            return 1;
        }
        gServer = &server;
        signal(SIGINT, OnSignal);
        signal(SIGTERM, OnSignal);
        std::printf("zentrak-server listening on %s:%d (schema %d, %zu verification workers)\n",
                    options.host.c_str(), port, store.SchemaVersion(), pool.Workers());
        // stdout to a pipe or file is buffered, so without the flush the line could stay unseen
        // while Serve runs.
        std::fflush(stdout);
        server.Serve();
        gServer = nullptr;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zentrak-server: %s\n", e.what());
        return 1;
    }
    return 0;
}
