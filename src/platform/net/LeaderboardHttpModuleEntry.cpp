// The HTTP client module's one export (LeaderboardHttpModule.h): the game opens this module only
// when it has a server address, so the libraries cpp-httplib links load only then.
#include "platform/net/LeaderboardHttpClient.h"
#include "platform/net/LeaderboardHttpModule.h"

extern "C" __attribute__((visibility("default"))) zentrak::IHttpExchange*
zentrak_open_leaderboard_http_client(const char* baseUrl) {
    try {
        return new zentrak::LeaderboardHttpClient(baseUrl);
    } catch (...) {
        return nullptr;  // nothing may cross into the game: it logs that the board stays local
    }
}
