// The shop screens' sounds follow the sound setting: each reward or purchase sounds once with the
// setting on and never with it off.

#include "ShopWorld.h"
#include "core/GameController.h"

namespace zentrak {
namespace {

using PanelSoundTest = test::ShopWorld;

TEST_F(PanelSoundTest, PurchasesAndRewardsSoundOnlyWithTheSoundOn) {
    for (const bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn);
        Launch([&](IPreferenceStore& s) {
            s.SetInt("coin", 500);
            s.SetInt("sound_on", soundOn ? 1 : 0);
        });
        world->Audio().ClearEntries();
        const int expected = soundOn ? 1 : 0;

        Tap("HomePanel/shopButton");
        Seconds(0.5f);
        Tap("ShopPanel/shieldItemPurchaseButton");
        EXPECT_EQ(world->Audio().CountPlays("buy"), expected);
        Tap("ShopPanel/closeButton");
        Seconds(1.0f);

        Tap("HomePanel/shop2Button");
        Seconds(0.5f);
        Tap("Shop2Panel/freeButton");
        Tap("Shop2Panel/videoButton");
        world->Shop().Ads().Finish();
        EXPECT_EQ(world->Audio().CountPlays("reward"), 2 * expected);
        Tap("Shop2Panel/closeButton");
        Seconds(1.0f);

        world->Audio().ClearEntries();
        Hub().BonusCoin(10);  // the toast
        EXPECT_EQ(world->Audio().CountPlays("reward"), expected);
        TearDownWorld();
    }
}

}  // namespace
}  // namespace zentrak
