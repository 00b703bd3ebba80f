// Stored values: a save holding whatever the data says under each key (extremes, texts where
// numbers belong, unreadable moments), then the player data loaded from it and a run of the
// operations the screens call, on a clock that jumps either way. Two launches on the same save.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "core/GameController.h"
#include "core/GameData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/DateTime.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/Random.h"
#include "platform/base/Services.h"

using namespace zentrak;

namespace {

// Each key draws one choice from 0 to 3, so a single save mixes absent, numeric and text values,
// with no regard for the type the game expects under that key. Once the input is used up the
// provider answers with the low end of a range, here 0, so the keys left over stay absent.
void FillStore(FuzzedDataProvider& in, MemoryPreferenceStore& store) {
    for (std::string_view key : GameData::STORED_KEYS) {
        switch (in.ConsumeIntegralInRange(0, 3)) {
            case 0:
                break;  // absent
            case 1:
                store.SetInt(key, in.ConsumeIntegral<int32_t>());
                break;
            case 2:  // near the ends of the range, or small
                store.SetInt(key, in.PickValueInArray({INT32_MIN, INT32_MIN + 1, -1, 0, 1, 2, 48, 49, 50,
                                                       INT32_MAX - 1, INT32_MAX}));
                break;
            default:
                store.SetString(key, in.ConsumeRandomLengthString(24));
                break;
        }
    }
}

// Stops after 40 steps, which bounds the time one input can take, or as soon as the bytes are
// gone. Without that second check an exhausted input would go on choosing case 0.
void Play(FuzzedDataProvider& in, ManualClock& clock, GameData& d) {
    for (int step = 0; step < 40 && in.remaining_bytes() > 0; ++step) {
        switch (in.ConsumeIntegralInRange(0, 16)) {
            case 0:
                d.NextLevel();
                break;
            case 1:
                d.PrevLevel();
                break;
            case 2:  // the upgrade shop offers the next level only when the table has it
                // The stored level may be any number, so the maximum alone is no guard: the row
                // for the next level is looked up too, and a null one skips the upgrade.
                if (d.GetSpeedLevel() < d.speedLevelMax)
                    if (const PowerupData* next = d.GetSpeedLevelData(d.GetSpeedLevel() + 1))
                        d.OnSpeedLevelUp(*next);
                break;
            case 3:
                if (d.GetScoreLevel() < d.scoreLevelMax)
                    if (const PowerupData* next = d.GetScoreLevelData(d.GetScoreLevel() + 1))
                        d.OnScoreLevelUp(*next);
                break;
            case 4:
                // Both purchases are called without looking at the coins first, so they meet
                // whatever total the save holds.
                d.OnShieldItemPurchase(d.GetShieldItemData());
                d.OnWingItemPurchase(d.wingItemData);
                break;
            case 5:
                d.OnTotalCoinSet(in.ConsumeIntegral<int32_t>());
                break;
            case 6:
                d.OnBestScore(in.ConsumeIntegral<int32_t>());
                break;
            case 7:
                d.OnShieldItemSet(in.ConsumeIntegral<int32_t>());
                d.OnWingItemSet(in.ConsumeIntegral<int32_t>());
                break;
            case 8:
                d.CheckNewBonus();
                d.CheckBonus();
                break;
            case 9:
                d.GetBonusData();
                if (!d.isBonusClaimed()) d.ClaimBonus();
                break;
            case 10:
                d.CreateBonus();
                break;
            case 11:
                if (d.CheckFreeCoin() == 0) d.ClaimFreeCoin();
                break;
            case 12:
                if (d.CheckFreeVideoCoin()) d.ClaimFreeVideoCoin();
                d.GetFreeVideoCoinTime();
                break;
            case 13:
                // A jump of up to 36,600 days, about a century, either way. That is 3,162,240,000
                // seconds, more than 32 bits hold, hence the LL and int64_t.
                clock.AdvanceSeconds(
                    in.ConsumeIntegralInRange<int64_t>(-100LL * 366 * 86400, 100LL * 366 * 86400));
                break;
            case 14:
                d.TrackGameStart();
                d.TrackSpeedUpgrade();
                d.TrackScoreUpgrade();
                break;
            case 15:
                if (d.GetPlayTime() >= 3 && d.GetRateApp() == 0) d.SetRateApp();
                break;
            default:
                d.CheckHoliday();
                break;
        }
    }
}

}  // namespace

// Nothing is compared here: a finding is a crash, a sanitizer report or a timeout. The save, the
// clock, the seed and the steps are drawn from one input in this order, so reordering the draws
// changes what saved inputs mean.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    MemoryPreferenceStore store;
    FillStore(in, store);
    ManualClock clock(DateTime::FromSeconds(
        in.ConsumeIntegralInRange<int64_t>(DateTime::MIN_SECONDS, DateTime::MAX_SECONDS)));
    Random random(in.ConsumeIntegral<uint32_t>());
    GameController hub;
    Services services;
    // The services are registered by address before the first launch, and they are declared
    // outside the loop so that they outlive both slots.
    services.Set<GameController>(&hub);
    services.Set<IPreferenceStore>(&store);
    services.Set<IClock>(&clock);
    services.Set<Random>(&random);
    // The second launch loads what the first one left in the store, with the clock where the jumps
    // put it. It plays on with the remaining bytes; if there are none, it only loads.
    for (int launch = 0; launch < 2; ++launch) {
        GameDataSlot data(services);  // a launch: the data read from the store again
        Play(in, clock, data.Get());
    }
    return 0;
}
