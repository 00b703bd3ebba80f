#pragma once
// The desktop's MakeHttpExchange (HttpExchange.h, defined in LeaderboardHttpModule.cpp): a
// LeaderboardHttpClient from the module that holds it, opened the first time a server address is
// used. The module links cpp-httplib and what it needs (OpenSSL, brotli): a game without a server
// address never loads them, nor reads OpenSSL's configuration.

#include <memory>
#include <string>

#include "platform/services/HttpExchange.h"

namespace zentrak {

// The module's file, found beside the game (a build) or in ../lib/zentrak (installed), and the
// one function it exports: a new client to `baseUrl`, or null.
inline constexpr const char* kLeaderboardHttpModuleFile = "libzentrak_http.so";
inline constexpr const char* kLeaderboardHttpModuleEntry = "zentrak_open_leaderboard_http_client";
using LeaderboardHttpModuleEntry = IHttpExchange* (*)(const char* baseUrl);

}  // namespace zentrak
