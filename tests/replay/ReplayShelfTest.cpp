#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "replay/ReplayFile.h"
#include "replay/ReplayShelf.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace zentrak {
namespace {

// A small replay with this score (its content does not matter to the shelf).
Replay WithScore(int32_t score) {
    Replay r;
    r.outcome = {score, 1, 120, 0x1234};
    r.checkpoints = {1, 2};
    r.touches = {{1, 0, 0, 100, 200}, {2, 0, 1, 104, 196}};
    return r;
}

std::vector<int32_t> Scores(const std::vector<std::string>& paths) {
    std::vector<int32_t> scores;
    for (const std::string& p : paths) {
        std::string why;
        const auto r = ReplayFile::Read(p, why);
        scores.push_back(r ? r->outcome.score : -1);
    }
    return scores;
}

size_t FilesIn(const std::string& dir) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

TEST(ReplayShelfTest, KeepsTheLastTwentyAndTheThreeBest) {
    test::TempDir dir;
    ReplayShelf shelf(dir.File("replays"));
    // Scores 0..29 in a shuffled order; 29, 28, 27 are the best, the last twenty kept are recent.
    std::vector<int32_t> order;
    for (int i = 0; i < 30; ++i) order.push_back((i * 7) % 30);
    for (int32_t s : order) ASSERT_TRUE(shelf.Keep(WithScore(s)));
    const std::vector<int32_t> recent = Scores(shelf.Recent());
    ASSERT_EQ(recent.size(), 20u);
    for (size_t i = 0; i < recent.size(); ++i) EXPECT_EQ(recent[i], order[29 - i]);
    EXPECT_EQ(Scores(shelf.Best()), (std::vector<int32_t>{29, 28, 27}));
    EXPECT_EQ(FilesIn(dir.File("replays")), 23u);
    // A tie keeps the earlier run.
    ASSERT_TRUE(shelf.Keep(WithScore(27)));
    EXPECT_EQ(Scores(shelf.Best()), (std::vector<int32_t>{29, 28, 27}));
}

// A process killed at any moment while it keeps runs leaves only whole replays (and at most a
// half-written new file, which the next run clears): never a torn one, and no more than the
// bound and the two files of the run being kept.
TEST(ReplayShelfTest, AKillAtAnyMomentLeavesOnlyWholeReplays) {
    test::TempDir dir;
    const std::string folder = dir.File("replays");
    std::filesystem::create_directories(folder);
    for (int round = 0; round < 25; ++round) {
        const pid_t child = ::fork();
        if (child == 0) {
            ReplayShelf shelf(folder);
            for (int32_t s = 0;; ++s) shelf.Keep(WithScore(s % 50));
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 731 % 9000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        size_t whole = 0;
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            if (e.path().extension() == ".new") continue;
            std::string why;
            EXPECT_TRUE(ReplayFile::Read(e.path().string(), why)) << e.path() << ": " << why;
            ++whole;
        }
        // The run being kept may have both its files written before the trim.
        EXPECT_LE(whole, static_cast<size_t>(ReplayShelf::RECENT + ReplayShelf::BEST + 2)) << round;
    }
    ReplayShelf shelf(folder);
    ASSERT_TRUE(shelf.Keep(WithScore(1000)));
    EXPECT_LE(FilesIn(folder), static_cast<size_t>(ReplayShelf::RECENT + ReplayShelf::BEST));
    EXPECT_EQ(Scores(shelf.Best()).front(), 1000);
}

// A write that stops partway (the disk full: here a file size limit) leaves the shelf as it was.
TEST(ReplayShelfTest, AWriteThatStopsPartwayLeavesNoTornFile) {
    test::TempDir dir;
    const std::string folder = dir.File("replays");
    ASSERT_TRUE(ReplayShelf(folder).Keep(WithScore(5)));
    Replay big = WithScore(9);
    std::minstd_rand noise(1);
    for (int i = 0; i < 20000; ++i)  // places that hardly compress: many kilobytes
        big.touches.push_back(
            {3, 0, 1, static_cast<int32_t>(noise() % 100000), static_cast<int32_t>(noise() % 100000)});
    big.outcome.steps = 20000;
    big.checkpoints.assign(20000 / 60, 7);
    const test::ChildResult child = test::RunInChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return ReplayShelf(folder).Keep(big) ? std::string("kept past the size limit") : std::string();
    });
    ASSERT_TRUE(child.finished) << child.failure;
    EXPECT_EQ(child.failure, "");
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        std::string why;
        EXPECT_TRUE(ReplayFile::Read(e.path().string(), why)) << e.path() << ": " << why;
    }
    EXPECT_EQ(Scores(ReplayShelf(folder).Recent()), std::vector<int32_t>{5});
}

TEST(ReplayShelfTest, AFolderThatCannotBeWrittenIsOnlyARunNotKept) {
    test::TempDir dir;
    std::ofstream(dir.File("file")) << "x";
    ReplayShelf shelf(dir.File("file") + "/replays");
    EXPECT_FALSE(shelf.Keep(WithScore(3)));
    EXPECT_TRUE(shelf.Recent().empty());
}

}  // namespace
}  // namespace zentrak
