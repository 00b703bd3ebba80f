#pragma once
// ReplayVerifier: re-plays one replay in a separate process, the replay program (`zentrak-replay
// FILE --verify`), under CPU-time, memory and file-size limits and a wall-clock deadline, so a
// hostile replay can neither crash nor stall the server. The program prints one JSON line,
// {"score":N,"coins":N,"steps":N,"hash":"HEX"}, and exits 0 when the replay re-plays to the outcome
// it stores, 1 when it differs, 2 when it cannot be read.

#include <cstdint>
#include <string>

namespace zentrak::server {

struct VerifyLimits {
    double cpuSeconds = 10;
    double wallSeconds = 20;
    uint64_t memoryBytes = 512ull << 20;
};

struct VerifyOutcome {
    enum class Kind { Verified, Differs, Unreadable, OverLimits, Failed };
    Kind kind = Kind::Failed;
    int64_t score = 0;
    int64_t coins = 0;
    int64_t steps = 0;
    std::string hash;
    std::string reason;  // for the player, when not verified
};

class ReplayVerifier {
public:
    ReplayVerifier(std::string program, VerifyLimits limits, std::string tempDir);

    // Blocking: writes the replay to a file of its own, runs the program, removes the file.
    VerifyOutcome Verify(const std::string& replay) const;

    // Reads the program's exit and output (the part a test can reach without a process).
    static VerifyOutcome Interpret(int waitStatus, bool timedOut, const std::string& output);

    const std::string& Program() const { return program_; }

private:
    std::string program_;
    VerifyLimits limits_;
    std::string tempDir_;
};

}  // namespace zentrak::server
