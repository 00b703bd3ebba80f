#pragma once
// ServerOptions: the command line of zentrak-server.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ReplayVerifier.h"

namespace zentrak::server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8080;  // 0: any free port (printed at start)
    std::string db = "sqlite:zentrak-server.db";
    std::string web;       // the web build's folder, empty: none served
    std::string verifier;  // empty: zentrak-replay beside this program
    std::string tempDir = "/tmp";
    size_t workers = 0;      // 0: one per core
    size_t queue = 0;        // 0: four runs waiting per worker
    size_t httpThreads = 0;  // 0: workers + queue + 16 (a waiting run holds its thread)
    size_t dbConnections = 16;
    VerifyLimits limits;
    std::vector<std::string> corsOrigins;
    double addressPerSecond = 50;  // requests per address
    double addressBurst = 100;
    double playerPerMinute = 30;  // runs and renames per player
    double playerBurst = 10;

    // nullopt and `error` set when the line is wrong; `help` set for --help.
    static std::optional<ServerOptions> Parse(int argc, char** argv, std::string& error, bool& help);
    static const char* Usage();
};

}  // namespace zentrak::server
