#pragma once
// Runs a scenario in a forked child, for what a test cannot do in its own process: being killed,
// hitting a file size limit, or running without root's right to ignore file permissions.

#include <sys/types.h>

#include <functional>
#include <string>

namespace zentrak::test {

// What the child returned (empty: it passed) or why it did not finish.
struct ChildResult {
    bool finished = false;
    std::string failure;
};

// Runs scenario in a child process and waits for it. With asUnprivileged and running as root, the
// child first becomes the user "nobody" (uid and gid 65534). The scenario returns a failure text,
// empty when everything held.
ChildResult RunInChild(const std::function<std::string()>& scenario, bool asUnprivileged = false);

// The uid a child run asUnprivileged has (the caller's own when not root).
uid_t UnprivilegedUid();

}  // namespace zentrak::test
