// The server's parts that need no process: names, the replay program's answers, rate limits,
// which web paths are served, and how statements are numbered for PostgreSQL.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "PlayerName.h"
#include "PostgresConnection.h"
#include "RateLimiter.h"
#include "ReplayVerifier.h"
#include "Secrets.h"
#include "StaticFiles.h"

namespace zentrak::server {
namespace {

// Runs CheckName over a table in which an empty code marks a name that must pass. Length counts
// characters, not bytes: twenty two-byte letters pass at 40 bytes, while 21 ASCII digits are too
// long.
TEST(PlayerNameTest, AcceptsLettersOfEveryScriptAndRefusesWhatCannotBeShownPlainly) {
    struct Case {
        std::string name;
        std::string code;  // the rule it breaks; empty: none
    };
    // A tab inside a name breaks the rule on characters, not the one on spaces. The name with a
    // zero byte needs its explicit length of 4, since a string built from the bare literal would
    // end at that byte and test just "A".
    const Case cases[] = {
        {"Ada", ""},
        {"Player 1234", ""},
        {"Zoë", ""},
        {"東京の星", ""},
        {"ผู้เล่น", ""},
        {"12345678901234567890", ""},
        {"123456789012345678901", "too_long"},  // 21 characters
        {"ëëëëëëëëëëëëëëëëëëëë", ""},           // 20 characters, 40 bytes
        {"", "empty"},
        {" Ada", "spaces"},
        {"Ada ", "spaces"},
        {"A  da", "spaces"},
        {"A\tda", "characters"},
        {std::string("A\0da", 4), "characters"},
        {"Ada\u202e", "characters"},         // right-to-left override
        {"A\u200bda", "characters"},         // zero-width space
        {"\xc3", "characters"},              // cut short
        {"\xc0\xaf", "characters"},          // overlong '/'
        {"\xed\xa0\x80", "characters"},      // a surrogate
        {"\xf4\x90\x80\x80", "characters"},  // past U+10FFFF
    };
    for (const Case& c : cases) {
        const NameProblem problem = CheckName(c.name);
        EXPECT_EQ(problem.code, c.code) << c.name;
        // A message must come with a code and be missing without one, so a caller may test either.
        EXPECT_EQ(problem.message.empty(), c.code.empty()) << c.name;
    }
}

TEST(ReplayVerifierTest, ReadsEachWayTheReplayProgramEnds) {
    using Kind = VerifyOutcome::Kind;
    // Builds a wait status as Linux lays it out, with the exit code in the second byte: exited(2)
    // is 512. A bare signal number, such as SIGKILL in the table, is the status of a process ended
    // by that signal.
    const auto exited = [](int code) { return code << 8; };
    const std::string good = R"({"score":12,"coins":3,"steps":600,"hash":"ab"})";
    struct Case {
        int status;
        bool timedOut;
        std::string output;
        Kind kind;
    };
    // The output counts only after exit 0 within the deadline: a good answer with exit 1 still
    // means Differs, and one followed by SIGSEGV means OverLimits. After exit 0, a score given as
    // text, a missing hash, a negative score or an array in place of the object all turn the
    // outcome into Failed.
    const Case cases[] = {
        {exited(0), false, good, Kind::Verified},
        {exited(0), true, good, Kind::OverLimits},  // its deadline passed: what it said does not count
        {exited(1), false, good, Kind::Differs},
        {exited(2), false, "", Kind::Unreadable},
        {exited(3), false, good, Kind::Failed},
        {SIGXCPU, false, "", Kind::OverLimits},
        {SIGKILL, false, "", Kind::OverLimits},
        {SIGSEGV, false, good, Kind::OverLimits},
        {exited(0), false, "", Kind::Failed},
        {exited(0), false, R"({"score":"12","coins":3,"steps":600,"hash":"ab"})", Kind::Failed},
        {exited(0), false, R"({"score":12,"coins":3,"steps":600})", Kind::Failed},
        {exited(0), false, R"({"score":-5,"coins":3,"steps":600,"hash":"ab"})", Kind::Failed},
        {exited(0), false, R"([12,3,600])", Kind::Failed},
    };
    for (const Case& c : cases) {
        const VerifyOutcome o = ReplayVerifier::Interpret(c.status, c.timedOut, c.output);
        EXPECT_EQ(o.kind, c.kind) << c.status << " " << c.output;
        EXPECT_EQ(o.reason.empty(), c.kind == Kind::Verified);
    }
    const VerifyOutcome o = ReplayVerifier::Interpret(exited(0), false, good);
    EXPECT_EQ(o.score, 12);
    EXPECT_EQ(o.coins, 3);
    EXPECT_EQ(o.steps, 600);
    EXPECT_EQ(o.hash, "ab");
}

// The script closes its output and then sleeps for 30 s, so the verifier meets the end of the
// output long before the end of the program. The deadline has to cover the wait for the exit too.
TEST(ReplayVerifierTest, AProgramThatClosesItsOutputAndRunsOnIsStoppedAtItsDeadline) {
    const std::string script = std::filesystem::temp_directory_path() / ("zentrak-verifier-" + RandomHex(4));
    {
        // The inner scope closes the file before it is run: Linux refuses to execute a file that
        // is still open for writing.
        std::ofstream s(script);
        s << "#!/bin/sh\nexec >&-\nsleep 30\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const ReplayVerifier v(script, VerifyLimits{5, 0.5, 256u << 20}, "/tmp");
    // Waited for to its end, it would read as a program that answered nothing.
    const VerifyOutcome o = v.Verify("x");
    EXPECT_EQ(o.kind, VerifyOutcome::Kind::OverLimits);
    EXPECT_NE(o.reason.find("took longer"), std::string::npos) << o.reason;
    std::filesystem::remove(script);
    // A program that cannot be started is Failed, which keeps it apart from a run that broke its
    // limits.
    const ReplayVerifier missing("/nonexistent/zentrak-replay", VerifyLimits{}, "/tmp");
    EXPECT_EQ(missing.Verify("x").kind, VerifyOutcome::Kind::Failed);
}

TEST(RateLimiterTest, BurstThenTheRateWithAWaitToldInWholeSeconds) {
    using namespace std::chrono_literals;
    // Take answers 0 when the call may go ahead, else the seconds to wait. The burst of 2 is spent
    // at t0, and at 0.5 per second the next one is 2 s away. After 1 s half of it is saved and 1 s
    // remains; after 2 s it is there. The refused calls in between must cost nothing, or the one
    // at 2 s would fail.
    RateLimiter limit(0.5, 2);  // one every 2 s, two at once
    // Time is passed in, so the test steps through 100 s without sleeping.
    const auto t0 = RateLimiter::Clock::time_point{} + 1h;
    EXPECT_EQ(limit.Take("a", t0), 0);
    EXPECT_EQ(limit.Take("a", t0), 0);
    EXPECT_EQ(limit.Take("a", t0), 2);
    EXPECT_EQ(limit.Take("b", t0), 0);  // each key its own
    EXPECT_EQ(limit.Take("a", t0 + 1s), 1);
    EXPECT_EQ(limit.Take("a", t0 + 2s), 0);
    EXPECT_EQ(limit.Take("a", t0 + 100s), 0);  // never more than the burst saved up
    EXPECT_EQ(limit.Take("a", t0 + 100s), 0);
    EXPECT_GT(limit.Take("a", t0 + 100s), 0);
    // A rate and burst of zero mean no limit: a hundred calls at the same instant all pass.
    RateLimiter none(0, 0);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(none.Take("a", t0), 0);
}

TEST(StaticFilesTest, ServesOnlyPlainPathsInsideItsFolder) {
    struct Case {
        std::string path;
        bool safe;
    };
    // A path must start with one slash, and neither a part that starts with a dot nor a backslash
    // gets through. These cases are judged on the text alone; the files made below test what Find
    // does on disk.
    const Case cases[] = {
        {"/", true},
        {"/index.html", true},
        {"/fonts/a.ttf", true},
        {"/..", false},
        {"/../etc/passwd", false},
        {"/fonts/../../x", false},
        {"/.git/config", false},
        {"//etc/passwd", false},
        {"/a\\..\\b", false},
        {"relative", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(StaticFiles::IsSafePath(c.path), c.safe) << c.path;

    const auto root = std::filesystem::temp_directory_path() / ("zentrak-web-" + RandomHex(4));
    std::filesystem::create_directories(root / "site");
    std::ofstream(root / "site" / "index.html") << std::string(2000, 'a');
    std::ofstream(root / "site" / "game.wasm") << std::string(2000, 'w');
    std::ofstream(root / "outside.txt") << "secret";
    // The path /link.txt looks as plain as /index.html, so its refusal has to come from where the
    // link leads.
    std::filesystem::create_symlink(root / "outside.txt", root / "site" / "link.txt");
    StaticFiles files((root / "site").string());
    const auto plain = files.Find("/", false);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->bytes, std::string(2000, 'a'));
    EXPECT_EQ(plain->contentType, "text/html; charset=utf-8");
    // 2000 equal bytes shrink to a small fraction, so a size below 100 shows that the bytes
    // themselves are packed and not just flagged so.
    const auto packed = files.Find("/game.wasm", true);
    ASSERT_TRUE(packed);
    EXPECT_TRUE(packed->gzipped);
    EXPECT_LT(packed->bytes.size(), 100u);
    EXPECT_FALSE(files.Find("/index.html", true)->gzipped);  // the HTTP library compresses pages
    EXPECT_FALSE(files.Find("/link.txt", false));            // points out of the folder
    EXPECT_FALSE(files.Find("/missing.js", false));
    std::filesystem::remove_all(root);
}

TEST(PostgresConnectionTest, PlaceholdersAreNumberedInOrder) {
    // Each question mark becomes $1, $2 and so on from left to right, and a statement without any
    // stays as it is.
    EXPECT_EQ(PostgresConnection::Numbered("SELECT a FROM t WHERE b = ? AND c > ? LIMIT ?"),
              "SELECT a FROM t WHERE b = $1 AND c > $2 LIMIT $3");
    EXPECT_EQ(PostgresConnection::Numbered("SELECT 1"), "SELECT 1");
}

TEST(SecretsTest, HashIsSha256AndRandomHexIsFresh) {
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The argument counts random bytes, and each is written as two hex digits.
    EXPECT_EQ(RandomHex(8).size(), 16u);
    EXPECT_NE(RandomHex(16), RandomHex(16));
}

}  // namespace
}  // namespace zentrak::server
