// The window's trace (--trace-ball) is read live by a driver outside (a test, a browser's
// console): each line must reach a pipe or file when it is written, not when the game ends.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "runner/RunZentrak.h"
#include "support/TempDir.h"

namespace zentrak {
namespace {

TEST(WindowTraceTest, EachLineReachesTheFileWhileTheGameRuns) {
    test::TempDir dir;
    const std::string out = dir.File("out");
    const pid_t pid = test::StartZentrak(
        {"--memory", "--language", "English", "--trace-ball", "--seconds", "120"},
        {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}}, out, dir.File("err"));
    // Home comes within the first frames; a loaded machine gets half a minute.
    const bool seen = test::WaitForText(out, "OnGameHome", 30);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(seen) << "nothing of the running game's trace arrived:\n" << test::ReadFile(dir.File("err"));
}

}  // namespace
}  // namespace zentrak
