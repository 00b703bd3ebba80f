// The zentrak executable run headless, as a person or a script would run it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/services/FileNotifications.h"
#include "platform/services/JsonValue.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "runner/RunZentrak.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

namespace zentrak {
namespace {

namespace fs = std::filesystem;

// Reads one JSON value per line. A line that does not parse fails the test but is left out of the
// result, so callers can go on with the rest.
std::vector<JsonValue> ParseTrace(const std::string& text) {
    std::vector<JsonValue> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto v = JsonValue::Parse(line);
        EXPECT_TRUE(v) << "not JSON: " << line;
        if (v) lines.push_back(std::move(*v));
    }
    return lines;
}

class HeadlessRunnerTest : public ::testing::Test {
protected:
    // Reset before and after each test, as some of them also open stores in this process: they
    // neither meet state left by another test nor leave their own.
    HeadlessRunnerTest() { test::ResetGlobals(); }
    ~HeadlessRunnerTest() override { test::ResetGlobals(); }

    // Fixes the clock, the language and a data folder inside the test's own temporary folder. The
    // seed is not fixed here, so a test that compares whole runs has to pass one.
    std::vector<std::string> Args(std::vector<std::string> extra) const {
        std::vector<std::string> args = {"--headless",          "--data",     dir.File("data"), "--now",
                                         "2026-01-15 12:00:00", "--language", "English"};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    test::TempDir dir;
};

TEST_F(HeadlessRunnerTest, SameInputsGiveTheSameTraceByteForByte) {
    // A run: the ball (at the canvas point 360, 800) is held, dragged left and right, let go.
    test::WriteFile(dir.File("play.txt"),
                    "wait 2\n"
                    "touch down 360 800\n"
                    "frames 10\n"
                    "touch move 380 800\n"
                    "wait 3\n"
                    "touch move 300 790\n"
                    "wait 3\n"
                    "touch up 300 790\n"
                    "advance 86400\n"
                    "back\n"
                    "log halfway\n"
                    "wait 2\n");
    std::string traces[2];
    for (std::string& trace : traces) {
        // The first run saves into this folder. Without the removal the second would start from
        // those saved values and its trace could differ for that reason alone.
        fs::remove_all(dir.File("data"));
        const auto run = test::RunZentrak(Args({"--seed", "7", "--frames", "900", "--script",
                                                dir.File("play.txt"), "--trace", dir.File("trace.jsonl")}));
        ASSERT_EQ(run.status, 0) << run.err;
        trace = test::ReadFile(dir.File("trace.jsonl"));
    }
    // Guards the comparison below, because two runs that never got past the home screen could be
    // equal as well.
    EXPECT_NE(traces[0].find("\"event\":\"OnGameStart\""), std::string::npos) << "the script played";
    EXPECT_EQ(traces[0], traces[1]);
}

TEST_F(HeadlessRunnerTest, TraceHoldsEventsAndLogLinesByFrame) {
    // The first log is due at frame 10 and the second at 10 + 5 = 15. The quotes belong to the
    // logged text, so the trace has to escape them for the line to remain valid JSON.
    test::WriteFile(dir.File("s.txt"), "frames 10\nlog \"marker\" line\nframes 5\nlog second\n");
    const auto run = test::RunZentrak(Args({"--frames", "30", "--script", dir.File("s.txt")}));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = ParseTrace(run.out);
    ASSERT_FALSE(lines.empty());
    double lastFrame = 0;
    bool sawHome = false;
    std::vector<std::pair<double, std::string>> logs;
    for (const JsonValue& line : lines) {
        // Find gives a null pointer for a name that is absent, so this stops the test before the
        // value is read.
        ASSERT_TRUE(line.Find("frame") && line.Find("frame")->IsNumber());
        const double frame = line.Find("frame")->Number();
        // Equal frames are allowed, since several events and log lines can fall in one frame.
        EXPECT_GE(frame, lastFrame) << "frames never go back";
        EXPECT_LE(frame, 30);
        lastFrame = frame;
        if (const JsonValue* event = line.Find("event")) {
            ASSERT_TRUE(line.Find("payload"));
            sawHome = sawHome || event->Text() == "OnGameHome";
        } else {
            ASSERT_TRUE(line.Find("log")) << "a line is an event or a log line";
            logs.emplace_back(frame, line.Find("log")->Text());
        }
    }
    EXPECT_TRUE(sawHome);
    EXPECT_NE(std::find(logs.begin(), logs.end(), std::make_pair(10.0, std::string("\"marker\" line"))),
              logs.end());
    EXPECT_NE(std::find(logs.begin(), logs.end(), std::make_pair(15.0, std::string("second"))), logs.end());
}

TEST_F(HeadlessRunnerTest, QuitEndsTheRunEarly) {
    // The back key on the home screen asks to quit; yes quits.
    test::WriteFile(dir.File("quit.txt"), "wait 2\nback\nwait 1\ntap yesButton\nframes 5\n");
    const auto run = test::RunZentrak(Args({"--frames", "900", "--script", dir.File("quit.txt")}));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = ParseTrace(run.out);
    ASSERT_FALSE(lines.empty());
    // The quit record has to be the last line of the trace, and its frame must lie below the 900
    // that were asked for.
    const JsonValue& last = lines.back();
    ASSERT_TRUE(last.Find("quit")) << run.out;
    EXPECT_LT(last.Find("frame")->Number(), 900);
}

TEST_F(HeadlessRunnerTest, BadScriptStopsBeforeTheGameWithLineNumber) {
    struct Case {
        std::string script;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"frames 5\n# fine\nswim 3\n", "s.txt:3: unknown command 'swim'"},
        {"touch down 1 2\ntouch sideways 1 2\n", "s.txt:2: touch: 'sideways' is not down, move or up"},
        {"advance\n", "s.txt:1: advance: needs 1 argument(s)"},
    };
    for (const Case& c : cases) {
        test::WriteFile(dir.File("s.txt"), c.script);
        // Clears what an earlier case may have left, so the check for the trace file below speaks
        // for this case alone.
        fs::remove(dir.File("t.jsonl"));
        const auto run =
            test::RunZentrak(Args({"--script", dir.File("s.txt"), "--trace", dir.File("t.jsonl")}));
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir.File("t.jsonl"))) << "nothing ran";
        EXPECT_FALSE(fs::exists(dir.File("data"))) << "the game did not start";
    }
}

TEST_F(HeadlessRunnerTest, BadCommandLinesExitWithStatusTwo) {
    // Each case pairs a command line with a part of the message expected on standard error. All
    // but the unknown option pass --memory, so they need no data folder.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--headless", "--memory", "--frames", "-3"}, "zentrak: --frames needs a whole number"},
        {{"--headless", "--bogus"}, "zentrak: unknown option '--bogus'"},
        {{"--headless", "--memory", "--script", "/nonexistent/s.txt"},
         "zentrak: cannot read script /nonexistent/s.txt"},
        // Read up to a limit: an endless file must not use up the memory.
        {{"--headless", "--memory", "--script", "/dev/zero"},
         "zentrak: cannot read script /dev/zero: it is larger than 1 MiB"},
        {{"--headless", "--memory", "--script", "/"}, "zentrak: cannot read script /: it is a folder"},
        {{"--headless", "--memory", "--show-notifications"},
         "zentrak: --show-notifications needs a data folder"},
    };
    for (const auto& [args, error] : cases) {
        const auto run = test::RunZentrak(args);
        EXPECT_EQ(run.status, 2) << args[1];
        EXPECT_NE(run.err.find(error), std::string::npos) << run.err;
    }
    // Status 1 and not 2: the command line itself is valid, but a file it names cannot be written.
    const auto unwritable = test::RunZentrak({"--headless", "--memory", "--trace", "/nonexistent/t.jsonl"});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("cannot write trace"), std::string::npos);

    // Help is a normal result, so it goes to standard output with status 0. The words checked are
    // a sample of the options plus one script command.
    const auto help = test::RunZentrak({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* word :
         {"--data", "--seed", "--now", "--frames", "--script", "--trace", "--language", "touch down"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

// A screenshot that cannot be written stops the script with its line and why, and exit status 1
// (a file could not be written), as --help says.
TEST_F(HeadlessRunnerTest, UnwritableScreenshotExitsOne) {
    // The two paths fail at different moments: /dev/full can be opened but refuses the data, while
    // the second path cannot be opened at all because its folder does not exist.
    const std::pair<const char*, const char*> cases[] = {
        {"/dev/full", "No space left on device"},  // a full disk
        {"/nonexistent/shot.png", "No such file or directory"},
    };
    for (const auto& [path, why] : cases) {
        // The screenshot stands on the second line of the script, hence shot.txt:2 in the expected
        // message.
        test::WriteFile(dir.File("shot.txt"), std::string("frames 2\nscreenshot ") + path + "\nframes 2\n");
        const auto run = test::RunZentrak(Args({"--frames", "4", "--script", dir.File("shot.txt")}));
        EXPECT_EQ(run.status, 1) << path;
        EXPECT_NE(
            run.err.find("shot.txt:2: screenshot: cannot write screenshot " + std::string(path) + ": " + why),
            std::string::npos)
            << run.err;
    }
    // The same kind of script with a writable path has to succeed, which shows that the failures
    // above came from the paths.
    test::WriteFile(dir.File("shot.txt"), "frames 2\nscreenshot " + dir.File("home.png") + "\n");
    const auto run = test::RunZentrak(Args({"--frames", "2", "--script", dir.File("shot.txt")}));
    EXPECT_EQ(run.status, 0) << run.err;
    // A PNG file starts with one byte that is not text, followed by the letters PNG, so the
    // comparison skips index 0.
    EXPECT_EQ(test::ReadFile(dir.File("home.png")).substr(1, 3), "PNG");
}

// The trace is written line by line: a run killed midway has traced everything up to the kill.
TEST_F(HeadlessRunnerTest, TraceSurvivesAKill) {
    test::WriteFile(dir.File("long.txt"), "frames 5\nlog before the kill\nframes 100000000\n");
    const std::string trace = dir.File("t.jsonl");
    // 100000000 is the largest frame count the option accepts. It keeps the run going far longer
    // than the test waits, so the kill comes before its end.
    const pid_t pid = test::StartZentrak(
        Args({"--frames", "100000000", "--script", dir.File("long.txt"), "--trace", trace}), {},
        dir.File("out"), dir.File("err"));
    // The log line is raised before the endless frames: wait for it to reach the file (a minute at
    // most, for a loaded machine), then kill.
    const bool seen = test::WaitForText(trace, "before the kill", 60);
    ::kill(pid, SIGKILL);
    // Waiting for the child clears its process entry and makes sure that nothing more is written
    // to the trace before it is read.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Checked only now, after the kill, because a failed assertion leaves the test at once and
    // would otherwise leave the endless run behind.
    ASSERT_TRUE(seen) << "the trace held nothing of the run before the kill";
    const auto lines = ParseTrace(test::ReadFile(trace));  // whole lines only
    // The home event comes before the script's log line, so finding it shows that the earlier
    // lines reached the file too.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const JsonValue& line) {
        const JsonValue* event = line.Find("event");
        return event && event->Text() == "OnGameHome";
    }));
}

TEST_F(HeadlessRunnerTest, DataFolderComesFromTheEnvironmentWithoutData) {
    // Args is not used here, since it passes --data and the variable would then not be what names
    // the folder.
    const auto run =
        test::RunZentrak({"--headless", "--frames", "5"}, {{"ZENTRAK_DATA_DIR", dir.File("env")}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(dir.File("env/") + SqlitePreferenceStore::kFileName));
}

TEST_F(HeadlessRunnerTest, DamagedStoreIsReportedInTheTraceAndTheGameRuns) {
    fs::create_directories(dir.File("data"));
    // An SQLite database begins with a fixed header text, so 3000 letters x cannot be opened as
    // one.
    test::WriteFile(dir.File("data/") + SqlitePreferenceStore::kFileName, std::string(3000, 'x'));
    const auto run = test::RunZentrak(Args({"--frames", "10"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = ParseTrace(run.out);
    ASSERT_FALSE(lines.empty());
    // The report has to be the very first line, at frame 0, ahead of anything the game itself
    // raises.
    ASSERT_TRUE(lines[0].Find("log")) << run.out;
    EXPECT_EQ(lines[0].Find("frame")->Number(), 0);
    EXPECT_NE(lines[0].Find("log")->Text().find("was damaged"), std::string::npos);
    // The damaged file is kept under a second name rather than deleted.
    EXPECT_TRUE(fs::exists(dir.File("data/") + SqlitePreferenceStore::kFileName + ".damaged"));
}

// A second run on a folder the game is already running on: it plays on the saved data, says so
// once, and writes none of its own changes over the first run's.
TEST_F(HeadlessRunnerTest, SecondRunOnOneFolderLeavesTheFirstRunsData) {
    fs::create_directories(dir.File("data"));
    // Stays open until the test ends and so plays the part of the first run. Closing it earlier
    // would leave the folder free, and the child would have no reason to report it as in use.
    SqlitePreferenceStore first(dir.File("data/") + SqlitePreferenceStore::kFileName);
    first.SetInt("coin", 120);
    first.SetInt("play_time", 4);
    const auto run = test::RunZentrak(Args({"--frames", "10"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("in use by another run of the game"), std::string::npos) << run.out;
    // What the file holds, read as the second run read it.
    const SqlitePreferenceStore file(dir.File("data/") + SqlitePreferenceStore::kFileName);
    // A launch that was counted into this file would have turned the 4 into 5.
    EXPECT_EQ(file.GetInt("play_time"), 4) << "the second run counted its launch into the first run's file";
    EXPECT_EQ(file.GetInt("coin"), 120);
}

// Two launches an hour apart, through the files of the data folder.
TEST_F(HeadlessRunnerTest, LaunchesKeepTheirDataReminderAndAnalytics) {
    for (const char* now : {"2026-01-15 12:00:00", "2026-01-15 13:00:00"}) {
        // The arguments are spelled out because Args fixes the clock, and here the two launches
        // must differ in --now while sharing one data folder.
        const auto run = test::RunZentrak({"--headless", "--data", dir.File("data"), "--now", now, "--frames",
                                           "120", "--language", "English", "--trace", dir.File("t.jsonl")});
        ASSERT_EQ(run.status, 0) << run.err;
    }
    {
        // The enclosing block closes the store again before the next run opens the same folder.
        SqlitePreferenceStore store(dir.File("data/") + SqlitePreferenceStore::kFileName);
        // Each launch adds one to the count, so the second must have read what the first one
        // saved.
        EXPECT_EQ(store.GetInt("play_time"), 2);
    }
    const auto shown = test::RunZentrak({"--show-notifications", "--data", dir.File("data")});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const auto pending = ParseTrace(shown.out);
    // Both launches schedule a reminder, yet one is pending: the later launch replaces the earlier
    // one's.
    ASSERT_EQ(pending.size(), 1u) << shown.out;
    EXPECT_EQ(pending[0].Find("title")->Text(), "Zentrak");
    // Three days after the second launch: 15 January 13:00 plus 72 hours. The first launch's
    // reminder would have read 12:00.
    EXPECT_EQ(pending[0].Find("fireAt")->Text(), "2026-01-18 13:00:00");

    // Collected in file order. Finding 1 and then 2 shows that the second launch added to the
    // analytics file instead of starting it anew.
    std::vector<double> playTimes;
    for (const JsonValue& event : ParseTrace(test::ReadFile(dir.File("data/analytics.jsonl")))) {
        if (event.Find("event")->Text() == "gameStart")
            playTimes.push_back(event.Find("params")->Find("playTime")->Number());
    }
    EXPECT_EQ(playTimes, (std::vector<double>{1, 2}));
}

TEST_F(HeadlessRunnerTest, ShowNotificationsPrintsThePendingList) {
    fs::create_directories(dir.File("data"));
    const std::string path = dir.File("data/") + FileNotifications::kFileName;
    // Written with the game's own serializer, so no game run is needed to get a pending entry. The
    // quotes in the message have to survive both the file and the printed JSON.
    test::WriteFile(path, FileNotifications::Serialize({{"Zentrak", "Daily \"Bonus\": ???",
                                                         DateTime::FromCivil(2026, 1, 18, 12, 0, 0)}}));
    const auto run = test::RunZentrak({"--show-notifications", "--data", dir.File("data")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = ParseTrace(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    EXPECT_EQ(lines[0].Find("title")->Text(), "Zentrak");
    EXPECT_EQ(lines[0].Find("message")->Text(), "Daily \"Bonus\": ???");
    EXPECT_EQ(lines[0].Find("fireAt")->Text(), "2026-01-18 12:00:00");
}

}  // namespace
}  // namespace zentrak
