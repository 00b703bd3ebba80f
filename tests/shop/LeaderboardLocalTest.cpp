/*
 * Exercises the leaderboard kept on the device: signing in over time, ranking the scores and
 * storing them as tab-separated lines in a text file. Each test builds its board on the fixture's
 * clock and moves the sign-in along by calling Step, so nothing waits for real time. Scores count
 * only once the player is connected, which is why tests that submit call ConnectNow first. A
 * restart is played by building a second board on the same path, and results are read back through
 * Entries, the files on disk and the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/services/LeaderboardLocal.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder named after it, so tests of this class running at the same time do not
// touch each other's files.
class LeaderboardLocalTest : public test::GameTest {
protected:
    LeaderboardLocalTest() {
        dir = fs::path(::testing::TempDir()) /
              ("zentrak_lb_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run that was cut short may have left; an old board file would
        // otherwise be loaded as this test's own.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "leaderboard.txt").string();
    }
    ~LeaderboardLocalTest() override { fs::remove_all(dir); }

    // Connect only starts the sign-in, and one Step of the full kConnectSeconds completes it. A
    // failed ASSERT here returns from this helper only, and the calling test goes on.
    void ConnectNow(LeaderboardLocal& lb) {
        lb.Connect();
        lb.Step(LeaderboardLocal::kConnectSeconds);
        ASSERT_TRUE(lb.IsConnected());
    }
    // Binary mode leaves line ends untouched, so contents can be compared byte for byte. A file
    // that cannot be opened reads as an empty string.
    static std::string ReadAll(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Keeps the order Entries gives and does not sort, so comparing the result checks the ranking
    // too.
    static std::vector<int64_t> Scores(const LeaderboardLocal& lb) {
        std::vector<int64_t> out;
        for (const auto& e : lb.Entries("lb_zentrak")) out.push_back(e.score);
        return out;
    }

    // A listener like the home screen's: unsubscribes itself when the player connects.
    struct Waiter {
        LeaderboardLocal* lb;
        int calls = 0;
        void OnPlayerConnected() {
            // Changes the list of handlers while the service is notifying them, which the service
            // has to withstand without skipping the second subscription.
            lb->UnsubscribePlayerConnected<&Waiter::OnPlayerConnected>(this);
            ++calls;
        }
    };

    fs::path dir;
    std::string path;
};

TEST_F(LeaderboardLocalTest, ConnectTakesAMomentThenNotifiesEveryWaitingHandlerOnce) {
    LeaderboardLocal lb({}, &clock);
    Waiter w{&lb};
    // Two taps before the connection: two waiting handlers, each runs once.
    lb.SubscribePlayerConnected<&Waiter::OnPlayerConnected>(&w);
    lb.SubscribePlayerConnected<&Waiter::OnPlayerConnected>(&w);
    lb.Connect();
    lb.Connect();  // asking again while signing in changes nothing
    // Half the time is not enough; the full step that follows brings the total to one and a half
    // times kConnectSeconds.
    lb.Step(LeaderboardLocal::kConnectSeconds / 2);
    EXPECT_FALSE(lb.IsConnected());
    EXPECT_EQ(w.calls, 0);
    lb.Step(LeaderboardLocal::kConnectSeconds);
    EXPECT_TRUE(lb.IsConnected());
    EXPECT_EQ(w.calls, 2);
    EXPECT_EQ(lb.PlayerConnectedCount(), 0u);
    lb.Connect();  // already connected: no second notification
    lb.Step(1);
    EXPECT_EQ(w.calls, 2);
}

TEST_F(LeaderboardLocalTest, RefusedSignInNeverConnectsAndDropsScores) {
    LeaderboardLocal lb({}, &clock);
    lb.SetSignInRefused(true);
    Waiter w{&lb};
    lb.SubscribePlayerConnected<&Waiter::OnPlayerConnected>(&w);
    lb.Connect();
    // About ten seconds of small frames, so a sign-in that was merely slow would show up as
    // connected.
    for (int i = 0; i < 100; ++i) lb.Step(0.1f);
    EXPECT_FALSE(lb.IsConnected());
    EXPECT_EQ(w.calls, 0);
    EXPECT_EQ(lb.PlayerConnectedCount(), 1u) << "the handler keeps waiting";
    lb.SubmitScore("lb_zentrak", 50);
    lb.ShowLeaderboard("lb_zentrak");
    EXPECT_TRUE(lb.Entries("lb_zentrak").empty());
    EXPECT_FALSE(lb.IsShowing());
    // A later sign-in still reaches the waiting handler.
    lb.SetSignInRefused(false);
    // Nothing is subscribed again here, so the one call counted below comes from the subscription
    // made before the refusal.
    ConnectNow(lb);
    EXPECT_EQ(w.calls, 1);
}

TEST_F(LeaderboardLocalTest, KeepsTheBestDistinctScoresBestFirst) {
    LeaderboardLocal lb({}, &clock);
    ConnectNow(lb);
    // 120 and 300 come twice and take one entry each, and 0 is a valid score, so six submissions
    // leave four entries.
    for (int64_t s : {120, 300, 120, 0, 45, 300}) lb.SubmitScore("lb_zentrak", s);
    EXPECT_EQ(Scores(lb), (std::vector<int64_t>{300, 120, 45, 0}));
    lb.SubmitScore("lb_zentrak", -1);
    EXPECT_EQ(Scores(lb).size(), 4u) << "negative scores are refused";

    // Fills the whole board with better scores, pushing out the four entries above.
    for (int64_t s = 1000; s < 1000 + static_cast<int64_t>(LeaderboardLocal::kMaxEntries); ++s)
        lb.SubmitScore("lb_zentrak", s);
    const auto top = Scores(lb);
    ASSERT_EQ(top.size(), LeaderboardLocal::kMaxEntries);
    // With scores starting at 1000, a top of 1009 holds only while kMaxEntries is 10, so changing
    // that constant means changing this number.
    EXPECT_EQ(top.front(), 1009);
    EXPECT_EQ(top.back(), 1000);
    lb.SubmitScore("lb_zentrak", 999);  // below the full board
    EXPECT_EQ(Scores(lb).back(), 1000);
    // The submission moment comes from the game's clock.
    EXPECT_EQ(lb.Entries("lb_zentrak").front().when, clock.Now());
}

TEST_F(LeaderboardLocalTest, BoardsSurviveARestartAndDamagedLinesAreSkipped) {
    {
        // Lives in its own block so that the board is gone before the file is edited by hand
        // below.
        LeaderboardLocal lb(path, &clock);
        ConnectNow(lb);
        lb.SubmitScore("lb_zentrak", 77);
        lb.SubmitScore("lb_zentrak", 512);
        lb.SubmitScore("lb_other", 5);
    }
    {
        std::ofstream out(path, std::ios::app);
        // Each line is damaged in a different way: no fields at all, a score that is no number, a
        // board id with characters that are not allowed, and a time that cannot be read.
        out << "garbage line\n"
            << "lb_zentrak\tnot-a-number\t2026-01-15 12:00:00\n"
            << "bad id!\t10\t2026-01-15 12:00:00\n"
            << "lb_zentrak\t33\tyesterday\n";
    }
    const std::string damaged =
        "garbage line\n"
        "lb_zentrak\tnot-a-number\t2026-01-15 12:00:00\n"
        "bad id!\t10\t2026-01-15 12:00:00\n"
        "lb_zentrak\t33\tyesterday\n";
    // The file is read on construction: the scores below are there before any Connect.
    LeaderboardLocal again(path, &clock);
    EXPECT_EQ(Scores(again), (std::vector<int64_t>{512, 77}));
    EXPECT_EQ(again.Entries("lb_other").size(), 1u);
    EXPECT_TRUE(Log::Contains("Leaderboard: skipped 4 damaged lines in " + path + "; they go to " + path +
                              ".damaged when the board is next written"));
    EXPECT_FALSE(fs::exists(path + ".damaged"));  // nothing is lost until the file is rewritten

    // The rewrite keeps the lines it cannot read aside, once; the board file holds the good ones.
    ConnectNow(again);
    again.SubmitScore("lb_zentrak", 600);
    again.SubmitScore("lb_zentrak", 601);
    EXPECT_EQ(ReadAll(path + ".damaged"), damaged);
    EXPECT_EQ(ReadAll(path).find("garbage"), std::string::npos);
    // A leftover .tmp file would mean that a write was not carried through to the end.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    LeaderboardLocal third(path, &clock);
    EXPECT_EQ(Scores(third), (std::vector<int64_t>{601, 600, 512, 77}));
}

// Where the damaged lines cannot be kept (a folder in the way), the board file is not rewritten.
TEST_F(LeaderboardLocalTest, DamagedLinesThatCannotBeKeptAsideKeepTheFileAsItIs) {
    { std::ofstream(path) << "lb_zentrak\t5\t2026-01-15 12:00:00\ngarbage line\n"; }
    // A folder of that name makes opening the file for writing fail whatever the user's rights,
    // which removing write permission would not do for root. The log check below expects the
    // system's own text for that error.
    fs::create_directory(path + ".damaged");
    LeaderboardLocal lb(path, &clock);
    ConnectNow(lb);
    lb.SubmitScore("lb_zentrak", 9);
    // The new score still counts in memory; only the file stays behind.
    EXPECT_EQ(Scores(lb), (std::vector<int64_t>{9, 5}));
    EXPECT_NE(ReadAll(path).find("garbage line"), std::string::npos);
    EXPECT_TRUE(Log::Contains("Leaderboard: cannot keep the damaged lines aside in " + path +
                              ".damaged (Is a directory); " + path + " is left as it is"));
}

TEST_F(LeaderboardLocalTest, RefusesBoardIdsThatCouldBreakTheFile) {
    LeaderboardLocal lb(path, &clock);
    ConnectNow(lb);
    // A tab separates the fields of a line and a line break ends it, so either inside an id would
    // be read back as something else. The empty id and the one with a slash and a space are
    // refused as well.
    for (const char* id : {"", "a\tb", "line\nbreak", "../x y"}) {
        lb.SubmitScore(id, 10);
        EXPECT_TRUE(lb.Entries(id).empty()) << id;
    }
    // Also shows that connecting by itself writes no file.
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(LeaderboardLocalTest, ShowOpensTheScreenOfTheBoard) {
    LeaderboardLocal lb({}, &clock);
    lb.ShowLeaderboard("lb_zentrak");
    EXPECT_FALSE(lb.IsShowing()) << "not while signed out";
    ConnectNow(lb);
    // Compared with "greater than" below, so the revision may rise by more than one for a single
    // change.
    const auto before = lb.Revision();
    lb.ShowLeaderboard("lb_zentrak");
    EXPECT_TRUE(lb.IsShowing());
    EXPECT_EQ(lb.ShownBoard(), "lb_zentrak");
    EXPECT_GT(lb.Revision(), before);
    lb.CloseScreen();
    EXPECT_FALSE(lb.IsShowing());
}

}  // namespace
}  // namespace zentrak
