/*
 * Tests the SQLite-backed preference store against real files: values and their kinds across
 * reopening, damaged files, locks held by others, missing permissions and a full disk. The usual
 * path is to write through one store, close it by leaving its scope, disturb the file, then open
 * another store and check its values, its Persistent and Saved answers and the number of log
 * lines. Raw SQLite connections and OtherStoreProgram look at or lock the file from outside the
 * store. Cases that need another process, another user or a process-wide limit run in a child,
 * which reports its outcome as a string.
 */
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include "platform/base/Log.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/ChildProcess.h"
#include "support/GameTest.h"
#include "support/OtherStoreProgram.h"
#include "support/TempDir.h"

namespace zentrak {
namespace {

namespace fs = std::filesystem;

// A valid database of another program in place of the store.
void ReplaceWithDatabase(const std::string& path, const char* schema) {
    // The old file has to go first, or the schema would be run against the store's own database,
    // where a table named preferences already exists.
    fs::remove(path);
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper, not the test that called it; the test is still
    // marked as failed.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::string ReadBytes(const std::string& path) {
    // A file that does not exist reads as an empty string. The damage test relies on this when it
    // compares logs that may not be there.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SqlitePreferenceStoreTest : public test::GameTest {
protected:
    std::string Path() const { return dir.File(SqlitePreferenceStore::kFileName); }

    // Lines the store wrote to the log.
    int StoreLogLines() const {
        int n = 0;
        // rfind with position 0 can match only at the start of the line, so this is a prefix test;
        // the resulting bool adds 1 or 0.
        for (const std::string& line : Log::Lines()) n += line.rfind("Preference store ", 0) == 0;
        return n;
    }
    bool LogHas(std::string_view part) const {
        for (const std::string& line : Log::Lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // A store file holding a few values, closed again.
    void WriteSample() {
        // The store is closed on return, so callers may lock the file or change its mode. The 250
        // written here is the value later tests look for to prove that the player's data survived.
        SqlitePreferenceStore store(Path());
        store.SetInt("coin", 250);
        store.SetString("bonus_end_time", "2026-01-15 12:00:00");
    }

    test::TempDir dir;
};

// The same checks run twice, on the store that took the writes and on a second one that has to
// load them from the file, so a kind lost in either place shows up.
TEST_F(SqlitePreferenceStoreTest, ValuesSurviveReopenWithTheirKind) {
    struct Case {
        std::string key;
        std::function<void(IPreferenceStore&)> write;
        std::function<void(const IPreferenceStore&)> check;
    };
    const std::vector<Case> cases = {
        {"coin", [](auto& s) { s.SetInt("coin", 999999); },
         [](const auto& s) {
             EXPECT_EQ(s.GetInt("coin"), 999999);
             EXPECT_EQ(s.GetString("coin", "none"), "none");  // an integer read as text is absent
         }},
        {"negative", [](auto& s) { s.SetInt("negative", INT32_MIN); },
         [](const auto& s) { EXPECT_EQ(s.GetInt("negative"), INT32_MIN); }},
        {"time", [](auto& s) { s.SetString("time", "2026-12-24 00:00:00"); },
         [](const auto& s) {
             EXPECT_EQ(s.GetString("time"), "2026-12-24 00:00:00");
             EXPECT_EQ(s.GetInt("time", -7), -7);  // text read as an integer is absent
         }},
        {"empty", [](auto& s) { s.SetString("empty", std::string_view()); },
         [](const auto& s) {
             // A default string_view has a null data pointer, which SQLite would bind as NULL. The
             // key must still exist, and the empty text must win over the default "x".
             EXPECT_TRUE(s.HasKey("empty"));
             EXPECT_EQ(s.GetString("empty", "x"), "");
         }},
        {"it's \"quoted\"; DROP TABLE preferences;--",
         [](auto& s) {
             // Key and value would break or change the statement if they were pasted into the SQL
             // text instead of being bound to it.
             s.SetString("it's \"quoted\"; DROP TABLE preferences;--", "value with ' and \" and \n");
         },
         [](const auto& s) {
             EXPECT_EQ(s.GetString("it's \"quoted\"; DROP TABLE preferences;--"),
                       "value with ' and \" and \n");
         }},
        {"kind change",
         [](auto& s) {
             // The second write must replace the integer under the same key; afterwards an integer
             // read finds nothing and returns its default, -1.
             s.SetInt("kind change", 5);
             s.SetString("kind change", "five");
         },
         [](const auto& s) {
             EXPECT_EQ(s.GetString("kind change"), "five");
             EXPECT_EQ(s.GetInt("kind change", -1), -1);
         }},
        {"overwrite",
         [](auto& s) {
             s.SetInt("overwrite", 1);
             s.SetInt("overwrite", 2);
         },
         [](const auto& s) { EXPECT_EQ(s.GetInt("overwrite"), 2); }},
    };
    {
        SqlitePreferenceStore store(Path());
        ASSERT_TRUE(store.Persistent());
        for (const Case& c : cases) c.write(store);
        for (const Case& c : cases) {
            SCOPED_TRACE("before reopen: " + c.key);
            c.check(store);
        }
    }
    SqlitePreferenceStore reopened(Path());
    ASSERT_TRUE(reopened.Persistent());
    EXPECT_FALSE(reopened.HasKey("never written"));
    EXPECT_EQ(reopened.GetInt("never written", 42), 42);
    for (const Case& c : cases) {
        SCOPED_TRACE("after reopen: " + c.key);
        EXPECT_TRUE(reopened.HasKey(c.key));
        c.check(reopened);
    }
    EXPECT_EQ(StoreLogLines(), 0);
}

TEST_F(SqlitePreferenceStoreTest, UsesWriteAheadLog) {
    WriteSample();
    SqlitePreferenceStore store(Path());
    sqlite3* db = nullptr;
    // A separate connection asks for the mode while the store is open. Write-ahead logging is
    // recorded in the database file itself, so this connection sees what the store chose.
    ASSERT_EQ(sqlite3_open_v2(Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// A write the store acknowledged survives a power cut: its own connection syncs every commit.
// (The setting belongs to the connection; SQLite hands every new connection to an auto extension.)
sqlite3* openedConnection = nullptr;
// Has the signature of an SQLite extension entry point. Returning SQLITE_OK lets the open go on;
// if several connections are opened, the last one is kept.
int CatchConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
    openedConnection = db;
    return SQLITE_OK;
}

TEST_F(SqlitePreferenceStoreTest, SyncsEveryCommit) {
    using Entry = void (*)();
    // SQLite takes the entry point as a function without parameters and calls it with the three
    // real ones, hence the cast. The registration covers the whole process, so it is cancelled as
    // soon as the store is built.
    sqlite3_auto_extension(reinterpret_cast<Entry>(&CatchConnection));
    openedConnection = nullptr;
    SqlitePreferenceStore store(Path());
    sqlite3_cancel_auto_extension(reinterpret_cast<Entry>(&CatchConnection));
    ASSERT_NE(openedConnection, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // The connection belongs to the store: it is queried here but not closed, and the statement is
    // finalized before the store goes out of scope.
    ASSERT_EQ(sqlite3_prepare_v2(openedConnection, "PRAGMA synchronous", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 2) << "synchronous FULL";
    sqlite3_finalize(stmt);
}

// Every kind of damage: the game starts on defaults with a working store, the old file is kept aside.
TEST_F(SqlitePreferenceStoreTest, DamagedFileIsMovedAsideAndReplaced) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> damage;
    };
    const auto writeBytes = [](const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    };
    // Each case gets the path of a closed, healthy store and spoils it. Of the truncations, 50
    // bytes is less than SQLite's 100-byte header, while 4096 keeps the header but loses pages,
    // since 200 values of 100 characters need over 20000 bytes.
    const std::vector<Case> cases = {
        {"garbage",
         [&](const std::string& p) { writeBytes(p, std::string(5000, '\x5a') + "not a database"); }},
        {"garbage after a valid header",
         [&](const std::string& p) {
             // Read in an inner scope so that the input stream is closed before the same file is
             // rewritten.
             std::string bytes;
             {
                 std::ifstream in(p, std::ios::binary);
                 bytes.assign(std::istreambuf_iterator<char>(in), {});
             }
             // The first 100 bytes are the SQLite header and stay as they were, so the file still
             // looks like a database; the rest becomes a fixed pattern, for example 700 mod 256 =
             // 188 at offset 100.
             for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
             writeBytes(p, bytes);
         }},
        {"truncated in the header", [](const std::string& p) { fs::resize_file(p, 50); }},
        {"truncated to one page", [](const std::string& p) { fs::resize_file(p, 4096); }},
        {"a preferences table of other columns",
         [](const std::string& p) {
             ReplaceWithDatabase(p, "CREATE TABLE preferences(name TEXT, data BLOB);");
         }},
        {"a preferences table with a column more",
         [](const std::string& p) {
             // The extra column is NOT NULL and has no default, so an insert that gives only key
             // and value would be refused.
             ReplaceWithDatabase(p,
                                 "CREATE TABLE preferences(key TEXT PRIMARY KEY, value, changed NOT NULL);");
         }},
        {"a preferences table whose values are texts",  // every number would read back as a text
         [](const std::string& p) {
             ReplaceWithDatabase(
                 p,
                 "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
                 "WITHOUT ROWID;");
         }},
        {"a foreign table in its log, not yet copied into the file",  // closing must not copy it in
         [](const std::string& p) {
             fs::remove(p);
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
             // Closing the last connection normally copies the log into the database and deletes
             // it. This switch prevents both, so the foreign table stays in the -wal file, as the
             // ASSERT after closing confirms.
             sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
             ASSERT_EQ(sqlite3_exec(db,
                                    "PRAGMA journal_mode=WAL; CREATE TABLE preferences(key TEXT PRIMARY KEY, "
                                    "value TEXT); INSERT INTO preferences VALUES('coin', '5');",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
             ASSERT_TRUE(fs::exists(p + "-wal"));
         }},
        {"a preferences table without its key",
         [](const std::string& p) { ReplaceWithDatabase(p, "CREATE TABLE preferences(key TEXT, value);"); }},
        {"a view named preferences",
         [](const std::string& p) {
             // A view can be read like the real table, but SQLite refuses to insert into it, so a
             // test by reading alone would not notice.
             ReplaceWithDatabase(p,
                                 "CREATE TABLE t(key, value); CREATE VIEW preferences AS SELECT * FROM t;");
         }},
        {"a FIFO in its place",  // opening it must not wait for a writer
         [](const std::string& p) {
             fs::remove(p);
             ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
         }},
        {"a folder in its place",
         [](const std::string& p) {
             fs::remove(p);
             fs::create_directory(p);
             // With a file inside, the folder cannot be deleted by a plain remove; it can still be
             // renamed.
             std::ofstream(p + "/inside") << "x";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Reset();
        Log::SetCapture(true);
        // Files set aside by the previous case must go too, or the next one would be moved to
        // .damaged-2 and the checks on .damaged would look at the wrong file.
        for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove_all(entry.path());
        {
            SqlitePreferenceStore store(Path());
            for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
        }
        c.damage(Path());
        // Taken before the store opens, to be compared byte for byte afterwards. The FIFO and the
        // folder have no bytes to read, so found stays empty and the comparison is skipped for
        // them.
        const std::string found = fs::is_regular_file(Path()) ? ReadBytes(Path()) : std::string();
        const std::string foundLog = ReadBytes(Path() + "-wal");
        {
            SqlitePreferenceStore store(Path());
            if (!found.empty()) {
                EXPECT_EQ(ReadBytes(Path() + ".damaged"), found) << "not moved aside as found";
                EXPECT_EQ(ReadBytes(Path() + ".damaged-wal"), foundLog) << "its log not moved aside as found";
            }
            EXPECT_TRUE(store.Persistent());
            // key1 was among the 200 values written before the damage; finding it would mean that
            // the old content was carried over.
            EXPECT_FALSE(store.HasKey("key1"));
            EXPECT_EQ(StoreLogLines(), 1);
            EXPECT_TRUE(LogHas("moved it to " + Path() + ".damaged and"));
            EXPECT_TRUE(fs::exists(Path() + ".damaged"));
            store.SetInt("coin", 7);
        }
        // Reading the 7 back shows that the replacement is a working file and not just values in
        // memory.
        SqlitePreferenceStore reopened(Path());
        EXPECT_EQ(reopened.GetInt("coin"), 7);
    }
}

TEST_F(SqlitePreferenceStoreTest, EarlierDamagedFilesAreKept) {
    // In the first round the name .damaged is free. In the second it is taken by the first round's
    // file, so the store must move on to .damaged-2 instead of overwriting it.
    for (const char* aside : {".damaged", ".damaged-2"}) {
        std::ofstream(Path(), std::ios::binary | std::ios::trunc) << std::string(2000, '#');
        std::ofstream(Path() + "-wal", std::ios::binary | std::ios::trunc) << "log of " << aside;
        SqlitePreferenceStore store(Path());
        EXPECT_TRUE(store.Persistent());
        EXPECT_TRUE(fs::exists(Path() + aside));
        // The suffix goes after the whole new name, as in .damaged-2-wal, because SQLite looks for
        // a database's log under the database's name plus -wal.
        std::ifstream wal(Path() + aside + "-wal");
        std::string text((std::istreambuf_iterator<char>(wal)), {});
        EXPECT_EQ(text, std::string("log of ") + aside) << "the journal goes along with its file";
    }
}

TEST_F(SqlitePreferenceStoreTest, EmptyFileIsAnEmptyStore) {
    // SQLite takes a file of zero bytes for a new database, so this must not count as damage:
    // nothing is logged and the first write is kept.
    std::ofstream(Path(), std::ios::trunc).close();
    {
        SqlitePreferenceStore store(Path());
        EXPECT_TRUE(store.Persistent());
        store.SetInt("level", 3);
    }
    SqlitePreferenceStore reopened(Path());
    EXPECT_EQ(reopened.GetInt("level"), 3);
    EXPECT_EQ(StoreLogLines(), 0);
}

// A lock that outlasts the start-up wait: the game cannot start on values it has not read.
TEST_F(SqlitePreferenceStoreTest, LockedStoreRunsInMemoryAndStaysUntouched) {
    WriteSample();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &other), SQLITE_OK);
    // In write-ahead mode BEGIN EXCLUSIVE alone would still let readers in; the exclusive locking
    // mode keeps them out as well. The update is never committed, so its value 1 must not be seen
    // by any store.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "UPDATE preferences SET value = 1 WHERE key = 'coin';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        SqlitePreferenceStore store(Path());
        EXPECT_FALSE(store.Persistent());
        EXPECT_FALSE(store.HasKey("coin"));
        EXPECT_TRUE(LogHas("is locked by another program"));
        EXPECT_EQ(StoreLogLines(), 1);
        store.SetInt("coin", 5);  // kept in memory
        EXPECT_EQ(store.GetInt("coin"), 5);
    }
    // A locked file is not a damaged one and must stay in its place.
    EXPECT_FALSE(fs::exists(Path() + ".damaged"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    SqlitePreferenceStore reopened(Path());
    EXPECT_TRUE(reopened.Persistent());
    // 250 is the value from before the lock: neither the 1 that was rolled back nor the 5 that was
    // kept in memory has reached the file.
    EXPECT_EQ(reopened.GetInt("coin"), 250);
}

// Another program's short lock at start-up: an exclusive one keeps even readers out, so opening
// waits for it; a write lock lets the values be read at once and only the first writes wait.
TEST_F(SqlitePreferenceStoreTest, ShortLockAtStartIsWaitedFor) {
    for (const bool exclusive : {true, false}) {
        SCOPED_TRACE(exclusive ? "exclusive lock" : "write lock");
        fs::remove(Path());
        WriteSample();
        std::promise<void> taken;
        // The promise is fulfilled only once the other program exists, so the store below cannot
        // open ahead of the lock. The lock ends with program, about 300 ms later.
        std::thread other([&] {
            test::OtherStoreProgram program(Path(), exclusive);
            taken.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        });
        taken.get_future().wait();
        {
            SqlitePreferenceStore store(Path());
            EXPECT_TRUE(store.Persistent());
            EXPECT_EQ(store.GetInt("coin"), 250);
            store.SetInt("coin", 260);
            // The thread must be joined before its object is destroyed, or the process would be
            // terminated. That is why the checks since its start are EXPECTs: a failed ASSERT
            // would return from the test before reaching this join.
            other.join();
            test::RetryFor(store, std::chrono::seconds(10));
            EXPECT_TRUE(store.Saved());
        }
        EXPECT_EQ(StoreLogLines(), 0);
        EXPECT_EQ(SqlitePreferenceStore(Path()).GetInt("coin"), 260);
    }
}

// A lock taken while playing holds the changes back, whole, and they are saved once it is gone;
// only a lasting one is logged (once, and once more when saving goes on).
TEST_F(SqlitePreferenceStoreTest, LockWhilePlayingDelaysSavingOnly) {
    struct Case {
        const char* name;
        std::chrono::milliseconds held;
        int logLines;
    };
    // The 300 ms lock must pass without a word. The 3000 ms one gives two lines: one when saving
    // is held back for long, one when it goes on.
    const Case cases[] = {{"short lock", std::chrono::milliseconds(300), 0},
                          {"lasting lock", std::chrono::milliseconds(3000), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Reset();
        Log::SetCapture(true);
        fs::remove(Path());
        {
            SqlitePreferenceStore store(Path());
            // Stored before the lock is taken, so 1 is what the other program must keep seeing in
            // the file while newer values wait.
            store.SetInt("coin", 1);
            {
                test::OtherStoreProgram program(Path(), false);
                {
                    PreferenceBatch batch(store);
                    store.SetInt("coin", 2);
                    store.SetInt("shield_item", 1);
                }
                // Written outside the batch while the batch is still waiting, so a single write
                // must be held back as well and saved later.
                store.SetString("free_video_coin_time", "2026-01-16 12:00:00");
                // The two answers differ here: Persistent stays true because the store still works
                // on its file, while Saved is false as long as changes are waiting.
                EXPECT_TRUE(store.Persistent());
                EXPECT_FALSE(store.Saved());
                EXPECT_EQ(store.GetInt("coin"), 2);
                EXPECT_EQ(program.Stored("coin"), "1") << "half a batch reached the file";
                // Stored gives an empty string for a key that has no row.
                EXPECT_EQ(program.Stored("shield_item"), "");
                // Retrying for the whole time while the lock is still held must not save anything.
                // For the lasting lock this is also what brings the first log line.
                test::RetryFor(store, c.held);
                EXPECT_FALSE(store.Saved());
            }
            // The other program left with the scope above, so from here on a retry can succeed.
            test::RetryFor(store, std::chrono::seconds(10));
            EXPECT_TRUE(store.Saved());
            EXPECT_EQ(StoreLogLines(), c.logLines);
        }
        SqlitePreferenceStore reopened(Path());
        EXPECT_EQ(reopened.GetInt("coin"), 2);
        EXPECT_EQ(reopened.GetInt("shield_item"), 1);
        EXPECT_EQ(reopened.GetString("free_video_coin_time"), "2026-01-16 12:00:00");
    }
}

TEST_F(SqlitePreferenceStoreTest, BatchReachesTheFileWholeAtItsEnd) {
    SqlitePreferenceStore store(Path());
    // This one only looks on: the store's writes are saved while it is open, so it holds no write
    // lock.
    test::OtherStoreProgram reader(Path(), false, false);
    {
        PreferenceBatch outer(store);
        store.SetInt("coin", 5);
        {
            // Batches nest: the end of the inner one stores nothing, and both keys reach the file
            // when the outer one ends.
            PreferenceBatch inner(store);
            store.SetInt("free_coin", 1);
        }
        EXPECT_EQ(store.GetInt("coin"), 5) << "readers see a change at once";
        EXPECT_EQ(reader.Stored("coin"), "") << "an inner batch stored the outer one's change";
        EXPECT_EQ(reader.Stored("free_coin"), "");
    }
    EXPECT_TRUE(store.Saved());
    EXPECT_EQ(reader.Stored("coin"), "5");
    EXPECT_EQ(reader.Stored("free_coin"), "1");
    store.SetInt("coin", 6);
    EXPECT_EQ(reader.Stored("coin"), "6") << "a single write outside a batch is stored at once";
}

// A second run of the game on the same folder reads the player's data but never writes over the
// first run's.
TEST_F(SqlitePreferenceStoreTest, SecondRunOnOneFolderReadsButNeverWrites) {
    WriteSample();
    {
        SqlitePreferenceStore first(Path());
        ASSERT_TRUE(first.Persistent());
        const auto second = test::RunInChild([&]() -> std::string {
            // Starts the child's log from nothing, so that the line count below covers only what
            // its own store writes.
            Log::Reset();
            Log::SetCapture(true);
            SqlitePreferenceStore store(Path());
            if (store.Persistent()) return "the second run writes too";
            if (store.GetInt("coin") != 250) return "the second run does not see the data";
            if (!LogHas("in use by another run") || StoreLogLines() != 1) return "expected one log line";
            // This value stays in the child's memory. The final check for 300 would fail if it
            // came to be stored over the first run's write.
            store.SetInt("coin", 1);
            return {};
        });
        ASSERT_TRUE(second.finished);
        EXPECT_EQ(second.failure, "");
        // The second run has come and gone; the first must still hold its claim on the file and be
        // able to save.
        first.SetInt("coin", 300);
        EXPECT_TRUE(first.Saved());
    }
    SqlitePreferenceStore reopened(Path());
    EXPECT_TRUE(reopened.Persistent()) << "the lock went with the first run";
    EXPECT_EQ(reopened.GetInt("coin"), 300);
}

// Permission cases run as an unprivileged user: root reads and writes whatever the mode bits say.
class StorePermissionTest : public SqlitePreferenceStoreTest {
protected:
    // Skips the tests where the setup is impossible, for instance when they are not run as root.
    // The folder is handed over because the child has to create, rename and delete files in it.
    void SetUp() override {
        if (::chown(dir.Path().c_str(), test::UnprivilegedUid(), test::UnprivilegedUid()) != 0)
            GTEST_SKIP() << "cannot hand the test folder to an unprivileged user";
        // A child that does nothing shows whether switching to the other user works at all, so
        // that a failure there is reported as a skip and not as a fault of the store.
        const auto probe = test::RunInChild([] { return std::string(); }, true);
        if (!probe.finished || !probe.failure.empty())
            GTEST_SKIP() << "cannot run as an unprivileged user: " << probe.failure;
    }
    // Runs the scenario as the unprivileged user; it returns its failure text, empty when it held.
    static void AsUnprivileged(const std::function<std::string()>& scenario) {
        // The child cannot report its own test failures to this process, so the scenario returns
        // text and the check is made here.
        const auto result = test::RunInChild(scenario, true);
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.failure, "");
    }
    // The store's log lines of the child, joined, for its failure text.
    static std::string Lines() {
        std::string all;
        for (const auto& line : Log::Lines()) all += line + " | ";
        return all;
    }
};

// A file the game may not read is not damaged: it stays where it is, with the player's data in it.
// Another user's game holds its store (0644, theirs) in a folder we may write: the lock is the
// store file's own, so no lock file of ours, nor deleting theirs, lets this run in as a writer.
TEST_F(StorePermissionTest, AnotherUsersRunningGameKeepsItsStore) {
    // Written by the parent process, so the file is not the child's: the child may read it but not
    // write to it.
    WriteSample();
    SqlitePreferenceStore first(Path());
    ASSERT_TRUE(first.Persistent());
    AsUnprivileged([&]() -> std::string {
        std::error_code ec;
        // The folder belongs to the child's user, so it may delete files there. The error code
        // keeps a missing lock file from throwing.
        fs::remove(Path() + ".lock", ec);
        Log::Reset();
        Log::SetCapture(true);
        SqlitePreferenceStore store(Path());
        if (store.Persistent()) return "a second run writes too";
        if (store.GetInt("coin") != 250) return "the data is not shown; log: " + Lines();
        if (!LogHas("in use by another run") || StoreLogLines() != 1)
            return "expected one line; log: " + Lines();
        return {};
    });
}

TEST_F(StorePermissionTest, UnreadableFileIsLeftAlone) {
    AsUnprivileged([&]() -> std::string {
        // Written by the child itself, so it owns the file and may change its mode; with mode 0
        // even the owner cannot read it.
        WriteSample();
        if (::chmod(Path().c_str(), 0) != 0) return "chmod failed";
        {
            SqlitePreferenceStore store(Path());
            if (store.Persistent() || store.HasKey("coin")) return "expected defaults in memory";
            if (!LogHas("may not be read") || StoreLogLines() != 1)
                return "expected one line; log: " + Lines();
            if (fs::exists(Path() + ".damaged")) return "a healthy file was moved aside";
            store.SetInt("coin", 1);
        }
        if (::chmod(Path().c_str(), 0600) != 0) return "chmod back failed";
        SqlitePreferenceStore again(Path());
        // 250 shows that the file was left as it was; the 1 set during the unreadable run lived in
        // memory only.
        if (!again.Persistent() || again.GetInt("coin") != 250) return "the data did not survive";
        return {};
    });
}

// A run on a read-only store file must not leave anything behind that keeps later runs from saving
// once the file is writable again.
TEST_F(StorePermissionTest, ReadOnlyRunLeavesNothingThatBlocksSaving) {
    AsUnprivileged([&]() -> std::string {
        WriteSample();
        // SQLite gives the -wal and -shm files it creates the permissions of the database. Any
        // left over from a run at 0444 would still be read-only after the database is made
        // writable again.
        if (::chmod(Path().c_str(), 0444) != 0) return "chmod failed";
        {
            SqlitePreferenceStore store(Path());
            if (store.Persistent()) return "a read-only file claims to persist";
            store.SetInt("coin", 1);
        }
        if (::chmod(Path().c_str(), 0644) != 0) return "chmod back failed";
        {
            SqlitePreferenceStore store(Path());
            if (!store.Persistent()) return "the writable store runs in memory; log: " + Lines();
            store.SetInt("coin", 9);
        }
        SqlitePreferenceStore reopened(Path());
        return reopened.GetInt("coin") == 9 ? std::string() : "the write was lost";
    });
}

TEST_F(StorePermissionTest, ReadOnlyPlacesKeepTheDataReadableInMemory) {
    struct Case {
        const char* name;
        bool folderReadOnly;
        bool fileReadOnly;
        bool sampleWritten;
    };
    // A writable file in a read-only folder still cannot be saved to, because SQLite has to create
    // its log files next to the database.
    const Case cases[] = {
        {"read-only file", false, true, true},
        {"read-only folder", true, false, true},
        {"read-only folder without a store", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = test::RunInChild(
            [&]() -> std::string {
                if (c.sampleWritten) WriteSample();
                if (c.fileReadOnly && ::chmod(Path().c_str(), 0444) != 0) return "chmod file failed";
                if (c.folderReadOnly && ::chmod(dir.Path().c_str(), 0555) != 0) return "chmod folder failed";
                SqlitePreferenceStore store(Path());
                if (store.Persistent()) return "a read-only store claims to persist";
                // Not being able to write must not hide what can be read: the stored 250 has to
                // show. The case without a store has nothing to check here.
                if (c.sampleWritten && store.GetInt("coin") != 250)
                    return "stored values lost; log: " + Lines();
                if (!LogHas("cannot be written") || StoreLogLines() != 1)
                    return "expected one line; log: " + Lines();
                store.SetInt("coin", 9);
                if (store.GetInt("coin") != 9) return "memory value lost";
                ::chmod(dir.Path().c_str(), 0755);
                // The folder and the file get their modes back because the next case uses the same
                // folder, and its child must be able to create files in it.
                if (c.sampleWritten) ::chmod(Path().c_str(), 0644);
                return {};
            },
            true);
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.failure, "");
        if (c.sampleWritten) {
            SqlitePreferenceStore reopened(Path());
            EXPECT_EQ(reopened.GetInt("coin"), 250) << "nothing was changed on disk";
        }
        // The case without a store leaves no file here; remove then just returns false.
        fs::remove(Path());
    }
}

// A full disk, made with a file size limit: the write that does not fit fails, the game keeps it
// in memory, and everything acknowledged before is still on disk.
TEST_F(SqlitePreferenceStoreTest, FullDiskKeepsPlayingInMemory) {
    constexpr int kWrites = 200;
    const auto result = test::RunInChild([&]() -> std::string {
        // Going over the file size limit raises SIGXFSZ, which would end the process. Once it is
        // ignored, the write fails with an error instead, as it does on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        SqlitePreferenceStore store(Path());
        store.SetInt("first", 1);
        // The limit is 64 KiB for any one file, while 200 values of 2000 characters need about
        // 400000 bytes, so it is reached partway through. It applies to the whole process, which
        // is why this runs in a child.
        const rlimit limit{64 * 1024, 64 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "setrlimit failed";
        int durable = 0;
        for (int i = 0; i < kWrites; ++i) {
            store.SetString("k" + std::to_string(i), std::string(2000, 'x'));
            // Counts the writes acknowledged as stored. If the write with i = 20 is the first to
            // fail, durable stays 20 and k0 to k19 must be found on disk.
            if (store.Persistent()) durable = i + 1;
        }
        if (durable == kWrites) return "the limit was never reached";
        // All 200 keys must be readable here, those written after the failure included.
        for (int i = 0; i < kWrites; ++i)
            if (!store.HasKey("k" + std::to_string(i))) return "lost k" + std::to_string(i) + " in memory";
        if (StoreLogLines() != 1) return "expected one log line";
        // On success the returned text is the count, not an empty string; the parent parses it,
        // and a failure message that is no number makes stoi throw and is then shown.
        return std::to_string(durable);
    });
    ASSERT_TRUE(result.finished);
    int durable = -1;
    ASSERT_NO_THROW(durable = std::stoi(result.failure)) << result.failure;
    SqlitePreferenceStore reopened(Path());
    EXPECT_TRUE(reopened.Persistent());
    EXPECT_EQ(reopened.GetInt("first"), 1);
    for (int i = 0; i < durable; ++i) EXPECT_TRUE(reopened.HasKey("k" + std::to_string(i))) << i;
}

// A store grown by something else with rows of no use to the game: only the named keys are read
// (the others stay in the file, untouched), and values of a kind the store does not keep are
// named in one log line and read as absent.
TEST_F(SqlitePreferenceStoreTest, OnlyTheNamedKeysAreRead) {
    {
        SqlitePreferenceStore store(Path());
        store.SetInt("coin", 12);
        store.SetString("bonus_end_time", "2026-01-15 12:00:00");
        // Written without a list of keys, so this store accepts any name; the junk rows are what
        // the second store must pass over.
        for (int i = 0; i < 300; ++i) store.SetString("junk" + std::to_string(i), std::string(40, 'j'));
    }
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
        // Raw SQL, because the store itself writes only integers and texts. 2.5 is a real, x'01' a
        // blob, and 5000000000 is above 2147483647, the largest 32-bit signed integer. junk_real
        // is just as unusable but will not be named.
        ASSERT_EQ(
            sqlite3_exec(db,
                         "INSERT OR REPLACE INTO preferences VALUES('level', 2.5), ('rate_app', x'01'), "
                         "('play_time', 5000000000), ('junk_real', 1.5)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    Log::Reset();
    Log::SetCapture(true);
    {
        // free_coin is named but has no row; it must be absent without being reported as a value
        // of the wrong kind.
        SqlitePreferenceStore store(
            Path(), {"coin", "bonus_end_time", "level", "rate_app", "play_time", "free_coin"});
        EXPECT_EQ(store.GetInt("coin"), 12);
        EXPECT_EQ(store.GetString("bonus_end_time"), "2026-01-15 12:00:00");
        EXPECT_FALSE(store.HasKey("junk1")) << "a row of no named key was read";
        EXPECT_FALSE(store.HasKey("level"));
        EXPECT_FALSE(store.HasKey("free_coin"));
        // The three unusable values share one line, and each is named in it with its kind.
        EXPECT_EQ(StoreLogLines(), 1);
        for (const char* part :
             {"level: a real number", "rate_app: a blob", "play_time: an integer beyond 32 bits"})
            EXPECT_TRUE(LogHas(part)) << part;
        EXPECT_FALSE(LogHas("junk_real")) << "an unnamed key was read";
        // Saving one key must change that row alone. The store opened next has no list, so it can
        // see whether the junk rows are still there.
        store.SetInt("coin", 13);
    }
    SqlitePreferenceStore all(Path());
    EXPECT_EQ(all.GetInt("coin"), 13);
    EXPECT_EQ(all.GetString("junk299"), std::string(40, 'j')) << "other rows are left in the file";
}

}  // namespace
}  // namespace zentrak
