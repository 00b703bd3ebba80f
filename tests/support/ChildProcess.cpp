/*
 * Runs a function in a forked copy of the process and brings its text back through a pipe. The
 * child writes the text and exits at once, while the parent reads to the end of the pipe and then
 * collects the exit status. A child that was killed or exited with an error counts as unfinished,
 * whatever it wrote.
 */
#include "support/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

namespace zentrak::test {

uid_t UnprivilegedUid() {
    return ::geteuid() == 0 ? 65534 : ::geteuid();
}

ChildResult RunInChild(const std::function<std::string()>& scenario, bool asUnprivileged) {
    int fds[2];
    if (::pipe(fds) != 0) return {false, "pipe failed"};
    const pid_t pid = ::fork();
    if (pid < 0) return {false, "fork failed"};
    if (pid == 0) {
        ::close(fds[0]);
        std::string failure;
        // The group goes first: once the user id is no longer root, the process may not change its
        // group.
        if (asUnprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            failure = "cannot drop to nobody";
        if (failure.empty()) failure = scenario();
        const char* p = failure.data();
        size_t left = failure.size();
        // write may take only part of the text, so the loop goes on from where it stopped.
        while (left > 0) {
            const ssize_t n = ::write(fds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<size_t>(n);
        }
        ::_exit(0);  // no destructors or test-runner teardown in the copy of the test process
    }
    ::close(fds[1]);
    // The parent's own write end is closed by now; left open, it would keep read from ever
    // reporting the end.
    std::string text;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    // Waiting comes after reading, because a child with more text than the pipe holds would block
    // until someone reads.
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {false, "child ended abnormally"};
    return {true, text};
}

}  // namespace zentrak::test
