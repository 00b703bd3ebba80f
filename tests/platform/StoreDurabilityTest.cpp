// A child process writes to the store and reports every write that returned; it is killed at a
// random moment. Every reported write must be in the file afterwards, and the file must open clean.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>

#include "platform/base/Log.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

namespace zentrak {
namespace {

// Write i alternates between integer and text keys, eight of each, so most writes overwrite.
std::string KeyOf(int round, int i) {
    return "r" + std::to_string(round) + (i % 2 == 0 ? "_int_" : "_text_") + std::to_string(i / 2 % 8);
}
std::string TextOf(int i) {
    return "value " + std::to_string(i);
}

void Write(IPreferenceStore& store, int round, int i) {
    if (i % 2 == 0)
        store.SetInt(KeyOf(round, i), i);
    else
        store.SetString(KeyOf(round, i), TextOf(i));
}

bool Holds(const IPreferenceStore& store, int round, int i) {
    return i % 2 == 0 ? store.GetInt(KeyOf(round, i), -1) == i
                      : store.GetString(KeyOf(round, i)) == TextOf(i);
}

[[noreturn]] void WriteUntilKilled(const std::string& path, int round, int ackFd) {
    SqlitePreferenceStore store(path);
    for (int i = 0;; ++i) {
        Write(store, round, i);
        if (::write(ackFd, &i, sizeof i) != sizeof i) ::_exit(3);
    }
}

class StoreDurabilityTest : public test::GameTest {};

TEST_F(StoreDurabilityTest, AcknowledgedWritesSurviveSigkill) {
    constexpr int kRounds = 40;
    test::TempDir dir;
    const std::string path = dir.File(SqlitePreferenceStore::kFileName);
    std::mt19937 rng(20260115);
    std::uniform_int_distribution<int> killAfterMicros(0, 12000);
    int totalAcked = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            WriteUntilKilled(path, round, fds[1]);
        }
        ::close(fds[1]);
        // The kill comes at a random moment after the first acknowledged write, so that a slow
        // machine (an emulated CPU) still has writes in flight when it comes.
        int firstAck = -1;
        ASSERT_EQ(::read(fds[0], &firstAck, sizeof firstAck), static_cast<ssize_t>(sizeof firstAck));
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own";

        int lastAcked = firstAck;
        int acked;
        while (::read(fds[0], &acked, sizeof acked) == sizeof acked) lastAcked = acked;
        ::close(fds[0]);
        totalAcked += lastAcked + 1;

        Log::Reset();
        Log::SetCapture(true);
        SqlitePreferenceStore store(path);
        ASSERT_TRUE(store.Persistent());
        EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
        // The newest acknowledged write of each key, or the one in flight after it.
        const int inFlight = lastAcked + 1;
        std::map<std::string, int> newest;
        for (int i = 0; i <= lastAcked; ++i) newest[KeyOf(round, i)] = i;
        for (const auto& [key, i] : newest) {
            const bool overwrittenInFlight = KeyOf(round, inFlight) == key && Holds(store, round, inFlight);
            EXPECT_TRUE(Holds(store, round, i) || overwrittenInFlight) << key << " lost write " << i;
        }
    }
    EXPECT_GT(totalAcked, kRounds) << "the writers were killed before they could write";
}

}  // namespace
}  // namespace zentrak
