#pragma once
// ILeaderboardServer: the calls the game makes to zentrak-server. Each call hands its answer to
// `done`, exactly once: before it returns (the desktop's client, which blocks, so LeaderboardOnline
// makes its calls off the frame) or later from the browser's event loop (the web build's fetch).

#include <cstdint>
#include <functional>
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

enum class ServerHealth {
    Up,
    NoAnswer,   // offline, or the server is down: ask again later
    NotServer,  // something answered, but not as zentrak-server does (a plain web host)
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

struct RenameAnswer {
    enum class Kind {
        Renamed,
        TooLong,
        Spaces,      // at the start or end, or two in a row
        Characters,  // characters a board does not show plainly (control, invisible, not UTF-8)
        Failed,      // not now: offline, rate-limited, a server fault
    };
    Kind kind = Kind::Failed;
    std::string reason;  // the server's words, for the log
};

class ILeaderboardServer {
public:
    template <class T>
    using Done = std::function<void(T)>;

    virtual ~ILeaderboardServer() = default;

    virtual void Health(Done<ServerHealth> done) = 0;
    // nullopt when the server cannot be reached.
    virtual void CreatePlayer(Done<std::optional<OnlinePlayer>> done) = 0;
    virtual void SubmitRun(const OnlinePlayer& player, const std::string& replay, Done<RunAnswer> done) = 0;
    // nullopt when the server cannot be reached.
    virtual void Top(int limit, Done<std::optional<std::vector<OnlineEntry>>> done) = 0;
    // The player's rank; 0 when they have no run yet; nullopt when the server cannot be reached.
    virtual void RankOf(const std::string& playerId, Done<std::optional<int64_t>> done) = 0;
    virtual void Rename(const OnlinePlayer& player, const std::string& name, Done<RenameAnswer> done) = 0;
};

}  // namespace zentrak
