/*
 * Keeps players, their runs and each player's best run in SQLite or PostgreSQL, with the same
 * queries for both. A public call borrows a connection through a Lease, and a writing call takes
 * its WriteTurn before that. InsertRun stores a run and raises the player's best in one
 * transaction; Top, RankOf and Around read the ranking from the best table alone. The board runs
 * by score, then by earlier time, then by player id. Equal scores share a rank, and the next lower
 * score skips the places they took.
 */
#include "BoardStore.h"

#include <algorithm>

#include "PostgresConnection.h"
#include "SqliteConnection.h"

namespace zentrak::server {
namespace {

// One schema step in both dialects. PostgreSQL needs BIGINT where SQLite's INTEGER already holds
// 64 bits, and BYTEA for BLOB. A step's place in the array, counted from 1, is its version number.
struct Migration {
    const char* sqlite;
    const char* postgres;
};

// Append only: a migration that has run on a board is never changed.
const Migration kMigrations[] = {
    {"CREATE TABLE players (id TEXT PRIMARY KEY, name TEXT NOT NULL, secret_hash TEXT NOT NULL UNIQUE,"
     " created_at INTEGER NOT NULL)",
     "CREATE TABLE players (id TEXT PRIMARY KEY, name TEXT NOT NULL, secret_hash TEXT NOT NULL UNIQUE,"
     " created_at BIGINT NOT NULL)"},
    {"CREATE TABLE runs (id TEXT PRIMARY KEY, player_id TEXT NOT NULL REFERENCES players(id),"
     " score INTEGER NOT NULL, coins INTEGER NOT NULL, steps INTEGER NOT NULL, outcome_hash TEXT NOT NULL,"
     " replay BLOB NOT NULL, created_at INTEGER NOT NULL)",
     "CREATE TABLE runs (id TEXT PRIMARY KEY, player_id TEXT NOT NULL REFERENCES players(id),"
     " score BIGINT NOT NULL, coins BIGINT NOT NULL, steps BIGINT NOT NULL, outcome_hash TEXT NOT NULL,"
     " replay BYTEA NOT NULL, created_at BIGINT NOT NULL)"},
    {"CREATE INDEX runs_player ON runs (player_id)", "CREATE INDEX runs_player ON runs (player_id)"},
    {"CREATE TABLE best (player_id TEXT PRIMARY KEY REFERENCES players(id), score INTEGER NOT NULL,"
     " run_id TEXT NOT NULL REFERENCES runs(id), achieved_at INTEGER NOT NULL)",
     "CREATE TABLE best (player_id TEXT PRIMARY KEY REFERENCES players(id), score BIGINT NOT NULL,"
     " run_id TEXT NOT NULL REFERENCES runs(id), achieved_at BIGINT NOT NULL)"},
    {"CREATE INDEX best_order ON best (score DESC, achieved_at, player_id)",
     "CREATE INDEX best_order ON best (score DESC, achieved_at, player_id)"},
};

// Entry and Around read these columns by position, with achieved_at as number 4, so a change of
// order must be made there too.
constexpr const char* kEntryColumns =
    "SELECT b.player_id, p.name, b.score, b.run_id, b.achieved_at FROM best b JOIN players p ON p.id = "
    "b.player_id ";
// Ahead of (score, achieved_at, player_id) in the board's order.
constexpr const char* kAhead =
    "(b.score > ? OR (b.score = ? AND (b.achieved_at < ? OR (b.achieved_at = ? AND b.player_id < ?))))";
// The mirror of kAhead. Both are strict, so a player is in neither of their own halves and
// everyone else is in exactly one. Both take five values in the same order: score, score, time,
// time, player.
constexpr const char* kBehind =
    "(b.score < ? OR (b.score = ? AND (b.achieved_at > ? OR (b.achieved_at = ? AND b.player_id > ?))))";

// Values arrive as text. NULL counts as 0, which SchemaVersion relies on when MAX finds no rows.
int64_t Int(const std::optional<std::string>& v) {
    return v ? std::stoll(*v) : 0;
}

// The rank stays 0 until the caller fills it in, since it depends on the other rows. The time is
// not carried over; Around reads it from the row.
BoardEntry Entry(const SqlRow& r) {
    return BoardEntry{0, r[0].value_or(""), r[1].value_or(""), Int(r[2]), r[3].value_or("")};
}

}  // namespace

// A connection borrowed from the pool for one call, given back when it ends.
class BoardStore::Lease {
public:
    // Waits until a connection is idle, without a time limit. A method holding a Lease must not
    // take a second one: with a single connection it would wait for itself.
    explicit Lease(BoardStore& s) : store_(s) {
        std::unique_lock lock(s.mutex_);
        s.returned_.wait(lock, [&] { return !s.idle_.empty(); });
        c_ = std::move(s.idle_.back());
        s.idle_.pop_back();
    }
    // Runs on exceptions too, so a failed query does not shrink the pool. The lock is released
    // before the notify, so the woken thread need not wait for it.
    ~Lease() {
        {
            std::lock_guard lock(store_.mutex_);
            store_.idle_.push_back(std::move(c_));
        }
        store_.returned_.notify_one();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    SqlConnection& operator*() { return *c_; }
    SqlConnection* operator->() { return c_.get(); }

private:
    BoardStore& store_;
    std::unique_ptr<SqlConnection> c_;
};

bool BoardStore::IsPostgresUrl(const std::string& db) {
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

BoardStore::BoardStore(const std::string& db, size_t connections) : db_(db), postgres_(IsPostgresUrl(db)) {
    if (!IsPostgresUrl(db) && db.rfind("sqlite:", 0) != 0)
        throw SqlError("--db must be sqlite:PATH or postgresql://...");
    // The first connection goes into the pool before Migrate, which borrows it from there. The
    // others are opened once the schema is in place. A count of 0 still leaves this one.
    idle_.push_back(Open());
    Migrate();
    for (size_t i = 1; i < std::max<size_t>(connections, 1); ++i) idle_.push_back(Open());
}

BoardStore::~BoardStore() = default;

// SQLite allows one writer at a time, so writers queue on a mutex; for PostgreSQL the lock is
// empty and holds nothing. Callers take it before their Lease, so a waiting writer does not keep a
// connection that a reader could use.
std::unique_lock<std::mutex> BoardStore::WriteTurn() {
    return postgres_ ? std::unique_lock<std::mutex>() : std::unique_lock<std::mutex>(writeMutex_);
}

std::unique_ptr<SqlConnection> BoardStore::Open() const {
    if (IsPostgresUrl(db_)) return std::make_unique<PostgresConnection>(db_);
    // Drops the 7 characters of "sqlite:", which the constructor has checked for.
    return std::make_unique<SqliteConnection>(db_.substr(7));
}

// Runs at every start and does nothing on a current schema. The steps and their version rows are
// committed together.
void BoardStore::Migrate() {
    Lease c(*this);
    SqlTransaction t(*c);
    // Two servers starting on one PostgreSQL database take turns here.
    if (c->IsPostgres()) c->Query("SELECT pg_advisory_xact_lock(2323)");
    // Comes after the advisory lock, which PostgreSQL holds until the transaction ends, so a
    // second server reads the version only after the first has finished.
    c->Execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY, applied_at BIGINT)");
    // A new database has no rows, so COALESCE gives 0 and every step runs.
    const auto rows = c->Query("SELECT COALESCE(MAX(version), 0) FROM schema_version");
    const int64_t have = Int(rows.at(0).at(0));
    const int64_t known = static_cast<int64_t>(std::size(kMigrations));
    if (have > known) throw SqlError("the board's schema is newer than this server");
    // v is both the number of steps already done and the index of the next one. With 3 of the 5
    // done, entries 3 and 4 run and are recorded as versions 4 and 5.
    for (int64_t v = have; v < known; ++v) {
        const Migration& m = kMigrations[v];
        c->Execute(c->IsPostgres() ? m.postgres : m.sqlite);
        c->Execute("INSERT INTO schema_version (version, applied_at) VALUES (?, 0)", {v + 1});
    }
    t.Commit();
}

int BoardStore::SchemaVersion() {
    Lease c(*this);
    return static_cast<int>(Int(c->Query("SELECT MAX(version) FROM schema_version").at(0).at(0)));
}

void BoardStore::CreatePlayer(const std::string& id, const std::string& name, const std::string& secretHash,
                              int64_t nowMs) {
    const auto turn = WriteTurn();
    Lease c(*this);
    c->Execute("INSERT INTO players (id, name, secret_hash, created_at) VALUES (?, ?, ?, ?)",
               {id, name, secretHash, nowMs});
}

// The hash column is UNIQUE, so there is at most one row.
std::optional<PlayerRecord> BoardStore::PlayerBySecretHash(const std::string& secretHash) {
    Lease c(*this);
    const auto rows = c->Query("SELECT id, name FROM players WHERE secret_hash = ?", {secretHash});
    if (rows.empty()) return std::nullopt;
    return PlayerRecord{rows[0][0].value_or(""), rows[0][1].value_or("")};
}

bool BoardStore::RenamePlayer(const std::string& id, const std::string& name) {
    const auto turn = WriteTurn();
    Lease c(*this);
    // False when no player has this id, as no row is changed then.
    return c->Execute("UPDATE players SET name = ? WHERE id = ?", {name, id}) == 1;
}

std::optional<RunRecord> BoardStore::FindRun(const std::string& id) {
    Lease c(*this);
    const auto rows =
        c->Query("SELECT id, player_id, score, coins, steps, outcome_hash FROM runs WHERE id = ?", {id});
    if (rows.empty()) return std::nullopt;
    const SqlRow& r = rows[0];
    return RunRecord{r[0].value_or(""), r[1].value_or(""), Int(r[2]),
                     Int(r[3]),         Int(r[4]),         r[5].value_or("")};
}

std::optional<std::string> BoardStore::RunReplay(const std::string& id) {
    Lease c(*this);
    auto rows = c->Query("SELECT replay FROM runs WHERE id = ?", {id});
    if (rows.empty() || !rows[0][0]) return std::nullopt;
    // Moves the bytes out of the row rather than copying the whole replay; this is why rows is not
    // const.
    return std::move(*rows[0][0]);
}

// The run's row goes in first because best.run_id refers to it. Both writes share a transaction,
// so no run is stored without the player's best having been weighed against it.
BoardStore::InsertResult BoardStore::InsertRun(const RunRecord& run, std::string_view replay, int64_t nowMs) {
    const auto turn = WriteTurn();
    Lease c(*this);
    SqlTransaction t(*c);
    const int64_t added = c->Execute(
        "INSERT INTO runs (id, player_id, score, coins, steps, outcome_hash, replay, created_at)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (id) DO NOTHING",
        {run.id, run.player, run.score, run.coins, run.steps, run.outcomeHash, SqlBlob{replay}, nowMs});
    // No row added means the id is already there. The insert itself tells, so no other request can
    // slip in between a check and a write. The owner decides which of the two results it is, and
    // nothing has been written that needs a commit.
    if (added == 0) {
        const auto owner = c->Query("SELECT player_id FROM runs WHERE id = ?", {run.id});
        return (!owner.empty() && owner[0][0] == run.player) ? InsertResult::AlreadyStored
                                                             : InsertResult::OtherPlayersRun;
    }
    // Replaces a best only with a strictly higher score. After a best of 90, another 90 changes
    // nothing, so the player keeps the earlier time and the place it gives among equals; 91
    // replaces score, run and time together.
    c->Execute(
        "INSERT INTO best (player_id, score, run_id, achieved_at) VALUES (?, ?, ?, ?)"
        " ON CONFLICT (player_id) DO UPDATE SET score = excluded.score, run_id = excluded.run_id,"
        " achieved_at = excluded.achieved_at WHERE excluded.score > best.score",
        {run.player, run.score, run.id, nowMs});
    t.Commit();
    return InsertResult::Inserted;
}

std::vector<BoardEntry> BoardStore::Top(int64_t limit) {
    Lease c(*this);
    const auto rows = c->Query(
        std::string(kEntryColumns) + "ORDER BY b.score DESC, b.achieved_at, b.player_id LIMIT ?", {limit});
    std::vector<BoardEntry> out;
    for (const SqlRow& r : rows) {
        BoardEntry e = Entry(r);
        // Works because the list starts at the top: scores 90, 80, 80, 70 get the ranks 1, 2, 2,
        // 4.
        e.rank = (!out.empty() && out.back().score == e.score) ? out.back().rank
                                                               : static_cast<int64_t>(out.size()) + 1;
        out.push_back(std::move(e));
    }
    return out;
}

// Counts places, not ranks: players with the same score but an earlier time are included. It uses
// the caller's connection, since Around already holds a Lease.
int64_t BoardStore::CountAhead(SqlConnection& c, const BoardEntry& e, int64_t achievedAt) {
    const auto rows = c.Query(std::string("SELECT COUNT(*) FROM best b WHERE ") + kAhead,
                              {e.score, e.score, achievedAt, achievedAt, e.player});
    return Int(rows.at(0).at(0));
}

// One more than the number of strictly higher scores, which gives equals the same rank as in Top.
// Empty when the player has no best run.
std::optional<int64_t> BoardStore::RankOf(const std::string& player) {
    Lease c(*this);
    const auto mine = c->Query("SELECT score FROM best WHERE player_id = ?", {player});
    if (mine.empty()) return std::nullopt;
    const auto ahead = c->Query("SELECT COUNT(*) FROM best WHERE score > ?", {Int(mine[0][0])});
    return 1 + Int(ahead.at(0).at(0));
}

// Up to span entries on either side of the player, in board order. Near an end of the board that
// side is shorter and is not made up on the other.
std::vector<BoardEntry> BoardStore::Around(const std::string& player, int64_t span) {
    Lease c(*this);
    const auto mine = c->Query(std::string(kEntryColumns) + "WHERE b.player_id = ?", {player});
    if (mine.empty()) return {};
    const int64_t score = Int(mine[0][2]), at = Int(mine[0][4]);
    // Sorted backwards so that LIMIT keeps the entries nearest to the player, not the top of the
    // board; the reversed iterators below restore the board's order.
    const auto above = c->Query(std::string(kEntryColumns) + "WHERE " + kAhead +
                                    " ORDER BY b.score, b.achieved_at DESC, b.player_id DESC LIMIT ?",
                                {score, score, at, at, player, span});
    const auto below = c->Query(std::string(kEntryColumns) + "WHERE " + kBehind +
                                    " ORDER BY b.score DESC, b.achieved_at, b.player_id LIMIT ?",
                                {score, score, at, at, player, span});
    std::vector<SqlRow> window(above.rbegin(), above.rend());
    window.push_back(mine[0]);
    window.insert(window.end(), below.begin(), below.end());

    // The first entry's place and rank from two counts; the rest follow from the window itself.
    std::vector<BoardEntry> out;
    const BoardEntry first = Entry(window[0]);
    // Place and rank differ when the window begins inside a tie. With 90, 80, 80, 70 and a span of
    // 1 around the 70, the window is the second 80 and the 70: the first has place 3 but rank 2.
    const int64_t firstPlace = 1 + CountAhead(*c, first, Int(window[0][4]));
    const auto higher = c->Query("SELECT COUNT(*) FROM best WHERE score > ?", {first.score});
    // An entry with the score of the one before shares its rank; otherwise its rank is its own
    // place. In that example the 70 gets 3 + 1 = 4.
    for (size_t i = 0; i < window.size(); ++i) {
        BoardEntry e = Entry(window[i]);
        if (i == 0)
            e.rank = 1 + Int(higher.at(0).at(0));
        else
            e.rank = out.back().score == e.score ? out.back().rank : firstPlace + static_cast<int64_t>(i);
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace zentrak::server
