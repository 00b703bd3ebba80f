/*
 * Feeds command lines to the launcher's two parsers and checks the options that come out or the
 * error text left behind. Parse and ParseCheck turn a list of strings into the argc and argv a
 * main would get, the first for the game's options, the second for the piece checker's. Refused
 * command lines stand in tables, each with the start of the message it must give.
 */
#include <gtest/gtest.h>

#include "app/frontend/LauncherOptions.h"

namespace zentrak {
namespace {

// The program name goes in first, as argv[0]. args is taken by value because argv needs writable
// characters; the pointers are gathered only after the insert, which may move the strings, and
// they die with the call. No null pointer closes the array: argc alone marks its end.
std::optional<LauncherOptions> Parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "zentrak");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return LauncherOptions::Parse(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(LauncherOptionsTest, ReadsEveryOption) {
    std::string error;
    // --frames=90 is given in one piece and the others as two arguments, so both spellings are
    // read here.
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

    // An empty list still passes the program name, so argc is 1 and every option keeps its
    // default.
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
    // The seed's limits are tried from just outside: -1 and 4294967296, which is 2^32 and one more
    // than 32 bits hold. 2026-13-01 has the right form but no such month. Each row needs at least
    // one argument, since args[0] labels a failure.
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
        // rfind from position 0 can match only at the start, so the expected text is a prefix:
        // rows may stop before the part that lists languages or repeats the value.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

// As Parse, with --check-pieces as argv[1], so the arguments of a test begin at argv[2].
std::optional<LauncherOptions::CheckPieces> ParseCheck(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), {"zentrak", "--check-pieces"});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return LauncherOptions::ParseCheckPieces(static_cast<int>(argv.size()), argv.data(), error);
}

// The piece checker's options: the folder, the tries, and the human-like player's limits, with a
// newcomer's limits when none are given; a bad value is named with its range.
TEST(LauncherOptionsTest, CheckPiecesReadsTheHumanLimits) {
    std::string error;
    const auto given = ParseCheck(
        {"levels", "--tries", "30", "--reaction-ms", "450", "--finger-speed", "6.5", "--aim-error", "0.2"},
        error);
    ASSERT_TRUE(given) << error;
    EXPECT_EQ(given->dir, "levels");
    // One --tries value sets the tries of both players.
    EXPECT_EQ(given->options.humanTries, 30);
    EXPECT_EQ(given->options.autopilotTries, 30);
    // The option counts milliseconds and the field seconds: 450 becomes 0.45.
    EXPECT_FLOAT_EQ(given->options.human.reaction, 0.45f);
    EXPECT_FLOAT_EQ(given->options.human.fingerSpeed, 6.5f);
    EXPECT_FLOAT_EQ(given->options.human.aimError, 0.2f);

    const auto defaults = ParseCheck({}, error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_FALSE(defaults->dir);
    EXPECT_FLOAT_EQ(defaults->options.human.reaction, 0.3f);
    EXPECT_FLOAT_EQ(defaults->options.human.fingerSpeed, 8.0f);
    EXPECT_FLOAT_EQ(defaults->options.human.aimError, 0.15f);

    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // 0.3, a reaction written in seconds, is refused because the option takes whole milliseconds,
    // and 2001 is one past the top. nan compares false with both ends of a range, so it gets a row
    // of its own. A second folder and an unknown option give the same message.
    const std::vector<Case> cases = {
        {{"--tries", "0"}, "--tries needs a whole number from 1 to 10000"},
        {{"--reaction-ms"}, "--reaction-ms needs a whole number of milliseconds from 0 to 2000"},
        {{"--reaction-ms", "0.3"}, "--reaction-ms needs a whole number"},
        {{"--reaction-ms", "2001"}, "--reaction-ms needs a whole number"},
        {{"--finger-speed", "0"}, "--finger-speed needs world units per second from 0.5 to 100"},
        {{"--finger-speed", "nan"}, "--finger-speed needs"},
        {{"--aim-error", "-0.1"}, "--aim-error needs world units from 0 to 2"},
        {{"a", "b"}, "--check-pieces takes a folder"},
        {{"--fast"}, "--check-pieces takes a folder"},
    };
    for (const Case& c : cases) {
        // error is shared by all the rows and the calls above, so a parser that appended to it
        // instead of replacing it would fail the prefix check.
        EXPECT_FALSE(ParseCheck(c.args, error)) << c.args[0];
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(LauncherOptionsTest, HelpNamesEveryOption) {
    const std::string usage = LauncherOptions::Usage();
    // Walking the definitions themselves brings a newly added option under this check with no
    // change here.
    for (const auto& def : LauncherOptions::Definitions())
        EXPECT_NE(usage.find(def.name), std::string::npos) << def.name;
}

}  // namespace
}  // namespace zentrak
