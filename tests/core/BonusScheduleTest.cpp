/*
 * Checks how GameData schedules timed bonus offers: when one may replace another, how long it
 * lasts, its kind, coins and required score. The daily video coin, the free coin gift and the
 * launch count are covered too. A test prepares the fixture's clock, store and random seed, calls
 * GameData through Data(), then compares both the answers and the keys left in the store.
 * ResetData followed by Data() plays a new launch over the same store.
 */
#include <set>
#include <string>

#include "core/GameData.h"
#include "platform/base/Log.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

using test::GameTest;

class BonusScheduleTest : public GameTest {
protected:
    // The parse result is dereferenced unchecked, so call this only once a readable end moment has
    // been stored.
    DateTime StoredEnd() const { return *DateTime::Parse(store.GetString("bonus_end_time")); }
    // Works on the raw stored end, so after a clock set back it shows the uncut wait until
    // GameData has rewritten that end.
    int64_t SecondsLeft() const { return StoredEnd().Seconds() - clock.Now().Seconds(); }
    // Stores an offer that has just ended, as a previous launch would have left it.
    void StoreEndedOffer(int claimedNumber) {
        // An end equal to now leaves 0 seconds, which already counts as ended, so CheckNewBonus
        // can replace the offer without the clock moving.
        store.SetString("bonus_end_time", clock.Now().ToText());
        // The count picks the next offer's length and, from 0 to 2, its kind, unless the level
        // overrides the kind: 0 gives a free offer of 5 minutes, 1 a score offer of 20.
        store.SetInt("bonus_claimed_number", claimedNumber);
    }
};

// On an empty store the first check makes no offer; it writes a record that is already claimed and
// ends in 12 seconds. That record does not raise the claim count, so what follows it is offer
// number 0.
TEST_F(BonusScheduleTest, FirstCheckStoresAClaimedPlaceholder) {
    GameData& d = Data();
    EXPECT_FALSE(d.CheckNewBonus());
    EXPECT_EQ(SecondsLeft(), 12);
    EXPECT_EQ(store.GetInt("bonus_type", -1), GameData::BONUS_NONE);
    EXPECT_EQ(store.GetInt("bonus_coin", -1), 0);
    EXPECT_EQ(store.GetInt("bonus_claimed", -1), 1);
    EXPECT_TRUE(d.isBonusClaimed());
    EXPECT_TRUE(d.CheckBonus());

    clock.AdvanceSeconds(11);
    EXPECT_FALSE(d.CheckNewBonus());
    EXPECT_TRUE(d.CheckBonus());
    clock.AdvanceSeconds(1);  // exactly at the end: 0 seconds left
    EXPECT_FALSE(d.CheckBonus());
    EXPECT_TRUE(d.CheckNewBonus());
    // Offer number 0: free, 5 minutes, unclaimed.
    EXPECT_EQ(store.GetInt("bonus_type"), GameData::BONUS_FREE);
    EXPECT_EQ(SecondsLeft(), 5 * 60);
    EXPECT_FALSE(d.isBonusClaimed());
    EXPECT_EQ(store.GetInt("bonus_claimed"), 0);
    // The offer made above is now running, so asking again must not replace it.
    EXPECT_FALSE(d.CheckNewBonus());
}

TEST_F(BonusScheduleTest, DurationAndKindByClaimCount) {
    struct Case {
        // Counts of 5 and more share the 8 hour length, and a negative count falls into the same
        // case.
        int claimed;
        int64_t seconds;
        int forcedType;  // -1: drawn
    } cases[] = {
        {0, 5 * 60, GameData::BONUS_FREE},
        {1, 20 * 60, GameData::BONUS_SCORE},
        {2, 60 * 60, GameData::BONUS_SCORE},
        {3, 2 * 3600, -1},
        {4, 4 * 3600, -1},
        {5, 8 * 3600, -1},
        {7, 8 * 3600, -1},
        {-3, 8 * 3600, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("claimed " + std::to_string(c.claimed));
        std::set<int> types;
        // A forced kind must come out alike under all 40 seeds, while a drawn kind must show both
        // values at least once; hence the comparison of whole sets.
        for (uint32_t seed = 0; seed < 40; ++seed) {
            random.Seed(seed);
            store.Clear();
            GameData& d = Data();
            StoreEndedOffer(c.claimed);
            ASSERT_TRUE(d.CheckNewBonus());
            EXPECT_EQ(SecondsLeft(), c.seconds);
            types.insert(store.GetInt("bonus_type"));
            ResetData();
        }
        if (c.forcedType >= 0) {
            EXPECT_EQ(types, std::set<int>{c.forcedType});
        } else {
            EXPECT_EQ(types, (std::set<int>{GameData::BONUS_SCORE, GameData::BONUS_FREE}));
        }
    }
}

// From the fourth offer on, one in three is free coins: a wide bound over many draws of one seed.
TEST_F(BonusScheduleTest, AThirdOfTheLaterOffersAreFree) {
    constexpr int kDraws = 600;
    int free = 0;
    for (int i = 0; i < kDraws; ++i) {
        store.Clear();
        // Counts run from 3 to 7, so the draw is exercised at the 2, 4 and 8 hour lengths. The
        // generator is not reseeded in the loop, which makes the 600 draws one continuous
        // sequence.
        StoreEndedOffer(3 + i % 5);
        ASSERT_TRUE(Data().CheckNewBonus());
        if (store.GetInt("bonus_type") == GameData::BONUS_FREE) ++free;
        ResetData();
    }
    // The expected number is 200 of 600. The two bounds accept 151 to 249, so odds of one in two,
    // about 300, would fail.
    EXPECT_GT(free, kDraws / 4);
    EXPECT_LT(free, kDraws * 5 / 12);
}

// The claim raises the stored count from 0 to 1, and that count makes the following offer a 20
// minute score offer. The claim does not end the running offer early: the clock still has to pass
// its 5 minutes.
TEST_F(BonusScheduleTest, ClaimAdvancesTheScheduleAndIsReported) {
    GameData& d = Data();
    StoreEndedOffer(0);
    ASSERT_TRUE(d.CheckNewBonus());
    EXPECT_EQ(d.GetBonusData().type, GameData::BONUS_FREE);
    d.ClaimBonus();
    EXPECT_TRUE(d.isBonusClaimed());
    EXPECT_EQ(store.GetInt("bonus_claimed"), 1);
    EXPECT_EQ(store.GetInt("bonus_claimed_number"), 1);

    clock.AdvanceSeconds(5 * 60);
    ASSERT_TRUE(d.CheckNewBonus());
    EXPECT_EQ(SecondsLeft(), 20 * 60);
    EXPECT_EQ(store.GetInt("bonus_type"), GameData::BONUS_SCORE);
}

// The count stays at 1 when an offer runs out unclaimed, so the next one has the same 20 minutes
// again.
TEST_F(BonusScheduleTest, AnOfferEndingUnclaimedDoesNotAdvanceTheSchedule) {
    GameData& d = Data();
    StoreEndedOffer(1);
    ASSERT_TRUE(d.CheckNewBonus());
    clock.AdvanceSeconds(20 * 60);
    ASSERT_TRUE(d.CheckNewBonus());
    EXPECT_EQ(SecondsLeft(), 20 * 60);
    EXPECT_EQ(store.GetInt("bonus_claimed_number"), 1);
}

// Score offers: each adds the score level's head start plus 20 to the stored requirement; an ended
// score offer that this process has read gives its 20 back before the next one is made.
TEST_F(BonusScheduleTest, RequiredScore) {
    struct Case {
        const char* name;
        int scoreLevel;
        // Whether GetBonusData is called while the first offer runs. Without that call the ended
        // offer's 20 is not given back, and the requirement grows by the full step.
        bool readBeforeExpiry;
        // The requirement starts at 40. Level 0 gives 40 + 0 + 20 = 60; then 60 - 20 + 20 = 60 if
        // read, or 60 + 20 = 80 if not. Level 3 gives 40 + 18 + 20 = 78, then 78 - 20 + 38 = 96.
        // Level 14, held to 10, has a head start of 60: 40 + 60 + 20 = 120, then 120 + 80 = 200
        // unread.
        int afterFirst;
        int afterSecond;
    } cases[] = {
        {"level 0, record read", 0, true, 60, 60},
        {"level 0, record never filled", 0, false, 60, 80},
        {"level 3 adds 18 + 20", 3, true, 78, 96},
        {"stored level beyond the table counts as 10", 14, false, 120, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.Clear();
        store.SetInt("score_level", c.scoreLevel);
        ResetData();
        GameData& d = Data();
        StoreEndedOffer(1);  // forces a score offer
        ASSERT_TRUE(d.CheckNewBonus());
        EXPECT_EQ(store.GetInt("bonus_required_score2"), c.afterFirst);
        if (c.readBeforeExpiry) {
            EXPECT_EQ(d.GetBonusData().requiredScore, c.afterFirst);
            EXPECT_EQ(d.GetBonusData().type, GameData::BONUS_SCORE);
        }
        clock.AdvanceSeconds(20 * 60);
        ASSERT_TRUE(d.CheckNewBonus());
        EXPECT_EQ(store.GetInt("bonus_type"), GameData::BONUS_SCORE);
        EXPECT_EQ(store.GetInt("bonus_required_score2"), c.afterSecond);
    }
}

// Level 48 overrides both the forced score offer of count 1 and the draw of count 6. Level 49 is
// the control: its score offers are certain from count 1, so a free one can only come from the
// draw.
TEST_F(BonusScheduleTest, Level48AlwaysGetsFreeOffers) {
    for (int level : {48, 49}) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::set<int> types;
        for (uint32_t seed = 0; seed < 40; ++seed) {
            random.Seed(seed);
            store.Clear();
            store.SetInt("level", level);
            ResetData();
            GameData& d = Data();
            StoreEndedOffer(1);  // a score offer unless the level overrides it
            ASSERT_TRUE(d.CheckNewBonus());
            types.insert(store.GetInt("bonus_type"));
            // Planting a new ended offer overwrites the end of the one just made, so no waiting is
            // needed between the two checks.
            StoreEndedOffer(6);
            ASSERT_TRUE(d.CheckNewBonus());
            types.insert(store.GetInt("bonus_type"));
        }
        if (level == 48) {
            EXPECT_EQ(types, std::set<int>{GameData::BONUS_FREE});
        } else {
            EXPECT_EQ(types, (std::set<int>{GameData::BONUS_SCORE, GameData::BONUS_FREE}));
        }
    }
}

// The holiday runs from 24 December through 1 January, both included; the cases sit on each side
// of both edges.
TEST_F(BonusScheduleTest, HolidayDoublesTheCoins) {
    struct Case {
        int month, day;
        bool holiday;
    } cases[] = {{12, 23, false}, {12, 24, true}, {12, 31, true},
                 {1, 1, true},    {1, 2, false},  {6, 24, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "-" + std::to_string(c.day));
        // One minute before midnight, so the last day, 1 January, must count as a holiday up to
        // its end.
        clock.Set(DateTime::FromCivil(2026, c.month, c.day, 23, 59, 0));
        // Emptied for each case, so that the date found in the log below comes from this case's
        // check.
        Log::Reset();
        Log::SetCapture(true);
        EXPECT_EQ(Data().CheckHoliday(), c.holiday);
        EXPECT_TRUE(Log::Contains(std::to_string(c.month) + "-" + std::to_string(c.day)));

        std::set<int> freeCoins, scoreCoins;
        // Enough seeds for each of the 20 possible score amounts to turn up; the set comparison
        // fails on a missing amount as well as on one out of range.
        for (uint32_t seed = 0; seed < 300; ++seed) {
            random.Seed(seed);
            StoreEndedOffer(0);
            ASSERT_TRUE(Data().CheckNewBonus());
            freeCoins.insert(store.GetInt("bonus_coin"));
            StoreEndedOffer(1);
            ASSERT_TRUE(Data().CheckNewBonus());
            scoreCoins.insert(store.GetInt("bonus_coin"));
        }
        // Doubling applies to the drawn amount, not to the range: free offers give 20, 22, up to
        // 30, and score offers 100, 102, up to 138, with no odd amounts.
        const int k = c.holiday ? 2 : 1;
        std::set<int> expectedFree, expectedScore;
        for (int v = 10; v <= 15; ++v) expectedFree.insert(v * k);
        for (int v = 50; v <= 69; ++v) expectedScore.insert(v * k);
        EXPECT_EQ(freeCoins, expectedFree);
        EXPECT_EQ(scoreCoins, expectedScore);
    }
}

// GetBonusData returns a reference to one record that it refills, so the checks on the empty state
// must come before the second call, which changes what the first reference shows.
TEST_F(BonusScheduleTest, GetBonusDataReadsTheStore) {
    GameData& d = Data();
    const BonusData& empty = d.GetBonusData();
    EXPECT_EQ(empty.type, 0);
    EXPECT_EQ(empty.requiredScore, 0);  // no offer yet, although the requirement is stored
    EXPECT_EQ(empty.endTime, "");

    StoreEndedOffer(1);
    ASSERT_TRUE(d.CheckNewBonus());
    const BonusData& offer = d.GetBonusData();
    EXPECT_EQ(&offer, &empty);  // always the same record
    EXPECT_EQ(offer.type, GameData::BONUS_SCORE);
    EXPECT_EQ(offer.coin, store.GetInt("bonus_coin"));
    EXPECT_EQ(offer.requiredScore, 60);
    EXPECT_EQ(offer.endTime, clock.Now().AddMinutes(20).ToText());
}

// A moment that is present but unreadable is treated unlike an absent one. An absent end gets the
// 12 second record and an absent video time means the video is available; here both checks answer
// false and the stored text stays.
TEST_F(BonusScheduleTest, UnparsableStoredMomentsAnswerNotNow) {
    for (const char* text : {"", "garbage", "2026-13-01 00:00:00", "12/31/2026 10:00:00 PM"}) {
        SCOPED_TRACE(text);
        store.Clear();
        ResetData();
        GameData& d = Data();
        store.SetString("bonus_end_time", text);
        store.SetString("free_video_coin_time", text);
        EXPECT_FALSE(d.CheckNewBonus());
        EXPECT_FALSE(d.CheckBonus());
        EXPECT_EQ(store.GetString("bonus_end_time"), text);  // nothing replaced
        EXPECT_FALSE(store.HasKey("bonus_type"));
        EXPECT_FALSE(d.CheckFreeVideoCoin());
        EXPECT_EQ(d.GetFreeVideoCoinTime(), clock.Now().AddDays(1));
    }
}

// CheckFreeCoin returns how many gifts have been claimed, not a yes or no; ClaimFreeCoin adds one
// to the stored count.
TEST_F(BonusScheduleTest, FreeCoinGift) {
    GameData& d = Data();
    EXPECT_EQ(d.CheckFreeCoin(), 0);
    d.ClaimFreeCoin();
    EXPECT_EQ(d.CheckFreeCoin(), 1);
    d.ClaimFreeCoin();
    EXPECT_EQ(d.CheckFreeCoin(), 2);
    EXPECT_EQ(store.GetInt("free_coin"), 2);
}

TEST_F(BonusScheduleTest, VideoCoinsOncePerDay) {
    GameData& d = Data();
    EXPECT_TRUE(d.CheckFreeVideoCoin());
    EXPECT_EQ(d.GetFreeVideoCoinTime(), clock.Now().AddDays(1));  // absent: a day from now
    const DateTime claimedAt = clock.Now();
    d.ClaimFreeVideoCoin();
    EXPECT_FALSE(d.CheckFreeVideoCoin());
    EXPECT_EQ(d.GetFreeVideoCoinTime(), claimedAt.AddHours(24));
    // One second short of the 24 hours the video is still refused; the last second, reaching
    // exactly 0 left, opens it.
    clock.AdvanceSeconds(24 * 3600 - 1);
    EXPECT_FALSE(d.CheckFreeVideoCoin());
    EXPECT_EQ(d.GetFreeVideoCoinTime(), claimedAt.AddHours(24));
    clock.AdvanceSeconds(1);
    EXPECT_TRUE(d.CheckFreeVideoCoin());
}

// The last day of the year 9999: what the game writes there must read back, or the video and the
// offers never come back.
TEST_F(BonusScheduleTest, MomentsPastTheYear9999ReadBack) {
    GameData& d = Data();
    clock.Set(DateTime::FromCivil(9999, 12, 31, 12, 0, 0));
    d.ClaimFreeVideoCoin();
    EXPECT_EQ(store.GetString("free_video_coin_time"), "10000-01-01 12:00:00");
    EXPECT_FALSE(d.CheckFreeVideoCoin());
    EXPECT_EQ(d.GetFreeVideoCoinTime(), clock.Now().AddHours(24));
    clock.AdvanceSeconds(24 * 3600);
    EXPECT_TRUE(d.CheckFreeVideoCoin());

    // Eight hours from 20:00 end at 04:00 on the first day of the year 10000, so the end is stored
    // with a five-digit year and has to parse again for each check below.
    clock.Set(DateTime::FromCivil(9999, 12, 31, 20, 0, 0));
    StoreEndedOffer(7);
    ASSERT_TRUE(d.CheckNewBonus());
    EXPECT_EQ(SecondsLeft(), 8 * 3600);
    EXPECT_TRUE(d.CheckBonus());
    clock.AdvanceSeconds(8 * 3600);
    EXPECT_FALSE(d.CheckBonus());
    EXPECT_TRUE(d.CheckNewBonus());
}

// A clock set back never makes a wait longer than the game sets it: the time left is cut to the
// offer's own length (a day for the video) and stays so, so that the wait runs out.
TEST_F(BonusScheduleTest, AClockSetBackCannotLengthenAWaitPastItsOwnLength) {
    struct Case {
        const char* what;
        int claimedNumber;     // offers claimed when this one was made
        // Claiming raises the count, yet the limit must remain that of the offer in force: the
        // first offer, claimed, has count 1 but is cut to 5 minutes, not to the 20 of the next
        // one.
        bool claimAfterwards;  // the offer is claimed before the clock goes back
        int64_t length;
    } cases[] = {
        {"first offer, unclaimed", 0, false, 5 * 60},
        {"first offer, claimed", 0, true, 5 * 60},
        {"third offer, claimed", 2, true, 60 * 60},
        {"late offer, unclaimed", 7, false, 8 * 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.Clear();
        ResetData();
        GameData& d = Data();
        clock.Set(DateTime::FromCivil(2030, 6, 1, 12, 0, 0));
        StoreEndedOffer(c.claimedNumber);
        ASSERT_TRUE(d.CheckNewBonus());
        if (c.claimAfterwards) {
            d.GetBonusData();
            d.ClaimBonus();
        }
        // Six years back, so the stored end lies far beyond the length of any offer.
        clock.Set(DateTime::FromCivil(2024, 6, 1, 12, 0, 0));
        // This call has to precede SecondsLeft: it writes the shortened end to the store, and
        // SecondsLeft reads only the store.
        EXPECT_TRUE(d.CheckBonus());
        EXPECT_EQ(SecondsLeft(), c.length);
        EXPECT_EQ(*DateTime::Parse(d.GetBonusData().endTime), clock.Now().AddSeconds(c.length));
        // The shortened end must hold still while time passes. Were it counted anew from now at
        // each check, the wait would never run out.
        clock.AdvanceSeconds(c.length - 1);
        EXPECT_FALSE(d.CheckNewBonus());
        clock.AdvanceSeconds(1);
        EXPECT_TRUE(d.CheckNewBonus());
    }

    // The placeholder before the first offer lasts 12 seconds.
    store.Clear();
    ResetData();
    clock.Set(DateTime::FromCivil(2030, 6, 1, 12, 0, 0));
    EXPECT_FALSE(Data().CheckNewBonus());
    clock.Set(DateTime::FromCivil(2024, 6, 1, 12, 0, 0));
    EXPECT_TRUE(Data().CheckBonus());
    EXPECT_EQ(SecondsLeft(), 12);

    // The video: a day at most.
    clock.Set(DateTime::FromCivil(2030, 6, 1, 12, 0, 0));
    Data().ClaimFreeVideoCoin();
    clock.Set(DateTime::FromCivil(2024, 6, 1, 12, 0, 0));
    // Here the getter is the first call after the clock change, so it must apply the one day limit
    // itself without relying on CheckFreeVideoCoin.
    EXPECT_EQ(Data().GetFreeVideoCoinTime(), clock.Now().AddHours(24));
    EXPECT_FALSE(Data().CheckFreeVideoCoin());
    clock.AdvanceSeconds(24 * 3600);
    EXPECT_TRUE(Data().CheckFreeVideoCoin());
}

// Within its own length a clock set back still lengthens the wait, as the clock says.
TEST_F(BonusScheduleTest, AClockSetBackWithinTheLengthIsTakenAsItComes) {
    // The offer lasts 8 hours. Three hours forward and two back leave the clock 1 hour after the
    // start, so 7 hours remain; that is under 8, and the stored end must stay unchanged.
    GameData& d = Data();
    StoreEndedOffer(7);
    ASSERT_TRUE(d.CheckNewBonus());
    const std::string end = store.GetString("bonus_end_time");
    clock.AdvanceSeconds(3 * 3600);
    clock.AdvanceSeconds(-2 * 3600);
    EXPECT_EQ(SecondsLeft(), 7 * 3600);
    EXPECT_TRUE(d.CheckBonus());
    EXPECT_EQ(store.GetString("bonus_end_time"), end);

    const DateTime claimedAt = clock.Now();
    d.ClaimFreeVideoCoin();
    const std::string video = store.GetString("free_video_coin_time");
    // The same shift leaves 23 of the video's 24 hours, again within the limit, so its stored time
    // is kept too.
    clock.AdvanceSeconds(3 * 3600);
    clock.AdvanceSeconds(-2 * 3600);
    EXPECT_EQ(d.GetFreeVideoCoinTime(), claimedAt.AddHours(24));
    EXPECT_EQ(store.GetString("free_video_coin_time"), video);
}

// Covers the launch count and the stored rate flag that such a prompt can be decided from; the
// prompt itself is not shown here.
TEST_F(BonusScheduleTest, RatePromptFromTheThirdLaunch) {
    EXPECT_EQ(Data().GetPlayTime(), 1);
    EXPECT_EQ(Data().GetRateApp(), 0);
    ResetData();
    // Two resets with no Data() between them add only one launch: the count rises when Data()
    // makes a new GameData, not when the old one is dropped.
    ResetData();
    EXPECT_EQ(Data().GetPlayTime(), 2);
    ResetData();
    GameData& third = Data();
    EXPECT_EQ(third.GetPlayTime(), 3);
    third.SetRateApp();
    EXPECT_EQ(third.GetRateApp(), 1);
    EXPECT_EQ(store.GetInt("rate_app"), 1);
}

}  // namespace
}  // namespace zentrak
