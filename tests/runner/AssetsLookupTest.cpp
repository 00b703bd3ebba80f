// Where the zentrak executable takes its level pieces and string tables from, and how it stops
// when it finds none.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runner/RunZentrak.h"
#include "support/TempDir.h"

namespace zentrak {
namespace {

namespace fs = std::filesystem;

// Runs the real program on a script that prints one label of the home screen. The words in front
// of the score then tell which folder's string table was read.
class AssetsLookupTest : public ::testing::Test {
protected:
    AssetsLookupTest() {
        // A copy of the assets whose English best-score text differs, to tell which folder was read.
        fs::copy(ZENTRAK_ASSETS_DIR, custom, fs::copy_options::recursive);
        const std::string strings = custom + "/languages/en/strings.xml";
        std::string text = test::ReadFile(strings);
        const std::string from = ">Best Score<";
        // The text has to be present: otherwise find gives npos, replace throws std::out_of_range
        // and the fixture is not built. The angle brackets tie the match to the whole text of an
        // element.
        text.replace(text.find(from), from.size(), ">Top Mark<");
        test::WriteFile(strings, text);
        test::WriteFile(script, "wait 1\nprint-label HomePanel/bestscoreText\n");
    }

    std::vector<std::string> Args(std::vector<std::string> extra) const {
        std::vector<std::string> args = {"--headless", "--memory", "--language", "English",
                                         "--frames",   "90",       "--script",   script};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    // Must stay the first member, since the three paths below are built from it in order of
    // declaration. Nothing creates the folder that missing names.
    test::TempDir dir;
    const std::string custom = dir.File("custom");
    const std::string script = dir.File("home.txt");
    const std::string missing = dir.File("missing");
};

TEST_F(AssetsLookupTest, TheOptionThenTheVariableNameTheFolder) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string env;  // $ZENTRAK_ASSETS_DIR; empty: unset
        std::string label;
    };
    const Case cases[] = {
        {"beside the program in the build", {}, "", "Best Score: 0"},
        {"the variable", {}, custom, "Top Mark: 0"},
        {"the option", {"--assets", custom}, "", "Top Mark: 0"},
        {"the option over the variable", {"--assets", custom}, missing, "Top Mark: 0"},
    };
    for (const Case& c : cases) {
        // An empty env removes the variable from the child, so a value set in the shell that runs
        // the tests cannot change the first and third cases. In the fourth, the variable names a
        // missing folder that would stop the run if it were used.
        const auto run = test::RunZentrak(Args(c.args), {{"ZENTRAK_ASSETS_DIR", c.env}});
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
        EXPECT_NE(run.out.find("label HomePanel/bestscoreText: " + c.label), std::string::npos)
            << c.what << ": " << run.out;
    }
}

TEST_F(AssetsLookupTest, WithoutAssetsEveryModeStopsAndNamesWhereItLooked) {
    // The program alone in a folder: nothing beside it, nothing named.
    const std::string lone = dir.File("lone/bin/zentrak");
    // copy_file does not create folders, so bin has to exist first.
    fs::create_directories(fs::path(lone).parent_path());
    fs::copy_file(ZENTRAK_BIN_PATH, lone);
    struct Case {
        const char* what;
        std::string bin;
        std::vector<std::string> args;
        std::string env;
        std::vector<std::string> named;
    };
    // Both places are worked out from the program's own folder, lone/bin: assets inside it, and
    // share/zentrak next to it.
    const std::vector<std::string> beside = {dir.File("lone/bin/assets"), dir.File("lone/share/zentrak")};
    // An empty bin keeps the usual program, which does find assets beside it. Its two cases
    // therefore show that a named folder which is missing ends the run instead of falling back to
    // those.
    const Case cases[] = {
        {"a missing --assets", "", Args({"--assets", missing}), "", {missing}},
        {"a missing variable", "", Args({}), missing, {missing}},
        {"nothing beside the program", lone, Args({}), "", beside},
        {"the demo", lone, {"--demo", dir.File("shots")}, "", beside},
        {"the window", lone, {"--seconds", "1"}, "", beside},
        {"the piece checker", lone, {"--check-pieces"}, "", beside},
    };
    for (const Case& c : cases) {
        // Set in the test's own process, because StartZentrak picks the program there before it
        // forks. It is removed after the run so that the next case does not inherit it.
        if (!c.bin.empty()) ::setenv("ZENTRAK_BIN", c.bin.c_str(), 1);
        const auto run = test::RunZentrak(c.args, {{"ZENTRAK_ASSETS_DIR", c.env}});
        ::unsetenv("ZENTRAK_BIN");
        EXPECT_EQ(run.status, 2) << c.what;
        EXPECT_EQ(run.out, "") << c.what << ": no game ran";
        // The two spaces and the line end make the match cover a whole line, so a longer path that
        // merely starts with this place does not count.
        for (const std::string& place : c.named)
            EXPECT_NE(run.err.find("  " + place + "\n"), std::string::npos) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find("--assets DIR"), std::string::npos) << c.what << ": " << run.err;
    }
    EXPECT_FALSE(fs::exists(dir.File("shots"))) << "the demo stopped before writing anything";
}

}  // namespace
}  // namespace zentrak
