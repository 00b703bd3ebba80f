/*
 * Ends a run through the hub and checks what the result screen does with it: booking the coins,
 * counting up the labels, granting a met score offer, leaving, and sharing. Offer() writes an
 * offer to the store and must come before EndRun(), which loads the screens and raises the events
 * of a whole run. EndRun() runs no frame, so the times in the tests count from the moment of the
 * result. The parameterized suites vary the offer or the platform around the same run of 45.
 */
#include <optional>
#include <ostream>

#include "ScreensFixture.h"
#include "platform/base/Log.h"
#include "platform/base/Services.h"
#include "platform/services/SharedRunLink.h"
#include "platform/ui/RectTransform.h"
#include "screens/ResultPanel.h"
#include "text/Localization.h"

namespace zentrak {
namespace {

// A run that ended in the result: score and coins reported as the HUD reports them.
class ResultPanelTest : public test::ScreensFixture {
protected:
    // A daily offer in the store, read when the player data is first made (by Build).
    void Offer(int type, int requiredScore, bool claimed, int secondsLeft = 3600) {
        // The end is stored as text relative to the test clock, so a secondsLeft of 0 gives an
        // offer that ends at this very moment.
        store.SetString("bonus_end_time", clock.Now().AddSeconds(secondsLeft).ToText());
        store.SetInt("bonus_type", type);
        store.SetInt("bonus_coin", 55);
        store.SetInt("bonus_required_score2", requiredScore);
        store.SetInt("bonus_claimed", claimed ? 1 : 0);
    }
    // The total goes into the store before Build reads it, and score and coins are reported
    // between start and result, as in a real run. The events are cleared last, so OnGameResult is
    // the first one recorded.
    void EndRun(int score, int coins, int total = 100) {
        store.SetInt("coin", total);
        Build();
        hub.GameHome();
        hub.GameStart();
        hub.BestScore(score);
        hub.CurCoinSet(coins);
        Raised().clear();
        hub.GameResult();
    }
    ResultPanel& Result() { return Panel<ResultPanel>("ResultPanel"); }
    std::string T(const char* key) { return Texts().GetText(key); }
};

TEST_F(ResultPanelTest, BooksTheCoinsSlidesInAndCountsUpInWholeNumbers) {
    EndRun(45, 7, 100);
    EXPECT_TRUE(Shown("ResultPanel"));
    EXPECT_TRUE(Result().isTransition);
    Seconds(0.2f);
    // The coins are booked early, while the labels still show 0: a total of 100 and 7 from the run
    // give 107.
    EXPECT_EQ(Raised(), (std::vector<std::string>{"OnGameResult", "OnTotalCoinSet:107"}));
    EXPECT_EQ(LabelText("ResultPanel/scoreText"), T("score") + ": 0");
    EXPECT_EQ(LabelText("ResultPanel/bestscoreText"), T("best_score") + ": 0");
    EXPECT_EQ(LabelText("ResultPanel/coinText"), " + 0");
    EXPECT_EQ(LabelText("ResultPanel/retryButtonText"), T("retry"));
    EXPECT_EQ(LabelText("ResultPanel/moreButtonText"), T("more"));
    Seconds(0.5f);  // 0.7 s: the slide starts from below
    EXPECT_EQ(Result().mainPanel->AnchoredPosition(), Vec2(0, -1200));

    const std::string prefix = T("score") + ": ";
    int last = 0;
    std::vector<int> seen;
    for (int frame = 0; frame < 60; ++frame) {  // to 1.7 s
        Frame();
        const std::string text = LabelText("ResultPanel/scoreText");
        // The min keeps substr from throwing when the label is shorter than the prefix; the
        // assertion below then fails and prints the text.
        const std::string digits = text.substr(std::min(prefix.size(), text.size()));
        // Accepts digits only, so a count shown with a fraction or a sign fails here before stoi
        // could misread it.
        ASSERT_TRUE(text.rfind(prefix, 0) == 0 && !digits.empty() &&
                    digits.find_first_not_of("0123456789") == std::string::npos)
            << text;
        const int v = std::stoi(digits);
        EXPECT_GE(v, last);
        last = v;
        seen.push_back(v);
    }
    // The first frame after 0.7 s still shows 0, and by 1.7 s the count stands exactly at the
    // score, having never gone back.
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(last, 45);
    EXPECT_EQ(LabelText("ResultPanel/bestscoreText"), T("best_score") + ": 45");
    EXPECT_EQ(LabelText("ResultPanel/coinText"), " + 7");
    EXPECT_EQ(Result().mainPanel->AnchoredPosition(), Vec2(0, 0));
    EXPECT_FALSE(Result().isTransition);
    // The total is set once for the whole count-up, not once per step.
    EXPECT_EQ(Count("OnTotalCoinSet:107"), 1);

    // Fractions are cut off, not rounded: 12.9 shows as 12.
    Result().UpdateScore(12.9f);
    EXPECT_EQ(LabelText("ResultPanel/scoreText"), T("score") + ": 12");
}

TEST_F(ResultPanelTest, RunWithoutCoinsLeavesTheTotal) {
    EndRun(10, 0, 100);
    Seconds(2.0f);
    EXPECT_EQ(LabelText("ResultPanel/coinText"), " + 0");
    EXPECT_EQ(Data().GetTotalCoin(), 100);
}

// The parameter is the score that the offer requires.
class MetOfferTest : public ResultPanelTest, public ::testing::WithParamInterface<int> {};

// A run of 45 meets an offer asking 45 or less.
TEST_P(MetOfferTest, MetScoreOfferIsGrantedEvenAfterLeavingEarly) {
    Offer(GameData::BONUS_SCORE, GetParam(), false);
    EndRun(45, 0);
    Seconds(1.2f);
    Tap("ResultPanel/retryButton");
    EXPECT_EQ(Count("OnGameHome"), 1);
    // Leaving does not grant the offer on the spot. The grant comes within the next 27 frames,
    // exactly once, although the panel is gone by then.
    EXPECT_EQ(Count("OnBonusCoin:55"), 0);
    Seconds(0.45f);
    EXPECT_EQ(Count("OnBonusCoin:55"), 1);
    EXPECT_FALSE(Shown("ResultPanel"));
}

// 40 is below the run's 45 and 45 equals it, so the bound itself counts as met.
INSTANTIATE_TEST_SUITE_P(Required, MetOfferTest, ::testing::Values(40, 45));

// An offer that must stay ungranted after a run of 45, for instance one asking 46, a single point
// too many. The field what names the test.
struct NoGrantCase {
    const char* what;
    int type, requiredScore;
    bool claimed;
    int secondsLeft;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; without it a failure would print raw bytes.
void PrintTo(const NoGrantCase& c, std::ostream* os) {
    *os << c.what;
}
class NoGrantTest : public ResultPanelTest, public ::testing::WithParamInterface<NoGrantCase> {};

TEST_P(NoGrantTest, OfferIsNotGranted) {
    const NoGrantCase& c = GetParam();
    Offer(c.type, c.requiredScore, c.claimed, c.secondsLeft);
    EndRun(45, 0);
    // 180 frames, well beyond the roughly 100 in which a met offer is granted, so a late grant
    // would be caught too.
    Seconds(3.0f);
    // Compares only the start of each event, so a grant of whatever amount is found.
    for (const auto& e : Raised()) EXPECT_EQ(e.rfind("OnBonusCoin", 0), std::string::npos) << e;
}

// The names become part of the test names, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Offers, NoGrantTest,
                         ::testing::Values(NoGrantCase{"scoreBelowRequired", 1, 46, false, 3600},
                                           NoGrantCase{"alreadyClaimed", 1, 40, true, 3600},
                                           NoGrantCase{"expired", 1, 40, false, 0},
                                           NoGrantCase{"freeOffer", 3, 0, false, 3600}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ResultPanelTest, BackKeyWaitsForTheSlideThenGoesHome) {
    EndRun(45, 0);
    // 65 frames are still part of the slide-in; with the 3 that follow, 68 frames or 1.13 s, the
    // panel has settled.
    for (int frame = 0; frame < 65; ++frame) Back();  // the first 1.08 s
    EXPECT_EQ(Count("OnGameHome"), 0);
    Seconds(0.05f);
    Back();
    EXPECT_EQ(Count("OnGameHome"), 1);
    Back();  // sliding away
    Tap("ResultPanel/closeButton");
    EXPECT_EQ(Count("OnGameHome"), 1);
    Seconds(0.4f);
    EXPECT_FALSE(Shown("ResultPanel"));
}

TEST_F(ResultPanelTest, TwitterStaysUsableWhileTheOtherButtonsSlide) {
    EndRun(45, 0);
    Seconds(1.0f);  // most of the way in
    ASSERT_TRUE(Result().isTransition);
    // The two taps run frames 61 and 62, still inside the slide. Both buttons are tapped but only
    // one page opens, so the other button was locked.
    Tap("ResultPanel/twitterButton");
    Tap("ResultPanel/fbButton");
    EXPECT_EQ(app.openedUrls, (std::vector<std::string>{std::string(GameData::TWITTER_TAMZORI_URL)}));
}

// The link expected behind the shared text and the pages that the more button should open; empty
// where the platform has none.
struct PlatformCase {
    const char* what;
    RuntimePlatform platform;
    std::string link;
    std::vector<std::string> moreUrls;
    bool runKept = false;  // a best run the game can link to (the web game)
};

constexpr const char* kRunLink = "https://play.example/zentrak/#replay=WlRSUA";
// Offered to the panel for as long as it lives (the fixture keeps services between tests).
class KeptRunLink final : public ISharedRunLink {
public:
    explicit KeptRunLink(Services& services) : services_(services) { services_.Set<ISharedRunLink>(this); }
    // Without this the registry would keep pointing at a destroyed object in the next test.
    ~KeptRunLink() override { services_.Set<ISharedRunLink>(nullptr); }
    std::string BestRunLink() const override { return kRunLink; }

private:
    Services& services_;
};
void PrintTo(const PlatformCase& c, std::ostream* os) {
    *os << c.what;
}
class ShareTest : public ResultPanelTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(ShareTest, ShareCarriesTheStoreLinkOfThePlatform) {
    app.platform = GetParam().platform;
    // Filled only for the cases with a kept run, and alive until the test body ends, so it
    // outlasts the taps.
    std::optional<KeptRunLink> runLink;
    if (GetParam().runKept) runLink.emplace(Registry());
    EndRun(45, 0);
    Seconds(1.2f);
    Tap("ResultPanel/shareButton");
    Tap("ResultPanel/moreButton");
    // The space is there even without a link: on desktop the clipboard text ends with it.
    EXPECT_EQ(clipboard.GetText(), T("share2") + " " + GetParam().link);
    EXPECT_EQ(app.openedUrls, GetParam().moreUrls);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, ShareTest,
    ::testing::Values(PlatformCase{"desktop", RuntimePlatform::Desktop, "", {}},
                      PlatformCase{"android",
                                   RuntimePlatform::Android,
                                   std::string(GameData::ANDROID_URL),
                                   {std::string(GameData::ANDROID_TAMZORI_URL)}},
                      PlatformCase{"iphone",
                                   RuntimePlatform::IPhone,
                                   std::string(GameData::IOS_URL),
                                   {std::string(GameData::IOS_TAMZORI_URL)}},
                      // The store page wins over the run where there is one.
                      PlatformCase{"web_with_a_run", RuntimePlatform::Desktop, kRunLink, {}, true},
                      PlatformCase{"android_with_a_run",
                                   RuntimePlatform::Android,
                                   std::string(GameData::ANDROID_URL),
                                   {std::string(GameData::ANDROID_TAMZORI_URL)},
                                   true}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace zentrak
