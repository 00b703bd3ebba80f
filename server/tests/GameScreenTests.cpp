// The headless game against a running zentrak-server: the leaderboard screen shows the global top
// with each player's name and the player's own name, renames the player from there (and says why
// when the server refuses the name), and, with the server gone, shows the device's board and the
// offline line.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Secrets.h"
#include "support/ServerTest.h"

namespace zentrak::server::test {
namespace {

class GameScreenTest : public ServerTest {};
ZENTRAK_ON_EACH_DATABASE(GameScreenTest);

// Runs the headless game with a script; its exit status (0: every expect-label held) and log.
int RunGame(const std::string& data, const std::string& url, const std::string& script, std::string& log) {
    const std::string scriptPath = data + "/script.txt", logPath = data + "/game.log";
    std::ofstream(scriptPath) << script;
    const std::string command = std::string(ZENTRAK_GAME_PATH) + " --headless --data " + data + " --server " +
                                url + " --script " + scriptPath + " --trace - >" + logPath + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(logPath);
    log.assign(std::istreambuf_iterator<char>(in), {});
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_P(GameScreenTest, LeaderboardScreenShowsTheGlobalTopAndTheOfflineLine) {
    auto server = Start();
    auto c = server->Client();
    for (int i = 1; i <= 3; ++i) {
        const TestPlayer p = MakePlayer(c);
        c.Put("/v1/players/" + p.id + "/name", Bearer(p.secret),
              "{\"name\":\"Racer " + std::to_string(i) + "\"}", "application/json");
        ASSERT_EQ(SubmitRun(c, p, Replay(100 * i))->status, 201);
    }
    const auto data = std::filesystem::temp_directory_path() / ("zentrak-game-" + RandomHex(6));
    std::filesystem::create_directories(data);
    const std::string url = "http://127.0.0.1:" + std::to_string(server->Port());
    std::string log;
    const std::string open = "back\nwait 1\ntap HomePanel/leaderboardButton\nwait 2\n";
    EXPECT_EQ(RunGame(data.string(), url,
                      open + "expect-label LeaderboardScreen/row1/scoreText 300\n"
                             "expect-label LeaderboardScreen/row1/dateText \"Racer 3\"\n"
                             "expect-label LeaderboardScreen/row3/dateText \"Racer 1\"\n"
                             "print-label LeaderboardScreen/ownText\n",
                      log),
              0)
        << log;
    // The player made at first use is the one the screen names.
    std::ifstream player(data / "online-player.txt");
    std::string line, name;
    for (int i = 0; i < 4 && std::getline(player, line); ++i) name = line;
    EXPECT_NE(log.find(name), std::string::npos) << log;

    // Renamed from the screen: the old name erased, the new one typed and entered.
    std::string erase;
    for (size_t i = 0; i < name.size(); ++i) erase += "key backspace\n";
    EXPECT_EQ(
        RunGame(data.string(), url,
                open + "tap LeaderboardScreen/renameButton\nexpect-label LeaderboardScreen/renameText OK\n" +
                    erase +
                    "type \"Zoë 7\"\nexpect-label LeaderboardScreen/ownText \"Zoë 7|\"\nkey enter\nwait 1\n"
                    "expect-label LeaderboardScreen/ownText \"Zoë 7\"\n"
                    "expect-label LeaderboardScreen/renameText Rename\n",
                log),
        0)
        << log;
    EXPECT_EQ(db_->QueryOne("SELECT COUNT(*) FROM players WHERE name = 'Zoë 7'"), "1");
    // A name the server refuses (a space at its end): the old one stays, and a line says why.
    EXPECT_EQ(
        RunGame(data.string(), url,
                open + "tap LeaderboardScreen/renameButton\ntype \" \"\nkey enter\nwait 1\n"
                       "expect-label LeaderboardScreen/ownText \"Zoë 7\"\n"
                       "expect-label LeaderboardScreen/renameProblemText \"No space at the start or end, "
                       "nor two in a row\"\n",
                log),
        0)
        << log;

    server->KillHard();
    EXPECT_EQ(RunGame(data.string(), url, open + "expect-label LeaderboardScreen/ownText Offline\n", log), 0)
        << log;
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace zentrak::server::test
