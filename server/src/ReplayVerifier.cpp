/*
 * Runs the replay program on one replay as a child process and turns how it ended into a
 * VerifyOutcome. Verify writes the replay to a temporary file, forks, limits and starts the child,
 * gathers its output through a pipe, and reaps it before returning. One deadline covers both the
 * reading and the waiting. Interpret then judges the wait status, and trusts the output only after
 * exit code 0. The temporary file outlives the child, because it is removed when Verify returns.
 */
#include "ReplayVerifier.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

namespace zentrak::server {
namespace {

constexpr size_t kMaxOutput = 4096;

// A file that removes itself.
class TempFile {
public:
    // mkstemp fills in the X's within `path_` itself. After any failure `path_` is empty, which is
    // how Verify learns of it.
    TempFile(const std::string& dir, const std::string& bytes) {
        path_ = dir + "/zentrak-run-XXXXXX";
        const int fd = mkstemp(path_.data());
        if (fd < 0) {
            path_.clear();
            return;
        }
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0 && errno != EINTR) break;
            // A write may take just part of the bytes; the loop goes on from where it stopped.
            if (n > 0) done += static_cast<size_t>(n);
        }
        close(fd);
        if (done != bytes.size()) {
            unlink(path_.c_str());
            path_.clear();
        }
    }
    ~TempFile() {
        if (!path_.empty()) unlink(path_.c_str());
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Soft and hard limit are set alike, so an unprivileged program can't raise its own again.
void Limit(int resource, rlim_t value) {
    const rlimit r{value, value};
    setrlimit(resource, &r);
}

VerifyOutcome Refused(VerifyOutcome::Kind kind, std::string reason) {
    VerifyOutcome o;
    o.kind = kind;
    o.reason = std::move(reason);
    return o;
}

}  // namespace

ReplayVerifier::ReplayVerifier(std::string program, VerifyLimits limits, std::string tempDir)
    : program_(std::move(program)), limits_(limits), tempDir_(std::move(tempDir)) {}

VerifyOutcome ReplayVerifier::Interpret(int status, bool timedOut, const std::string& output) {
    using Kind = VerifyOutcome::Kind;
    // Must come before the signal test: Verify ends a late child with SIGKILL, which would
    // otherwise read as too much CPU time.
    if (timedOut) return Refused(Kind::OverLimits, "the run took longer to re-play than a verification may");
    // Past its CPU time the kernel sends SIGXCPU, and SIGKILL at the hard limit.
    if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL))
        return Refused(Kind::OverLimits, "the run used more CPU time than a verification may");
    if (!WIFEXITED(status))
        return Refused(Kind::OverLimits,
                       "the run could not be re-played within the limits (memory, or a crash)");
    const int code = WEXITSTATUS(status);
    if (code == 1) return Refused(Kind::Differs, "the run does not re-play to its stored outcome");
    if (code == 2)
        return Refused(Kind::Unreadable, "the replay cannot be read (damaged, or another version)");
    if (code != 0) return Refused(Kind::Failed, "the replay program failed");
    // With exceptions off, bad JSON gives a discarded value, which fails the is_object test below.
    const auto json = nlohmann::json::parse(output, nullptr, false);
    const auto number = [&](const char* key) -> const nlohmann::json* {
        const auto it = json.find(key);
        // Integers alone pass: a score of 12.5 makes the whole answer unreadable.
        return (it != json.end() && it->is_number_integer()) ? &*it : nullptr;
    };
    if (!json.is_object() || !number("score") || !number("coins") || !number("steps") ||
        !json.contains("hash") || !json["hash"].is_string())
        return Refused(Kind::Failed, "the replay program's answer cannot be read");
    VerifyOutcome o;
    o.kind = Kind::Verified;
    o.score = json["score"].get<int64_t>();
    o.coins = json["coins"].get<int64_t>();
    o.steps = json["steps"].get<int64_t>();
    o.hash = json["hash"].get<std::string>();
    // Also catches numbers from 2^63 to 2^64-1, which the parser keeps as unsigned and which turn
    // negative as int64_t.
    if (o.score < 0 || o.coins < 0 || o.steps < 0)
        return Refused(Kind::Failed, "the replay program's answer is out of range");
    return o;
}

VerifyOutcome ReplayVerifier::Verify(const std::string& replay) const {
    const TempFile file(tempDir_, replay);
    if (file.Path().empty())
        return Refused(VerifyOutcome::Kind::Failed, "the server could not store the run");
    int out[2];
    // Close-on-exec keeps these ends out of programs started by other threads. The copy dup2 makes
    // for the child's stdout doesn't carry the flag, so it survives execv.
    if (pipe2(out, O_CLOEXEC) != 0)
        return Refused(VerifyOutcome::Kind::Failed, "the server is out of resources");

    // Everything the child needs is made before fork: after it, only system calls.
    std::string verifyFlag = "--verify";
    std::string path = file.Path();
    std::string program = program_;
    char* argv[] = {program.data(), path.data(), verifyFlag.data(), nullptr};
    // The kernel counts this limit in whole seconds, so 0.5 becomes 1 rather than 0.
    const rlim_t cpu = static_cast<rlim_t>(std::ceil(limits_.cpuSeconds));
    const rlim_t memory = static_cast<rlim_t>(limits_.memoryBytes);

    const pid_t pid = fork();
    if (pid == 0) {
        // A process group of its own lets the kill at the deadline reach processes the program
        // started as well.
        setpgid(0, 0);
        dup2(out[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDERR_FILENO);
        close_range(3, ~0U, 0);  // the server's sockets and database stay the server's
        Limit(RLIMIT_CPU, cpu);
        Limit(RLIMIT_AS, memory);
        // No regular file may be written; the pipe on stdout isn't subject to this limit.
        Limit(RLIMIT_FSIZE, 0);
        Limit(RLIMIT_CORE, 0);
        execv(argv[0], argv);
        // Reached when execv fails. _exit skips the exit handlers and buffers inherited from the
        // server.
        _exit(127);
    }
    // While the parent held this end open, the read below would never see the end of output.
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        return Refused(VerifyOutcome::Kind::Failed, "the server is out of resources");
    }

    std::string output;
    bool timedOut = false;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<int64_t>(limits_.wallSeconds * 1000));
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        // A poll that ran out of time goes back to the deadline check at the top.
        if (ready <= 0) continue;
        char buffer[1024];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the program closed its output: it is ending
        // Past the cap the output is still read but dropped, so the child doesn't block on a full
        // pipe. The last append may overshoot: 4095 bytes held plus 1024 read makes 5119.
        if (output.size() < kMaxOutput) output.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    // A program that closed its output may still run: it too has until the deadline.
    int status = 0;
    while (!timedOut) {
        // Polled without blocking, since a plain waitpid could outlast the deadline.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) break;
        if (std::chrono::steady_clock::now() >= deadline)
            timedOut = true;
        else
            usleep(2000);
    }
    if (timedOut) {
        // The negative pid addresses the whole group. The waitpid after it reaps the child, so no
        // zombie stays behind.
        kill(-pid, SIGKILL);
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127 && output.empty())
        return Refused(VerifyOutcome::Kind::Failed, "the replay program cannot be started");
    return Interpret(status, timedOut, output);
}

}  // namespace zentrak::server
