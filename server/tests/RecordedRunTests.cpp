// End to end with the game's own replay program: a run the headless game plays and loses is kept
// on its shelf, sent when the leaderboard opens, re-played by zentrak-replay on the server and
// listed on the board; a recorded run with one byte changed is refused.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Secrets.h"
#include "support/ServerTest.h"

namespace zentrak::server::test {
namespace {

class RecordedRunTest : public ServerTest {};
ZENTRAK_ON_EACH_DATABASE(RecordedRunTest);

std::string Shell(const std::string& command, int& status) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    char buffer[4096];
    while (p && fgets(buffer, sizeof buffer, p)) out += buffer;
    status = p ? pclose(p) : -1;
    return out;
}

TEST_P(RecordedRunTest, TheHeadlessGamesRunIsReplayedByTheServerAndListed) {
    auto server = Start({"--verifier", ZENTRAK_REPLAY_PATH});
    const auto data = std::filesystem::temp_directory_path() / ("zentrak-run-" + RandomHex(6));
    std::filesystem::create_directories(data);
    const std::string script = (data / "lose.txt").string();
    // Close the bonus, take the ball and steer it off the line, go home, open the board.
    std::ofstream(script) << "back\nwait 1\nball down\nframes 30\nball move 300 0\nframes 200\n"
                             "tap ResultPanel/closeButton\nwait 2\ntap HomePanel/leaderboardButton\nwait 2\n"
                             "print-label LeaderboardScreen/row1/scoreText\n";
    int status = 0;
    const std::string out = Shell(std::string(ZENTRAK_GAME_PATH) + " --headless --data " + data.string() +
                                      " --server http://127.0.0.1:" + std::to_string(server->Port()) +
                                      " --script " + script + " --trace - 2>&1",
                                  status);
    ASSERT_EQ(status, 0) << out;
    auto c = server->Client();
    const auto board = Json(c.Get("/v1/boards/lb_zentrak"));
    ASSERT_EQ(board["entries"].size(), 1u) << out << server->Log();
    const int score = board["entries"][0]["score"];
    EXPECT_NE(out.find("label LeaderboardScreen/row1/scoreText: " + std::to_string(score)), std::string::npos)
        << out;
    // The stored run is the shelf's file, byte for byte.
    const std::string run = board["entries"][0]["run"];
    const auto shelf = data / "replays";
    bool same = false;
    for (const auto& f : std::filesystem::directory_iterator(shelf)) {
        std::ifstream in(f.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        same |= bytes.str() == c.Get("/v1/runs/" + run)->body;
    }
    EXPECT_TRUE(same);

    // The same file with one byte of its body changed: refused with the replay program's reason.
    std::ifstream in(std::filesystem::directory_iterator(shelf)->path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string tampered = bytes.str();
    tampered[tampered.size() / 2] ^= 0x01;
    const TestPlayer p = MakePlayer(c);
    const auto r = SubmitRun(c, p, tampered);
    EXPECT_EQ(r->status, 422) << r->body;
    EXPECT_EQ(Json(r)["accepted"], false);
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace zentrak::server::test
