// The bonus screen and its coin toast in a running game: granting a free offer on opening, a score
// offer with its requirement, the countdowns (total hours, running out while open), the holiday
// decoration and the rate prompt from the third launch.

#include <string>
#include <vector>

#include "ShopWorld.h"
#include "core/GameController.h"
#include "platform/base/Log.h"
#include "shop/BonusPanel.h"
#include "shop/Countdown.h"
#include "text/TextKeys.h"

namespace zentrak {
namespace {

class BonusPanelTest : public test::ShopWorld {
protected:
    DateTime Now() { return world->Clock()->Now(); }
    void Open() {
        Hub().GameBonus();
        ASSERT_TRUE(Shown("BonusPanel/mainPanel"));
    }
    float Height() {
        return Ui().FindObject("BonusPanel/mainPanel")->GetComponent<RectTransform>()->Size().y;
    }
    // Records every raise of the events the screen raises.
    struct Journal {
        std::vector<std::string> raised;
        void OnGameResume() { raised.push_back("GameResume"); }
        void OnTotalCoinSet(int c) { raised.push_back("TotalCoinSet " + std::to_string(c)); }
        void OnBonusCoin(int c) { raised.push_back("BonusCoin " + std::to_string(c)); }
    };
    void Listen(Journal& j) {
        Hub().OnGameResume.Subscribe<&Journal::OnGameResume>(&j);
        Hub().OnTotalCoinSet.Subscribe<&Journal::OnTotalCoinSet>(&j);
        Hub().OnBonusCoin.Subscribe<&Journal::OnBonusCoin>(&j);
    }
};

TEST(CountdownTest, TotalHoursMinutesSecondsNeverNegative) {
    const std::pair<int64_t, const char*> cases[] = {
        {30 * 3600 + 5 * 60 + 7, "30:05:07"},
        {0, "00:00:00"},
        {59, "00:00:59"},
        {3600, "01:00:00"},
        {24 * 3600, "24:00:00"},
        {100 * 3600 + 1, "100:00:01"},
        {-1, "00:00:00"},
        {-7200, "00:00:00"},
    };
    // Hours are not split into days, so 100 hours and 1 second reads 100:00:01, and anything below
    // zero is shown as zero.
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Countdown::Format(seconds), text) << seconds;
}

// First real offer of a fresh installation: free, granted the moment the screen opens.
TEST_F(BonusPanelTest, FreeOfferIsGrantedOnOpeningThroughTheToast) {
    Launch();  // the first home check schedules the 12 s placeholder
    // One second past the placeholder's end, so opening the screen has to create a real offer.
    world->Clock()->AdvanceSeconds(13);
    Journal j;
    Listen(j);
    // Leaves out the sounds of the launch, so that only those caused by this tap are counted.
    world->Audio().ClearEntries();
    Tap("HomePanel/bonusButton");
    ASSERT_TRUE(Shown("BonusPanel/mainPanel"));
    EXPECT_EQ(world->Audio().CountPlays("reward"), 2) << "the screen's own sound and the toast's";
    const int coins = world->Store().GetInt("bonus_coin");
    ASSERT_GE(coins, 10);
    ASSERT_LE(coins, 15);
    EXPECT_EQ(TextOf("BonusPanel/coinText"), "+ " + std::to_string(coins));
    EXPECT_EQ(TextOf("BonusPanel/requirementText"), Text(TextKeys::FREE));
    EXPECT_EQ(TextOf("BonusPanel/conditionText"), "");
    EXPECT_EQ(TextOf("BonusPanel/titleText"), Text(TextKeys::DAILY_BONUS));
    EXPECT_TRUE(Shown("BonusCoinPanel/mainPanel"));
    EXPECT_EQ(TextOf("BonusCoinPanel/coinText"), "+ " + std::to_string(coins));
    EXPECT_EQ(Data().GetTotalCoin(), coins);
    EXPECT_TRUE(Data().isBonusClaimed());
    EXPECT_EQ(world->Store().GetInt("bonus_claimed_number"), 1);
    EXPECT_TRUE(Reported("gameBonus", "type", std::string("free")));
    EXPECT_TRUE(Log::Contains("Bonus claim: " + std::to_string(coins)));
    // The toast books the coins inside the grant's raise, before later listeners hear the grant.
    EXPECT_EQ(j.raised, (std::vector<std::string>{"TotalCoinSet " + std::to_string(coins),
                                                  "BonusCoin " + std::to_string(coins)}));
    // No countdown runs for a free offer while it is shown.
    Seconds(1.2f);
    // Both countdown labels stay empty after more than a second of frames, so the per-frame step
    // is not filling them either.
    EXPECT_EQ(TextOf("BonusPanel/countdownText"), "");
    EXPECT_EQ(TextOf("BonusPanel/countdown2Text"), "");
    // The toast has gone 1.6 s after the grant.
    Seconds(0.5f);
    EXPECT_FALSE(Shown("BonusCoinPanel/mainPanel"));

    // Closing re-stores the total (plus the panel's extra coins, none) and resumes home.
    j.raised.clear();
    // No coins are added here: the total raised on closing equals the one already booked by the
    // toast.
    Tap("BonusPanel/closeButton");
    EXPECT_EQ(j.raised, (std::vector<std::string>{"TotalCoinSet " + std::to_string(coins), "GameResume"}));
    EXPECT_FALSE(Shown("BonusPanel/mainPanel"));

    // Opened again: claimed, with the time to the offer's end in the second countdown.
    Open();
    // The countdown text is written by the per-frame step, so a frame has to run after opening
    // before it can be read.
    Frames(1);
    EXPECT_EQ(TextOf("BonusPanel/coinText"), " ???");
    EXPECT_EQ(TextOf("BonusPanel/requirementText"), "");
    EXPECT_EQ(TextOf("BonusPanel/countdownText"), "");
    const auto end = DateTime::Parse(world->Store().GetString("bonus_end_time"));
    ASSERT_TRUE(end);
    // The expected text is worked out from the stored end and the current clock, with fractions of
    // a second cut off.
    EXPECT_EQ(TextOf("BonusPanel/countdown2Text"),
              Countdown::Format(static_cast<int64_t>(end->SecondsSince(Now()))));
    // The offer lasts five minutes, so the hours are 00 and the minutes start with 0.
    EXPECT_EQ(TextOf("BonusPanel/countdown2Text").substr(0, 4), "00:0");
    EXPECT_EQ(Data().GetTotalCoin(), coins) << "granted once";
}

// After one claim an ended offer is replaced by a score offer of 20 minutes; home opens the screen.
TEST_F(BonusPanelTest, ScoreOfferShowsItsRequirementAndCountsDown) {
    Launch([](IPreferenceStore& s) {
        // An hour before the game's starting time, so this offer has already ended when home first
        // checks it. The claim count of 1 is what makes the next offer a score offer instead of a
        // free one.
        s.SetString("bonus_end_time", "2026-01-15 11:00:00");
        s.SetInt("bonus_type", 0);
        s.SetInt("bonus_coin", 0);
        s.SetInt("bonus_claimed", 1);
        s.SetInt("bonus_claimed_number", 1);
    });
    // Open() is not called in this test; the launch alone must bring the screen up.
    ASSERT_TRUE(Shown("BonusPanel/mainPanel")) << "home opens the screen for a new offer";
    EXPECT_EQ(world->Store().GetInt("bonus_type"), GameData::BONUS_SCORE);
    const int coins = world->Store().GetInt("bonus_coin");
    EXPECT_EQ(TextOf("BonusPanel/coinText"), "+ " + std::to_string(coins));
    EXPECT_EQ(TextOf("BonusPanel/conditionText"), Text(TextKeys::CONDITIONS));
    EXPECT_EQ(TextOf("BonusPanel/requirementText"), Text(TextKeys::SCORE) + ": 60");
    EXPECT_EQ(Data().GetTotalCoin(), 0) << "a score offer is granted by a run, not here";
    EXPECT_FALSE(Shown("BonusCoinPanel/mainPanel"));
    Frames(1);
    const std::string first = TextOf("BonusPanel/countdownText");
    // Frames have passed since the offer was made, so the first reading may already have lost its
    // first second.
    EXPECT_TRUE(first == "00:20:00" || first == "00:19:59") << first;
    EXPECT_EQ(TextOf("BonusPanel/countdown2Text"), "");
    Seconds(3.0f);
    // Only checks that the text moves; the exact second depends on where the frames fall.
    EXPECT_NE(TextOf("BonusPanel/countdownText"), first);
}

// An end further away than the offer lasts (the clock was set back) counts down the offer's length:
// here an offer made after seven claims, 8 hours.
TEST_F(BonusPanelTest, CountdownNeverRunsLongerThanTheOffer) {
    Launch([](IPreferenceStore& s) {
        s.SetString("bonus_end_time", "2026-01-20 00:00:00");
        s.SetInt("bonus_type", GameData::BONUS_SCORE);
        s.SetInt("bonus_coin", 60);
        s.SetInt("bonus_claimed", 0);
        s.SetInt("bonus_claimed_number", 7);
    });
    // Replaces the seeded end after the launch with one 30:05:07 away. Both lie beyond the offer's
    // 8 hours, so the display is capped.
    world->Store().SetString("bonus_end_time", Now().AddSeconds(30 * 3600 + 5 * 60 + 7).ToText());
    Open();
    Frames(1);
    EXPECT_EQ(TextOf("BonusPanel/countdownText"), "08:00:00");
}

TEST_F(BonusPanelTest, UnreadableEndCountsDownADay) {
    Launch([](IPreferenceStore& s) {
        // Day-first text that the date parser does not accept. The offer counts as claimed, so the
        // fallback of 24 hours appears in the second countdown.
        s.SetString("bonus_end_time", "15/01/2026 12:00");
        s.SetInt("bonus_type", GameData::BONUS_FREE);
        s.SetInt("bonus_claimed", 1);
    });
    Open();
    Frames(1);
    EXPECT_EQ(TextOf("BonusPanel/countdown2Text"), "24:00:00");
}

// A claimed offer ends while the screen is open: the screen finds the next offer (here free, as
// no claim has been counted yet) and grants it there and then, without closing.
TEST_F(BonusPanelTest, CountdownReachingZeroWhileOpenBringsTheNextOffer) {
    Launch([](IPreferenceStore& s) {
        // Five seconds after the game starts, so the offer ends while the screen is open.
        s.SetString("bonus_end_time", "2026-01-15 12:00:05");
        s.SetInt("bonus_type", GameData::BONUS_FREE);
        s.SetInt("bonus_coin", 12);
        s.SetInt("bonus_claimed", 1);
    });
    Open();
    Frames(1);
    // Claimed at first, so the amount is hidden and the 12 stored coins are never paid out.
    EXPECT_EQ(TextOf("BonusPanel/coinText"), " ???");
    EXPECT_EQ(TextOf("BonusPanel/countdown2Text").substr(0, 7), "00:00:0");
    // One second more than the offer had left, enough for the countdown to reach zero and the next
    // offer to be made.
    Seconds(6.0f);
    EXPECT_TRUE(Shown("BonusPanel/mainPanel"));
    const int coins = world->Store().GetInt("bonus_coin");
    EXPECT_EQ(TextOf("BonusPanel/coinText"), "+ " + std::to_string(coins));
    // The total equals the new offer's coins alone, which shows that it was granted once and that
    // the old offer added nothing.
    EXPECT_EQ(Data().GetTotalCoin(), coins);
    const auto end = DateTime::Parse(world->Store().GetString("bonus_end_time"));
    ASSERT_TRUE(end);
    // Some of the 300 seconds have already run since the offer was made, so the check allows for
    // up to a minute.
    EXPECT_GT(end->SecondsSince(Now()), 4 * 60) << "the next offer lasts five minutes";
}

TEST_F(BonusPanelTest, PresentIconOnlyOverTheHolidays) {
    struct Case {
        DateTime day;
        bool shown;
    };
    // The span crosses the year's end: 24 December and 1 January are its outermost shown days, 23
    // December and 2 January the first hidden ones on either side.
    const Case cases[] = {
        {DateTime::FromCivil(2026, 12, 24, 12), true},  {DateTime::FromCivil(2026, 12, 31, 12), true},
        {DateTime::FromCivil(2027, 1, 1, 12), true},    {DateTime::FromCivil(2027, 1, 2, 12), false},
        {DateTime::FromCivil(2026, 12, 23, 12), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.ToText());
        // The launch takes its clock from this value, so it has to be set first.
        start = c.day;
        Launch();
        Open();
        EXPECT_EQ(Shown("BonusPanel/presentIcon"), c.shown);
        // Ends this game so the next pass can launch a fresh one with its own date.
        TearDownWorld();
    }
}

TEST_F(BonusPanelTest, RatePromptFromTheThirdLaunchUntilAnswered) {
    struct Case {
        int storedLaunches;  // before this launch; -1: none
        int answered;
        bool shown;
    };
    const Case cases[] = {{-1, 0, false}, {1, 0, false}, {2, 0, true}, {9, 0, true}, {2, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedLaunches);
        Launch([&](IPreferenceStore& s) {
            if (c.storedLaunches >= 0) s.SetInt("play_time", c.storedLaunches);
            s.SetInt("rate_app", c.answered);
        });
        Open();
        EXPECT_EQ(Shown("BonusPanel/ratePanel"), c.shown);
        EXPECT_FLOAT_EQ(Height(), c.shown ? BonusPanel::HEIGHT_WITH_RATE : BonusPanel::HEIGHT);
        if (c.shown) {
            EXPECT_EQ(TextOf("BonusPanel/rateText"), Text(TextKeys::RATE1));
            EXPECT_EQ(TextOf("BonusPanel/yesText"), Text(TextKeys::YES));
            EXPECT_EQ(TextOf("BonusPanel/noText"), Text(TextKeys::NO));
        }
        TearDownWorld();
    }
}

TEST_F(BonusPanelTest, RatePromptAnswers) {
    struct Case {
        const char* name;
        std::vector<const char*> taps;
        RuntimePlatform platform;
        const char* report;
        std::string url;  // empty: no page opened
    };
    const Case cases[] = {
        {"yes, then sure",
         {"yesButton", "yesButton"},
         RuntimePlatform::Android,
         "yes",
         std::string(GameData::ANDROID_URL)},
        {"yes, then sure on iPhone",
         {"yesButton", "yesButton"},
         RuntimePlatform::IPhone,
         "yes",
         std::string(GameData::IOS_URL)},
        {"yes, then sure on desktop",
         {"yesButton", "yesButton"},
         RuntimePlatform::Desktop,
         "yes",
         std::string(GameData::ANDROID_URL)},
        {"yes, then no", {"yesButton", "noButton"}, RuntimePlatform::Android, "no", ""},
        {"no at once", {"noButton"}, RuntimePlatform::Android, "no", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform = c.platform;
        Launch([](IPreferenceStore& s) { s.SetInt("play_time", 4); });
        Seconds(0.7f);
        Open();
        Seconds(0.7f);  // popped in
        for (size_t i = 0; i < c.taps.size(); ++i) {
            if (i == 1) {
                EXPECT_EQ(TextOf("BonusPanel/rateText"), Text(TextKeys::RATE2));
                EXPECT_EQ(TextOf("BonusPanel/yesText"), Text(TextKeys::SURE));
                EXPECT_TRUE(world->App().openedUrls.empty()) << "the first yes only asks again";
            }
            Tap(std::string("BonusPanel/") + c.taps[i]);
        }
        EXPECT_FALSE(Shown("BonusPanel/ratePanel"));
        EXPECT_FLOAT_EQ(Height(), BonusPanel::HEIGHT);
        EXPECT_EQ(world->Store().GetInt("rate_app"), 1);
        EXPECT_TRUE(Reported("rateApp", "type", std::string(c.report)));
        EXPECT_EQ(world->App().openedUrls,
                  c.url.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.url});
        // Answered for good.
        Tap("BonusPanel/closeButton");
        Open();
        EXPECT_FALSE(Shown("BonusPanel/ratePanel"));
        TearDownWorld();
    }
}

TEST_F(BonusPanelTest, BackKeyClosesOnlyAfterThePopIn) {
    Launch();
    Journal j;
    Listen(j);
    Open();
    Back();  // popping in
    EXPECT_TRUE(Shown("BonusPanel/mainPanel"));
    // Covers the events too: a refused key must neither store the total nor resume home.
    EXPECT_TRUE(j.raised.empty());
    Seconds(0.7f);
    Back();
    EXPECT_FALSE(Shown("BonusPanel/mainPanel"));
    // The total is raised before the resume, even when it is 0, so listeners to the resume already
    // find it booked.
    EXPECT_EQ(j.raised, (std::vector<std::string>{"TotalCoinSet 0", "GameResume"}));
}

TEST_F(BonusPanelTest, ASecondGrantRestartsTheToast) {
    Launch([](IPreferenceStore& s) { s.SetInt("coin", 100); });
    Hub().BonusCoin(20);
    Seconds(1.0f);
    Hub().BonusCoin(30);
    Seconds(1.0f);
    EXPECT_TRUE(Shown("BonusCoinPanel/mainPanel")) << "the first grant's slide-away was dropped";
    EXPECT_EQ(TextOf("BonusCoinPanel/coinText"), "+ 30");
    Seconds(0.7f);
    EXPECT_FALSE(Shown("BonusCoinPanel/mainPanel"));
    EXPECT_EQ(Data().GetTotalCoin(), 150);
}

}  // namespace
}  // namespace zentrak
