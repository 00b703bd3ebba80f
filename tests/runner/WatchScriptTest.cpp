// The headless runner shows a kept run as the window does: a script taps "watch again" on the
// result card, 4x and the watch bar's back; the trace shows the watching world's home and then the
// game's again, the shelf holds the run once, and the game came back as the same launch.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RunZentrak.h"
#include "support/TempDir.h"

namespace zentrak::test {
namespace {

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(WatchScriptTest, AScriptWatchesTheRunAgainAndComesBackHome) {
    TempDir dir;
    WriteFile(dir.File("run.txt"),
              "frames 90\nball down\nwait 3\nball move 500 0\nwait 1\nball move 500 0\nball up\nwait 3\n"
              "tap ResultPanel/mainPanel/watchAgainButton\nwait 2\ntap WatchPanel/bar/speed4Button\n"
              "wait 1\ntap WatchPanel/bar/backButton\nwait 2\n");
    const RunResult run =
        RunZentrak({"--headless", "--data", dir.File("data"), "--ads", "unavailable", "--script",
                    dir.File("run.txt"), "--frames", "1", "--trace", dir.File("trace.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string trace = ReadFile(dir.File("trace.txt"));
    // The game's home, the watching world's, and the game's again.
    EXPECT_EQ(Count(trace, "\"event\":\"OnGameHome\""), 3u) << trace;
    // Home settled again: the ball made ready, or an offer over home (it fell due while watching).
    const std::string back = trace.substr(trace.rfind("\"event\":\"OnGameHome\""));
    EXPECT_TRUE(Count(back, "\"event\":\"OnGameReady\"") + Count(back, "\"event\":\"OnGameBonus\"") > 0)
        << back;
    // The run shown was not kept again, and the game came back as the same launch.
    size_t kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("data/replays")))
        kept += entry.path().extension() == ".ztr" ? 1 : 0;
    EXPECT_EQ(kept, 2u) << "one recent and one best file";
    EXPECT_EQ(Count(ReadFile(dir.File("data/analytics.jsonl")), "\"gameStart\""), 1u);
}

}  // namespace
}  // namespace zentrak::test
