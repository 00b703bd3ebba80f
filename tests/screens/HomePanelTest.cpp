/*
 * Checks the home screen from outside: hub events, taps and back keys go in, and raised events,
 * labels and positions are compared. Home() loads the screens and raises GameHome, which starts
 * the slide-in, but time passes only when Seconds, Tap or Back runs frames. Store values are
 * written before Home(), because loading reads them. While home slides in or lies under a popup
 * its controls are off, and the tests count frames to pin down when that ends.
 */
#include "ScreensFixture.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "screens/HelpPanel.h"
#include "screens/HomePanel.h"
#include "text/Localization.h"

namespace zentrak {
namespace {

class HomePanelTest : public test::ScreensFixture {
protected:
    void Home() {
        Build();
        hub.GameHome();
    }
    HomePanel& HomeScreen() { return Panel<HomePanel>("HomePanel"); }
    bool ControlsEnabled() { return ui.FindControl("HomePanel/shopButton")->IsEnabled(); }
    // The first return home creates the placeholder offer, which ends 12 seconds later.
    void MakeNewOfferDue() {
        // An end one second in the past makes the stored offer count as run out, so the check on
        // coming home has to bring a new one.
        store.SetString("bonus_end_time", clock.Now().AddSeconds(-1).ToText());
        store.SetInt("bonus_type", 0);
    }
};

TEST_F(HomePanelTest, SlidesInThenMakesTheBallReady) {
    Home();
    EXPECT_TRUE(HomeScreen().isTransition);
    EXPECT_FALSE(ControlsEnabled());
    EXPECT_EQ(LabelText("HomePanel/bestscoreText"), Texts().GetText("best_score") + ": 0");
    // Seconds rounds to whole frames: 0.38 s is 23 frames and 0.05 s is 3, so OnGameReady has to
    // come in frame 24, 25 or 26.
    Seconds(0.38f);
    EXPECT_EQ(Count("OnGameReady"), 0);
    Seconds(0.05f);
    EXPECT_EQ(Count("OnGameReady"), 1);
    EXPECT_EQ(Count("OnGameBonus"), 0);
    EXPECT_TRUE(ControlsEnabled());
    EXPECT_EQ(HomeScreen().logo->AnchoredPosition(), Vec2(0, 180));
    EXPECT_EQ(HomeScreen().buttonPanel->AnchoredPosition(), HomePanel::BUTTONS_REST);
    EXPECT_EQ(HomeScreen().bestscoreText->Rect()->AnchoredPosition(), Vec2(0, 20));
}

TEST_F(HomePanelTest, NewOfferOpensTheBonusScreenInsteadOfReady) {
    MakeNewOfferDue();
    Home();
    Seconds(0.5f);
    EXPECT_EQ(Count("OnGameBonus"), 1);
    EXPECT_EQ(Count("OnGameReady"), 0);
    EXPECT_FALSE(ControlsEnabled());
    EXPECT_TRUE(HomeScreen().isPopup);
    // Home is marked as lying under a popup, so the back key must not raise the exit dialog behind
    // the bonus screen.
    Back();
    EXPECT_EQ(Count("OnGameExit"), 0);
    hub.GameResume();  // the bonus screen closes
    EXPECT_TRUE(ControlsEnabled());
    EXPECT_FALSE(HomeScreen().isPopup);
}

TEST_F(HomePanelTest, BackKeyOpensTheExitDialogOnlyWhenHomeIsSettled) {
    Home();
    for (int frame = 0; frame < 24; ++frame) Back();  // the whole slide-in
    EXPECT_EQ(Count("OnGameExit"), 0);
    // The 24 frames so far are 0.4 s; this 25th press is the first one that home accepts.
    Back();
    EXPECT_EQ(Count("OnGameExit"), 1);
    EXPECT_TRUE(Shown("ExitPanel"));
    EXPECT_EQ(LabelText("ExitPanel/text"), Texts().GetText("quit"));
    EXPECT_FALSE(ControlsEnabled());
    Back();  // neither the dialog nor home reacts
    EXPECT_EQ(Count("OnGameExit"), 1);
    EXPECT_TRUE(Shown("ExitPanel"));

    Tap("ExitPanel/noButton");
    EXPECT_EQ(Count("OnGameResume"), 1);
    EXPECT_FALSE(Shown("ExitPanel"));
    EXPECT_TRUE(ControlsEnabled());  // usable at once, no slide
    Tap("HomePanel/bonusButton");
    EXPECT_EQ(Count("OnGameBonus"), 1);

    // The bonus button put home under a popup again; the resume releases it so that the next back
    // key is heard.
    hub.GameResume();
    Back();
    Tap("ExitPanel/yesButton");
    EXPECT_TRUE(app.QuitRequested());
}

TEST_F(HomePanelTest, RunStartAndShopsSlideHomeOut) {
    const struct {
        const char* button;
        const char* raised;
    } cases[] = {{nullptr, "OnGameStart"},
                 {"HomePanel/shopButton", "OnGameShop"},
                 {"HomePanel/shop2Button", "OnGameShop2"}};
    Home();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raised);
        hub.GameHome();
        Seconds(0.5f);
        // Drops the events of the return home and its slide-in, so the comparison below sees just
        // what the button or the start raised.
        Raised().clear();
        if (c.button) {
            Tap(c.button);
        } else {
            hub.GameStart();
        }
        EXPECT_EQ(Raised(), (std::vector<std::string>{c.raised}));
        EXPECT_TRUE(HomeScreen().isTransition);
        // A back key during the slide-out has to be ignored; the OnGameExit count after the slide
        // shows it.
        Back();
        Seconds(0.4f);
        EXPECT_FALSE(Shown("HomePanel"));
        EXPECT_EQ(Count("OnGameExit"), 0);
    }
}

TEST_F(HomePanelTest, TogglesReportAndStoreTheSettings) {
    store.SetInt("music_on", 0);
    Home();
    EXPECT_TRUE(ui.FindToggle("HomePanel/soundToggle")->IsOn());
    EXPECT_FALSE(ui.FindToggle("HomePanel/musicToggle")->IsOn());
    EXPECT_EQ(Count("OnMusicChange:false"), 1);  // the stored state set at creation reports itself
    Seconds(0.5f);
    // Each tap flips its setting: sound goes from on to off, music from the stored 0 to on.
    Tap("HomePanel/soundToggle");
    Tap("HomePanel/musicToggle");
    EXPECT_EQ(Count("OnSoundChange:false"), 1);
    EXPECT_EQ(Count("OnMusicChange:true"), 1);
    EXPECT_FALSE(Data().GetSoundOn());
    EXPECT_TRUE(Data().GetMusicOn());
}

TEST_F(HomePanelTest, GameStartIsReportedOnceASecondAfterTheFirstFrame) {
    Home();
    // 57 frames and then 6 more, so the report has to fall between 0.95 s and 1.05 s. The second
    // GameHome must not start that wait again.
    Seconds(0.95f);
    EXPECT_TRUE(analytics.events.empty());
    Seconds(0.1f);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "gameStart");
    hub.GameHome();
    Seconds(3.0f);
    EXPECT_EQ(analytics.events.size(), 1u);
}

TEST_F(HomePanelTest, LeaderboardSubmitsTheBestScoreOncePerTapAfterSignIn) {
    store.SetInt("best_score", 77);
    Home();
    Seconds(0.5f);
    Tap("HomePanel/leaderboardButton");
    // Sign-in is still running, so each tap adds a waiting callback. Both run once it completes,
    // yet the board holds a single entry of 77.
    Tap("HomePanel/leaderboardButton");
    EXPECT_EQ(leaderboard.PlayerConnectedCount(), 2u);
    EXPECT_FALSE(leaderboard.IsShowing());
    Seconds(LeaderboardLocal::kConnectSeconds + 0.1f);
    EXPECT_EQ(leaderboard.PlayerConnectedCount(), 0u);
    EXPECT_EQ(std::count(Log::Lines().begin(), Log::Lines().end(), "Player Connected"), 2);
    EXPECT_TRUE(leaderboard.IsShowing());
    EXPECT_EQ(leaderboard.ShownBoard(), GameData::LEADBOARD_ID);
    ASSERT_EQ(leaderboard.Entries(GameData::LEADBOARD_ID).size(), 1u);
    EXPECT_EQ(leaderboard.Entries(GameData::LEADBOARD_ID)[0].score, 77);

    // Signed in: at once.
    leaderboard.CloseScreen();
    Tap("HomePanel/leaderboardButton");
    EXPECT_TRUE(leaderboard.IsShowing());
}

TEST_F(HomePanelTest, HelpPageSlidesInOverHomeAndReturnsHome) {
    Home();
    Seconds(0.5f);
    Tap("HomePanel/helpButton");
    EXPECT_TRUE(Shown("HelpPanel"));
    EXPECT_TRUE(HomeScreen().isTransition);  // home slides away under it
    EXPECT_EQ(LabelText("HelpPanel/help1Text"), Texts().GetText("help1"));
    EXPECT_EQ(LabelText("HelpPanel/help2Text"), Texts().GetText("help2"));

    // Closable while it still slides in; the slide-in is dropped for the slide-out.
    Seconds(0.2f);
    // Cleared in mid-slide so that the counts below cover the closing alone, including the one
    // OnGameReady of home's return.
    Raised().clear();
    Tap("HelpPanel/closeButton");
    EXPECT_EQ(Raised(), (std::vector<std::string>{"OnGameHome"}));
    Tap("HelpPanel/closeButton");
    EXPECT_EQ(Count("OnGameHome"), 1);
    EXPECT_TRUE(Shown("HelpPanel"));  // the GameHome it raised does not cut its slide
    Seconds(0.4f);
    EXPECT_FALSE(Shown("HelpPanel"));
    EXPECT_EQ(Panel<HelpPanel>("HelpPanel").Object().GetComponent<RectTransform>()->AnchoredPosition(),
              Vec2(900, 0));
    EXPECT_TRUE(Shown("HomePanel"));
    EXPECT_EQ(Count("OnGameReady"), 1);
}

TEST_F(HomePanelTest, GameHomeFromElsewhereHidesASettledHelpPageAtOnce) {
    Home();
    Seconds(0.5f);
    // Opens the page through its handler, without home's button. After 30 frames it is at rest,
    // and a GameHome that its own close button did not raise hides it with no slide.
    Panel<HelpPanel>("HelpPanel").OnGameHelp();
    Seconds(0.5f);
    hub.GameHome();
    EXPECT_FALSE(Shown("HelpPanel"));
}

}  // namespace
}  // namespace zentrak
