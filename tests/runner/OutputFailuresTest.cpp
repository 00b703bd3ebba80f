// Every file the program is told to write and cannot: it exits 1 and says which file and why
// (a full disk, a missing folder), never a bare status.

#include <gtest/gtest.h>

#include <filesystem>

#include "runner/RunZentrak.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

namespace zentrak {
namespace {

namespace fs = std::filesystem;

TEST(OutputFailuresTest, AnOutputThatCannotBeWrittenSaysWhy) {
    test::ResetGlobals();
    test::TempDir dir;
    test::WriteFile(dir.File("file"), "");
    const std::string underFile = dir.File("file") + "/icon.png";
    const std::string deep = dir.File("missing") + "/shots";
    const struct {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{"--write-icon", "64", "/dev/full"},
         "zentrak: cannot write icon /dev/full: No space left on device"},
        {{"--write-icon", "64", underFile}, "zentrak: cannot write icon " + underFile + ": Not a directory"},
        {{"--headless", "--memory", "--frames", "30", "--trace", "/dev/full"},
         "zentrak: cannot write trace /dev/full: No space left on device"},
        {{"--demo", "/proc"}, "zentrak: cannot write screenshot /proc/home.png: No such file or directory"},
        // Only the last folder is made: a mistyped path leaves no tree behind.
        {{"--demo", deep}, "zentrak: cannot make " + deep + ": No such file or directory"},
    };
    for (const auto& c : cases) {
        if (c.args.back() == "/dev/full" && !fs::exists("/dev/full")) continue;
        const test::RunResult run = test::RunZentrak(c.args);
        EXPECT_EQ(run.status, 1) << c.said;
        EXPECT_NE(run.err.find(c.said + "\n"), std::string::npos)
            << "expected: " << c.said << "\ngot: " << run.err;
    }
    EXPECT_FALSE(fs::exists(dir.File("missing")));
    test::ResetGlobals();
}

}  // namespace
}  // namespace zentrak
