/*
 * Checks the replay file format by encoding a small valid replay and decoding it again. The first
 * test compares the result field by field. The others spoil the replay before encoding or the
 * bytes after it, and expect Decode to return nothing and explain why in its error text. They all
 * start from the same sample, so it must stay valid, or the refusals would no longer come from the
 * one thing each case changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "replay/ReplayFile.h"

namespace zentrak {
namespace {

// The parts must agree with each other: the outcome has 130 steps, which gives 130 / 60 = 2
// checkpoints, and no touch or decision lies after step 130.
Replay Small() {
    Replay r;
    r.contentHash = 0xabcdef;
    r.start = {77, 3, 1, 2, 4, 5};
    r.touches = {{1, 0, 0, 1440, 2560}, {2, 0, 1, 1444, 2550}, {3, 0, 1, 1452, 2541}, {9, 0, 2, 1452, 2541}};
    r.decisions = {{0, ReplayDecision::Ready, ReplayDecision::InTweens},
                   {130, ReplayDecision::Result, ReplayDecision::AfterStep}};
    r.outcome = {12, 2, 130, 0x0123456789abcdefull};
    r.checkpoints = {0xdeadbeef, 0x12345678};
    return r;
}

TEST(ReplayFileTest, AReplayComesBackAsItWasWritten) {
    std::string error;
    const auto back = ReplayFile::Decode(ReplayFile::Encode(Small()), error);
    ASSERT_TRUE(back) << error;
    const Replay r = Small();
    EXPECT_EQ(back->contentHash, r.contentHash);
    EXPECT_EQ(back->start.runSeed, 77u);
    EXPECT_EQ(back->start.scoreLevel, 5);
    ASSERT_EQ(back->touches.size(), 4u);
    EXPECT_EQ(back->touches[2].x, 1452);
    EXPECT_EQ(back->touches[3].phase, 2);
    EXPECT_EQ(back->decisions[1].kind, ReplayDecision::Result);
    EXPECT_EQ(back->outcome, r.outcome);
    EXPECT_EQ(back->checkpoints, r.checkpoints);
}

// Hostile files: each refused with its own reason, at once (nothing is allocated or re-played
// for what a count claims before the count is checked).
TEST(ReplayFileTest, HostileFilesAreRefusedWithTheirReason) {
    // The change is made before encoding, so the size and check sum fit the altered content and
    // the refusal comes from the bad value itself.
    const auto with = [](auto change) {
        Replay r = Small();
        change(r);
        return ReplayFile::Encode(r);
    };
    std::string hugeClaim = ReplayFile::Encode(Small());
    // These four bytes hold the claimed inflated size; all ones claim 4294967295 bytes.
    hugeClaim[16] = hugeClaim[17] = hugeClaim[18] = hugeClaim[19] = '\xff';
    std::string badCrc = ReplayFile::Encode(Small());
    // Flipping one bit guarantees a different value, whatever the check sum was.
    badCrc[20] ^= 1;
    std::string trailing = ReplayFile::Encode(Small()) + "more";
    // The reason is a fragment of the message, and it also pins the order of checks. With 0 steps
    // the touches lie past the end and the checkpoints no longer match, yet the finger event count
    // must be reported first.
    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"a billion steps", with([](Replay& r) { r.outcome.steps = 1'000'000'000; }), "too many steps"},
        {"more events than steps allow", with([](Replay& r) { r.outcome.steps = 0; }),
         "too many finger events"},
        {"an event past the end", with([](Replay& r) { r.touches[3].step = 500; }), "outside its steps"},
        {"a place far off", with([](Replay& r) { r.touches[1].x = 1 << 30; }), "place is out of range"},
        {"an unknown phase", with([](Replay& r) { r.touches[0].phase = 7; }), "neither down, move nor up"},
        {"an unknown decision",
         with([](Replay& r) { r.decisions[0].kind = static_cast<ReplayDecision::Kind>(9); }), "unknown kind"},
        {"checkpoints missing", with([](Replay& r) { r.checkpoints.pop_back(); }),
         "checkpoints do not match"},
        {"a negative score", with([](Replay& r) { r.outcome.score = -5; }), "score is out of range"},
        {"a huge inflated size", hugeClaim, "claims more than"},
        {"a wrong check sum", badCrc, "damaged"},
        {"bytes after the stream", trailing, "damaged"},
        {"larger than a replay may be", std::string(ReplayFile::MAX_FILE_BYTES + 1, 'Z'), "larger than"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a reason left by an earlier refusal cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(ReplayFile::Decode(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
    }
}

// Every prefix of a good file is refused (a download cut short), none read past its end.
TEST(ReplayFileTest, EveryTruncationIsRefused) {
    const std::string good = ReplayFile::Encode(Small());
    // Starts at the empty file and stops one byte short of the whole, the only length that would
    // decode.
    for (size_t n = 0; n < good.size(); ++n) {
        std::string error;
        EXPECT_FALSE(ReplayFile::Decode(good.substr(0, n), error)) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
}

}  // namespace
}  // namespace zentrak
