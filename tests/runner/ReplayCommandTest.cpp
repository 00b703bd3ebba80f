// The replay command lines: zentrak-replay (no SDL) and zentrak --replay, on a recorded run, a
// tampered one and files that are no replay at all.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RunZentrak.h"
#include "replay/ReplayFile.h"
#include "support/ReplaySupport.h"
#include "support/TempDir.h"

namespace zentrak::test {
namespace {

std::string OutcomeLine(const ReplayOutcome& o) {
    return "{\"score\":" + std::to_string(o.score) + ",\"coins\":" + std::to_string(o.coins) +
           ",\"steps\":" + std::to_string(o.steps) + ",\"hash\":\"" + HashHex(o.hash) + "\"}\n";
}

class ReplayCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { recorded = new Replay(RecordRuns(Bot::Human, 11, 1).at(0)); }
    static void TearDownTestSuite() { delete recorded; }
    static inline Replay* recorded = nullptr;
    TempDir dir;
};

TEST_F(ReplayCommandTest, BothProgramsPrintTheOutcomeAndVerifyIt) {
    const std::string file = dir.File("run.ztr");
    std::string error;
    ASSERT_TRUE(ReplayFile::Write(file, *recorded, error)) << error;
    for (const auto& run :
         {RunProgram(ZENTRAK_REPLAY_BIN_PATH, {file, "--verify"}), RunZentrak({"--replay", file, "--verify"}),
          RunZentrak({"--headless", "--replay", file}), RunProgram(ZENTRAK_REPLAY_BIN_PATH, {file})}) {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, OutcomeLine(recorded->outcome));
    }
}

// A file whose outcome was changed (and its check sum made to fit) re-plays to the true outcome:
// it differs, and says from what.
TEST_F(ReplayCommandTest, ATamperedOutcomeFailsTheCheck) {
    Replay tampered = *recorded;
    tampered.outcome.score += 100;
    const std::string file = dir.File("tampered.ztr");
    std::string error;
    ASSERT_TRUE(ReplayFile::Write(file, tampered, error)) << error;
    const RunResult run = RunProgram(ZENTRAK_REPLAY_BIN_PATH, {file, "--verify"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, OutcomeLine(recorded->outcome));
    EXPECT_NE(run.err.find("differs from its recording"), std::string::npos) << run.err;
    // Without --verify the true outcome is all it says.
    EXPECT_EQ(RunProgram(ZENTRAK_REPLAY_BIN_PATH, {file}).status, 0);
}

TEST_F(ReplayCommandTest, WhatIsNoReplayIsRefusedWithWhy) {
    const std::string good = ReplayFile::Encode(*recorded);
    std::string otherVersion = good;
    otherVersion[4] = 9;
    std::string otherContent = good;
    otherContent[8] ^= 1;
    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"empty", "", "not a Zentrak replay"},
        {"text", "hello, this is not a replay at all", "not a Zentrak replay"},
        {"truncated", good.substr(0, good.size() - 5), "damaged"},
        {"version", otherVersion, "format version 9"},
        {"content", otherContent, "other game content"},
    };
    for (const auto& c : cases) {
        const std::string file = dir.File(c.name);
        WriteFile(file, c.bytes);
        for (const RunResult& run : {RunProgram(ZENTRAK_REPLAY_BIN_PATH, {file, "--verify"}),
                                     RunZentrak({"--replay", file, "--verify"})}) {
            EXPECT_EQ(run.status, 2) << c.name;
            EXPECT_NE(run.err.find(c.why), std::string::npos) << c.name << ": " << run.err;
            EXPECT_EQ(run.out, "") << c.name;
        }
    }
    const RunResult missing = RunProgram(ZENTRAK_REPLAY_BIN_PATH, {dir.File("none"), "--verify"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("No such file"), std::string::npos) << missing.err;
    EXPECT_EQ(RunProgram(ZENTRAK_REPLAY_BIN_PATH, {dir.Path(), "--verify"}).status, 2);
}

}  // namespace
}  // namespace zentrak::test

namespace zentrak::test {
namespace {

// Watching a replay in the window stores nothing: the data folder is byte for byte as it was.
TEST_F(ReplayCommandTest, WatchingLeavesTheStoreAsItWas) {
    const std::string file = dir.File("run.ztr"), data = dir.File("data");
    std::string error;
    ASSERT_TRUE(ReplayFile::Write(file, *recorded, error)) << error;
    ASSERT_EQ(RunZentrak({"--headless", "--data", data, "--frames", "60", "--trace", "/dev/null"}).status, 0);
    const std::string before = ReadFile(data + "/preferences.db");
    ASSERT_FALSE(before.empty());
    const RunResult run = RunZentrak({"--replay", file, "--data", data, "--seconds", "3"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(data + "/preferences.db"), before);
    EXPECT_FALSE(std::filesystem::exists(data + "/replays"));
}

}  // namespace
}  // namespace zentrak::test
