#pragma once
// ILeaderboardServer: the calls the game makes to zentrak-server. Each call blocks until the
// server answers or the connection fails, so LeaderboardOnline makes them off the frame.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zentrak {

struct OnlinePlayer {
    std::string id;
    std::string secret;  // the player's credential: kept in the data folder, never logged
    std::string name;
};

struct OnlineEntry {
    int64_t rank = 0;
    std::string player;
    std::string name;
    int64_t score = 0;
};

struct RunAnswer {
    enum class Kind {
        Accepted,  // on the board (or was already)
        Refused,   // the server will never take this replay: drop it
        Retry,     // not now (offline, busy, rate-limited, a server fault): keep it
    };
    Kind kind = Kind::Retry;
    int64_t rank = 0;
    std::string reason;
};

class ILeaderboardServer {
public:
    virtual ~ILeaderboardServer() = default;

    virtual bool Healthy() = 0;
    // nullopt when the server cannot be reached.
    virtual std::optional<OnlinePlayer> CreatePlayer() = 0;
    virtual RunAnswer SubmitRun(const OnlinePlayer& player, const std::string& replay) = 0;
    // nullopt when the server cannot be reached.
    virtual std::optional<std::vector<OnlineEntry>> Top(int limit) = 0;
    // The player's rank; 0 when they have no run yet; nullopt when the server cannot be reached.
    virtual std::optional<int64_t> RankOf(const std::string& playerId) = 0;
    // Empty when renamed; else why not (the server's words, or that it cannot be reached).
    virtual std::string Rename(const OnlinePlayer& player, const std::string& name) = 0;
};

}  // namespace zentrak
