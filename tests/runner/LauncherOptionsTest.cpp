/*
 * Checks how a command line turns into launcher options or into an error message. The helper Parse
 * gives the real parser an argument array like the one main receives; an empty result means the
 * line was refused, and error then holds the reason. The tests cover accepted values and defaults,
 * refused input, and the help text.
 */
#include <gtest/gtest.h>

#include "app/LauncherOptions.h"

namespace zentrak {
namespace {

// The program name goes in front because argv[0] is not an option. The pointers are collected only
// after that insert, which can move the strings, and they are valid only while args lives.
std::optional<LauncherOptions> Parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "zentrak");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return LauncherOptions::Parse(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(LauncherOptionsTest, ReadsEveryOption) {
    std::string error;
    // Here --frames=90 takes its value after an equals sign, while the other options take theirs
    // as the next argument; both forms are accepted.
    const auto o = Parse(
        {"--headless", "--data", "/tmp/d", "--seed", "42", "--now", "2026-12-24 18:30:00", "--frames=90",
         "--script", "s.txt", "--trace", "t.jsonl", "--language", "ChineseSimplified", "--ads", "fail"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->now, DateTime::FromCivil(2026, 12, 24, 18, 30, 0));
    EXPECT_EQ(o->frames, 90);
    EXPECT_EQ(o->scriptPath, "s.txt");
    EXPECT_EQ(o->tracePath, "t.jsonl");
    EXPECT_EQ(o->language, "ChineseSimplified");
    EXPECT_EQ(o->ads, RewardedVideoMode::Fail);

    // An empty command line is valid. The trace path is then a dash, which sends the trace to
    // standard output, and no fixed time is set.
    const auto defaults = Parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->headless);
    EXPECT_EQ(defaults->tracePath, "-");
    EXPECT_EQ(defaults->frames, 600);
    EXPECT_FALSE(defaults->now);
}

TEST(LauncherOptionsTest, BadOptionsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The seed limits are tested from both sides: -1 lies just below 0, and 4294967296 is one
    // above the largest 32-bit value. A number must use up its whole argument, so 12abc is
    // refused.
    const std::vector<Case> cases = {
        {{"--fly"}, "unknown option '--fly' (see --help)"},
        {{"extra"}, "unexpected argument 'extra' (see --help)"},
        {{"--seed"}, "--seed needs a value: --seed N"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not '-1'"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, not '4294967296'"},
        {{"--seed", "12abc"}, "--seed needs a whole number from 0 to 4294967295, not '12abc'"},
        {{"--frames", "ten"}, "--frames needs a whole number from 0 to 100000000, not 'ten'"},
        {{"--now", "2026-01-15"}, "--now needs a time as \"YYYY-MM-DD HH:MM:SS\", not '2026-01-15'"},
        {{"--now", "2026-13-01 00:00:00"}, "--now needs a time"},
        {{"--language", "Klingon"}, "--language: unknown language 'Klingon'; one of "},
        {{"--ads", "maybe"}, "--ads needs ready, unavailable or fail, not 'maybe'"},
        {{"--data", ""}, "--data needs a folder"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--memory", "--data", "/tmp/x"}, "--memory and --data exclude each other"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, error)) << c.args[0];
        // Searching backwards from position 0 can only match at the start, so a case may give just
        // the beginning of its message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(LauncherOptionsTest, HelpNamesEveryOption) {
    const std::string usage = LauncherOptions::Usage();
    // Goes through the parser's own table, so an option added there without a help text fails this
    // test.
    for (const auto& def : LauncherOptions::Definitions())
        EXPECT_NE(usage.find(def.name), std::string::npos) << def.name;
}

}  // namespace
}  // namespace zentrak
