// Every file the game reads by itself, replaced by something hostile: a FIFO (whose open waits
// for a writer for ever), a link to /dev/zero (endless), or a huge sparse file. The game starts,
// plays and ends as with no such file, and says once which file it did not use and why.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "runner/RunZentrak.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

namespace zentrak {
namespace {

namespace fs = std::filesystem;

enum class Hostile { Fifo, DevZero, Sparse };

struct HostileCase {
    const char* name;
    const char* file;  // under the data folder, or under the copied assets with "assets/"
    Hostile kind;
    const char* logged;  // the part of the one log line that names it
};

std::string Describe(const ::testing::TestParamInfo<HostileCase>& info) {
    return info.param.name;
}

class HostileFilesTest : public ::testing::TestWithParam<HostileCase> {
protected:
    HostileFilesTest() { test::ResetGlobals(); }
    ~HostileFilesTest() override { test::ResetGlobals(); }

    void Make(const fs::path& at, Hostile kind) {
        fs::create_directories(at.parent_path());
        fs::remove(at);
        switch (kind) {
            case Hostile::Fifo:
                ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
                break;
            case Hostile::DevZero:
                fs::create_symlink("/dev/zero", at);
                break;
            case Hostile::Sparse:
                test::WriteFile(at.string(), "x");
                fs::resize_file(at, uint64_t(1) << 30);  // a GiB of holes: nothing on the disk
                break;
        }
    }

    // Runs the game and waits for it; a game still running after a minute is stopped and fails.
    test::RunResult RunBounded(const std::vector<std::string>& args) {
        const std::string out = dir.File("out"), err = dir.File("err");
        const pid_t pid = test::StartZentrak(args, {}, out, err);
        int status = 0;
        bool ended = false;
        for (int i = 0; i < 600 && !ended; ++i) {
            ended = ::waitpid(pid, &status, WNOHANG) == pid;
            if (!ended) ::usleep(100'000);
        }
        if (!ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ADD_FAILURE() << "the game was still running after a minute (blocked on " << GetParam().file
                          << ")";
        }
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::ReadFile(out), test::ReadFile(err)};
    }

    test::TempDir dir;
};

TEST_P(HostileFilesTest, TheGamePlaysOnAndSaysWhichFileItDidNotUse) {
    const HostileCase& c = GetParam();
    const fs::path data = dir.File("data");
    const fs::path assets = dir.File("assets");
    fs::create_directories(data);
    // Played in German: the English table must be a file for the game to take the assets at all.
    fs::copy(ZENTRAK_ASSETS_DIR, assets, fs::copy_options::recursive);
    const std::string file(c.file);
    const fs::path at = file.starts_with("assets/") ? assets / file.substr(7) : data / file;
    Make(at, c.kind);

    const test::RunResult run = RunBounded({"--headless", "--data", data.string(), "--assets",
                                            assets.string(), "--now", "2026-01-15 12:00:00", "--language",
                                            "German", "--autopilot", "--frames", "900", "--trace", "-"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Once, naming the file.
    size_t count = 0;
    for (size_t pos = run.out.find(c.logged); pos != std::string::npos; pos = run.out.find(c.logged, pos + 1))
        ++count;
    EXPECT_EQ(count, 1u) << "expected one line with: " << c.logged << "\n" << run.out.substr(0, 4000);
    // The autopilot played: a run started.
    EXPECT_NE(run.out.find("\"OnGameStart\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    DataAndAssets, HostileFilesTest,
    ::testing::Values(
        HostileCase{"StoreFifo", "preferences.db", Hostile::Fifo,
                    "preferences.db was damaged (not a regular file)"},
        HostileCase{"NotificationsFifo", "notifications.json", Hostile::Fifo,
                    "notifications.json cannot be read (not a regular file); starting with none pending"},
        HostileCase{"NotificationsDevZero", "notifications.json", Hostile::DevZero,
                    "notifications.json cannot be read (not a regular file)"},
        HostileCase{"NotificationsSparse", "notifications.json", Hostile::Sparse,
                    "notifications.json cannot be read (larger than 1 MiB)"},
        HostileCase{"LeaderboardFifo", "leaderboard.txt", Hostile::Fifo,
                    "leaderboard.txt (not a regular file); starting with empty boards"},
        HostileCase{"LeaderboardDevZero", "leaderboard.txt", Hostile::DevZero,
                    "leaderboard.txt (not a regular file)"},
        HostileCase{"LeaderboardSparse", "leaderboard.txt", Hostile::Sparse,
                    "leaderboard.txt (larger than 1 MiB)"},
        HostileCase{"AnalyticsFifo", "analytics.jsonl", Hostile::Fifo,
                    "analytics.jsonl cannot be opened (not a regular file); events are dropped"},
        HostileCase{"PieceFifo", "assets/levels/05_static_blocks.xml", Hostile::Fifo,
                    "Level piece skipped: 05_static_blocks.xml: cannot be read (not a regular file)"},
        HostileCase{"PieceDevZero", "assets/levels/05_static_blocks.xml", Hostile::DevZero,
                    "Level piece skipped: 05_static_blocks.xml: cannot be read (not a regular file)"},
        HostileCase{"PieceSparse", "assets/levels/05_static_blocks.xml", Hostile::Sparse,
                    "Level piece skipped: 05_static_blocks.xml: cannot be read (larger than 256 KiB)"},
        HostileCase{"StringTableFifo", "assets/languages/de/strings.xml", Hostile::Fifo,
                    "Couldnt read xml de: not a regular file"},
        HostileCase{"StringTableSparse", "assets/languages/de/strings.xml", Hostile::Sparse,
                    "Couldnt read xml de: larger than 1 MiB"}),
    Describe);

}  // namespace
}  // namespace zentrak
