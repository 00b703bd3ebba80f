#pragma once
// BoardStore: the players, their verified runs and each player's best, in SQLite (one file) or
// PostgreSQL, through a small pool of connections shared by the request threads.
//
// The schema is versioned: each migration runs once, in its own transaction, at open. A run and
// the best it may raise are written in one transaction, so a kill -9 at any moment leaves either
// both or neither. Ranks are standard competition ranks (equal scores share a rank); among equal
// scores the earlier one is listed first.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "SqlConnection.h"

namespace zentrak::server {

struct PlayerRecord {
    std::string id;
    std::string name;
};

struct RunRecord {
    std::string id;  // from the replay's bytes: the same replay is the same run
    std::string player;
    int64_t score = 0;
    int64_t coins = 0;
    int64_t steps = 0;
    std::string outcomeHash;
};

struct BoardEntry {
    int64_t rank = 0;
    std::string player;
    std::string name;
    int64_t score = 0;
    std::string run;
};

class BoardStore {
public:
    enum class InsertResult { Inserted, AlreadyStored, OtherPlayersRun };

    // `db`: "sqlite:PATH" or "postgresql://..." (also "postgres://"); throws SqlError.
    BoardStore(const std::string& db, size_t connections);
    ~BoardStore();

    static bool IsPostgresUrl(const std::string& db);
    int SchemaVersion();

    void CreatePlayer(const std::string& id, const std::string& name, const std::string& secretHash,
                      int64_t nowMs);
    std::optional<PlayerRecord> PlayerBySecretHash(const std::string& secretHash);
    bool RenamePlayer(const std::string& id, const std::string& name);

    std::optional<RunRecord> FindRun(const std::string& id);
    std::optional<std::string> RunReplay(const std::string& id);
    // Stores a verified run and raises its player's best if it beats it.
    InsertResult InsertRun(const RunRecord& run, std::string_view replay, int64_t nowMs);

    std::vector<BoardEntry> Top(int64_t limit);
    // The player's place and up to `span` neighbours each side; empty when they have no run.
    std::vector<BoardEntry> Around(const std::string& player, int64_t span);
    // The player's rank; nullopt when they have no run.
    std::optional<int64_t> RankOf(const std::string& player);

private:
    class Lease;
    void Migrate();
    std::unique_ptr<SqlConnection> Open() const;
    int64_t CountAhead(SqlConnection& c, const BoardEntry& e, int64_t achievedAt);
    // SQLite has one writer at a time: writers queue here instead of in its busy handler, which
    // sleeps in steps of up to 100 ms. PostgreSQL takes its writers together.
    std::unique_lock<std::mutex> WriteTurn();

    std::string db_;
    bool postgres_;
    std::mutex writeMutex_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
};

}  // namespace zentrak::server
