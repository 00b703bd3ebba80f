/*
 * Tests the dialog that offers a lost run another chance, for coins or for a rewarded video. Lose
 * brings the game to the offer with a chosen coin total and video state; the tests then let the
 * dialog slide in, answer it by tap, video or back key, and compare the hub events raised, the
 * coins left and the analytics reports. Opening takes 0.5 s of waiting and 0.4 s of sliding, so a
 * test that taps an option first lets 0.9 s pass.
 */
#include <ostream>

#include "ScreensFixture.h"
#include "platform/base/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/ContinuePanel.h"

namespace zentrak {
namespace {

// A lost run with a continue offer: the offer event raised as the HUD would.
class ContinuePanelTest : public test::ScreensFixture {
protected:
    // Coins and video state are set before Build, so the game is assembled with them in place. The
    // offer is raised directly on the hub, without playing a run or earning points, so the coin
    // total does not decide which offer comes. Any offer text other than "coin" means the video
    // offer.
    void Lose(int coins, bool videoReady, const char* offer) {
        store.SetInt("coin", coins);
        ads.SetMode(videoReady ? RewardedVideoMode::Ready : RewardedVideoMode::Unavailable);
        Build();
        hub.GameHome();
        hub.GameStart();
        Raised().clear();
        if (std::string(offer) == "coin") {
            hub.GameContinueCoin();
        } else {
            hub.GameContinueVideo();
        }
        if (Shown("ContinuePanel")) Raised().clear();  // keeps what an offer that never opened raised
    }
    ContinuePanel& Dialog() { return Panel<ContinuePanel>("ContinuePanel"); }
    // Collects the text parameters of the gameContinue reports in the order they were sent;
    // parameters of other types are passed over. An empty list means that no answer was reported.
    std::vector<std::string> Reports() {
        std::vector<std::string> types;
        for (const auto& e : analytics.events)
            if (e.name == "gameContinue")
                for (const auto& [key, value] : e.params)
                    if (auto* text = std::get_if<std::string>(&value)) types.push_back(*text);
        return types;
    }
};

// One offer and the layout it must produce: the dialog's height and the vertical place of each
// option. PARKED_Y marks an option that is not offered.
struct LayoutCase {
    const char* what;
    const char* offer;
    bool videoReady;
    float height, videoY, coinY;
};
// GoogleTest finds this by argument type and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.what;
}
class ContinueLayoutTest : public ContinuePanelTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ContinueLayoutTest, OfferShowsTheOptionsThatCanBeTaken) {
    const LayoutCase& c = GetParam();
    Lose(40, c.videoReady, c.offer);
    // The wait and the slide have to be over, since the dialog's position is compared with its
    // resting place, (0, 0).
    Seconds(0.9f);
    ASSERT_TRUE(Shown("ContinuePanel"));
    EXPECT_EQ(Dialog().mainPanel->Size().y, c.height);
    EXPECT_EQ(Dialog().videoPanel->AnchoredPosition().y, c.videoY);
    EXPECT_EQ(Dialog().coinPanel->AnchoredPosition().y, c.coinY);
    EXPECT_EQ(Dialog().mainPanel->AnchoredPosition(), Vec2(0, 0));
    EXPECT_EQ(LabelText("ContinuePanel/coinText2"), "x 30?");

    // A parked option is outside the dialog: it can be neither seen nor tapped.
    for (const char* option : {"videoButton", "coinButton"}) {
        auto* button = ui.FindControl(std::string("ContinuePanel/") + option);
        const bool parked =
            (std::string(option) == "videoButton" ? c.videoY : c.coinY) == ContinuePanel::PARKED_Y;
        // The hit test is made at the button's own centre, wherever the layout put it. It may find
        // nothing, hence the null check, or something else; only a hit on this very button counts
        // as reachable.
        const UiDrawItem* hit = ui.HitTest(button->Rect()->WorldRect().Center());
        EXPECT_EQ(hit && hit->control == button, !parked) << option;
    }
}

// A video offer without a video has no row because it opens no dialog; a separate test follows it
// to the result.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ContinueLayoutTest,
    ::testing::Values(LayoutCase{"coinOfferWithVideo", "coin", true, ContinuePanel::TWO_OPTIONS_HEIGHT,
                                 ContinuePanel::LOWER_Y, ContinuePanel::UPPER_Y},
                      LayoutCase{"coinOfferWithoutVideo", "coin", false, ContinuePanel::ONE_OPTION_HEIGHT,
                                 ContinuePanel::PARKED_Y, ContinuePanel::UPPER_Y},
                      LayoutCase{"videoOffer", "video", true, ContinuePanel::ONE_OPTION_HEIGHT,
                                 ContinuePanel::UPPER_Y, ContinuePanel::PARKED_Y}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ContinuePanelTest, PayingThirtyOfThirtyCoinsContinuesWithNothingLeft) {
    // The total equals the price, the lowest that can pay: 30 - 30 leaves 0, and the new total is
    // announced before the run continues.
    Lose(30, true, "coin");
    Seconds(0.9f);
    Tap("ContinuePanel/coinButton");
    EXPECT_EQ(Raised(), (std::vector<std::string>{"OnTotalCoinSet:0", "OnGameContinue"}));
    EXPECT_EQ(Data().GetTotalCoin(), 0);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"coin"}));
    // The payment is already made while the dialog is still on its way out, so a second tap in
    // that time must not continue the run twice.
    EXPECT_TRUE(Dialog().isTransition);
    Tap("ContinuePanel/coinButton");  // disabled while it slides away
    EXPECT_EQ(Count("OnGameContinue"), 1);
    Seconds(0.4f);
    EXPECT_FALSE(Shown("ContinuePanel"));
}

TEST_F(ContinuePanelTest, VideoOfferWithoutAVideoGoesStraightToTheResult) {
    Lose(29, false, "video");
    // The offer event is still in the list because Lose clears it only when the dialog has opened.
    EXPECT_EQ(Raised(), (std::vector<std::string>{"OnGameContinueVideo", "OnGameResult"}));
    EXPECT_TRUE(Log::Contains("Ad Not Ready"));
    EXPECT_FALSE(Shown("ContinuePanel"));
}

// How the video ends, and the single hub event that must follow.
struct VideoCase {
    const char* what;
    bool finish;
    const char* next;
};
void PrintTo(const VideoCase& c, std::ostream* os) {
    *os << c.what;
}
class ContinueVideoTest : public ContinuePanelTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(ContinueVideoTest, VideoContinuesOnlyWhenWatchedToTheEnd) {
    // Chosen from the coin offer: the video costs nothing, whatever the total.
    Lose(100, true, "coin");
    Seconds(0.9f);
    Tap("ContinuePanel/videoButton");
    EXPECT_FALSE(Shown("ContinuePanel"));  // hidden at once, without a slide
    EXPECT_FALSE(Dialog().isTransition);
    ASSERT_TRUE(ads.IsShowing());
    GetParam().finish ? ads.Finish() : ads.Skip();
    Frame();
    EXPECT_EQ(Raised(), (std::vector<std::string>{GetParam().next}));
    // The 100 coins would cover the price of 30, so an unchanged total shows that the video did
    // not charge them as well.
    EXPECT_EQ(Data().GetTotalCoin(), 100);
    // A skipped video leads to the result without any report, unlike closing the dialog with the
    // back key, which reports "close".
    EXPECT_EQ(Reports(), GetParam().finish ? std::vector<std::string>{"video"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ContinueVideoTest,
                         ::testing::Values(VideoCase{"finished", true, "OnGameContinue"},
                                           VideoCase{"skipped", false, "OnGameResult"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ContinuePanelTest, BackKeyIsIgnoredUntilTheDialogIsInThenDeclines) {
    Lose(40, true, "coin");
    // Waiting and sliding last 0.9 s, or 54 frames; 53 presses stop one frame short of the end.
    for (int frame = 0; frame < 53; ++frame) Back();  // 0.5 s wait and most of the 0.4 s slide
    EXPECT_TRUE(Raised().empty());
    // Six more frames carry the dialog past the end of its slide, after which the same key counts
    // as declining.
    Seconds(0.1f);
    Back();
    EXPECT_EQ(Raised(), (std::vector<std::string>{"OnGameResult"}));
    EXPECT_EQ(Reports(), (std::vector<std::string>{"close"}));
    Back();  // sliding away
    EXPECT_EQ(Count("OnGameResult"), 1);
}

}  // namespace
}  // namespace zentrak
