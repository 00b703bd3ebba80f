// Without a display the game runs headless once the world the window began building has gone:
// its trace is that of a run asked to be headless, and the saved data is its own to write (the
// window's world held the store's lock while it lived).

#include <gtest/gtest.h>

#include <string>

#include "runner/RunZentrak.h"
#include "support/TempDir.h"

namespace zentrak {
namespace {

TEST(NoDisplayTest, TheGameRunsHeadlessAsIfAskedTo) {
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved data" : "in memory");
        test::TempDir dir;
        const auto run = [&](const std::string& name, const test::EnvList& env, bool headless) {
            std::vector<std::string> args = {"--frames", "120", "--language", "English"};
            if (headless) args.push_back("--headless");
            if (saved)
                args.insert(args.end(), {"--data", dir.File(name)});
            else
                args.push_back("--memory");
            return test::RunZentrak(args, env);
        };
        const test::RunResult fallback = run("fallback", {{"SDL_VIDEODRIVER", "nowhere"}}, false);
        const test::RunResult asked = run("asked", {{"SDL_VIDEODRIVER", "dummy"}}, true);
        ASSERT_EQ(fallback.status, 0) << fallback.err;
        EXPECT_NE(fallback.err.find("no display; running headless"), std::string::npos) << fallback.err;
        EXPECT_NE(asked.out.find("OnGameHome"), std::string::npos) << asked.out;
        EXPECT_EQ(fallback.out, asked.out);
    }
}

}  // namespace
}  // namespace zentrak
