// A store holding the limits of its integers (a damaged or edited save) in every key the game
// counts with: the game starts, sells, pays, plays and books a run without undefined arithmetic
// (the sanitizer build stops at the first), and the totals end where they can be held. (Items at
// the top would keep the ball from ever being lost; their counting is a GameData case.)

#include <climits>
#include <string>

#include "GameFlowFixture.h"
#include "app/world/ShopScene.h"
#include "core/GameData.h"

namespace zentrak {
namespace {

class StoredExtremesTest : public test::GameFlowFixture, public ::testing::WithParamInterface<int32_t> {};

TEST_P(StoredExtremesTest, TheGamePlaysOnThemAndTotalsSaturate) {
    const int32_t limit = GetParam();
    std::map<std::string, int> stored;
    for (const char* key : {"level", "score_level", "speed_level", "free_coin", "play_time",
                            "bonus_claimed_number", "bonus_required_score2", "best_score"})
        stored[key] = limit;
    ReachReady({.coins = limit, .stored = stored});
    EXPECT_EQ(Data().GetPlayTime(), limit == INT32_MAX ? INT32_MAX : INT32_MIN + 1);

    Tap("HomePanel/shopButton");
    Seconds(0.5f);
    Tap("ShopPanel/closeButton");
    Seconds(0.6f);

    Tap("HomePanel/shop2Button");
    Seconds(0.5f);
    Tap("Shop2Panel/videoButton");
    ASSERT_TRUE(World().Shop().Ads().Finish());
    Frame();
    // A total at the bottom is shown, and added to, as no coins.
    const int32_t paid = limit == INT32_MAX ? GameData::COIN_MAX : GameData::COIN_VIDEO;
    EXPECT_EQ(Data().GetTotalCoin(), paid);
    Back();
    Seconds(0.6f);

    ReachFirstOffer();  // offers made on the stored claim count and required score, and granted
    Seconds(1.0f);
    Back();
    Seconds(0.6f);
    ReachResult();
    EXPECT_TRUE(Shown("ResultPanel"));
}

INSTANTIATE_TEST_SUITE_P(Limits, StoredExtremesTest, ::testing::Values(INT32_MAX, INT32_MIN),
                         [](const auto& info) {
                             return std::string(info.param == INT32_MAX ? "Top" : "Bottom");
                         });

}  // namespace
}  // namespace zentrak
