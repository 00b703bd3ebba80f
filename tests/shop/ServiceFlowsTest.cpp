// The local services behind the game's own buttons: the home screen's leaderboard button signs in
// and opens the board with the best score; the result screen's share button fills the clipboard.

#include <string>

#include "ShopWorld.h"
#include "core/GameController.h"
#include "text/TextKeys.h"

namespace zentrak {
namespace {

using ServiceFlowsTest = test::ShopWorld;

TEST_F(ServiceFlowsTest, LeaderboardButtonSignsInThenShowsTheBestScore) {
    Launch([](IPreferenceStore& s) { s.SetInt("best_score", 512); });
    LeaderboardLocal& board = world->Shop().Leaderboard();
    ASSERT_FALSE(board.IsConnected());
    // Two taps before the sign-in completes: each waits, and each is answered once.
    Tap("HomePanel/leaderboardButton");
    Tap("HomePanel/leaderboardButton");
    EXPECT_FALSE(Shown("LeaderboardScreen/screen"));
    EXPECT_TRUE(Shown("LeaderboardScreen/connectingNotice"));
    EXPECT_EQ(TextOf("LeaderboardScreen/connectingText"), Text(TextKeys::CONNECTING));
    Seconds(0.6f);
    EXPECT_TRUE(board.IsConnected());
    EXPECT_TRUE(Log::Contains("Player Connected"));
    EXPECT_EQ(board.PlayerConnectedCount(), 0u);
    ASSERT_TRUE(Shown("LeaderboardScreen/screen"));
    EXPECT_FALSE(Shown("LeaderboardScreen/connectingNotice"));
    EXPECT_EQ(TextOf("LeaderboardScreen/row1/scoreText"), "512");
    EXPECT_FALSE(Shown("LeaderboardScreen/row2")) << "the same best submitted twice is one entry";

    // The screen is in front of home: its close button goes back, and home still works.
    Tap("LeaderboardScreen/closeButton");
    Frames(1);
    EXPECT_FALSE(Shown("LeaderboardScreen/screen"));
    Tap("HomePanel/leaderboardButton");  // signed in now: opens at once
    Frames(1);
    EXPECT_TRUE(Shown("LeaderboardScreen/screen"));
}

TEST_F(ServiceFlowsTest, ShareButtonPutsTheMessageOnTheClipboard) {
    Launch();
    Hub().GameResult();
    Seconds(1.7f);
    ASSERT_TRUE(Shown("ResultPanel/shareButton"));
    Tap("ResultPanel/shareButton");
    // On desktop the share text carries no store link: the message and one space.
    EXPECT_EQ(world->Shop().Clipboard().GetText(), Text(TextKeys::SHARE2) + " ");
    Frames(1);
    EXPECT_TRUE(Shown("ShareNotice/notice"));
    EXPECT_EQ(TextOf("ShareNotice/noticeText"), Text(TextKeys::COPIED));
}

}  // namespace
}  // namespace zentrak
