// Two worlds in one process: each has its own hub, player data and texts, so neither hears nor
// sees the other, whether they run one after the other, side by side in one thread, or at the
// same time on two threads.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

#include "app/script/PlayfieldScriptVerbs.h"
#include "app/world/GameWorld.h"
#include "app/world/PlayfieldScene.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

GameWorldOptions Options(uint32_t seed) {
    GameWorldOptions options;
    options.seed = seed;
    options.assetsDir = ZENTRAK_ASSETS_DIR;
    return options;
}

// What the autopilot's game did, frame by frame: every raise with its payload and where the ball was.
std::string AutopilotTrace(uint32_t seed, int frames) {
    std::string trace;
    int frame = 0;
    GameWorldOptions options = Options(seed);
    options.onRaise = [&](const char* event, const char* payload) {
        trace += std::to_string(frame) + " " + event + " " + payload + "\n";
    };
    GameWorld world(options);
    world.Build();
    world.Playfield().SetAutopilot(true, world.Input(), seed);
    for (frame = 0; frame < frames; ++frame) {
        world.Tick();
        trace += PlayfieldScriptVerbs::BallTrace(world) + "\n";
    }
    return trace;
}

TEST(TwoWorldsTest, TwoWorldsOnTwoThreadsEachPlayAsAlone) {
    test::ResetGlobals();
    constexpr int kFrames = 1500;  // home, ready, the run and its climb
    const std::string alone7 = AutopilotTrace(7, kFrames);
    const std::string alone8 = AutopilotTrace(8, kFrames);
    ASSERT_NE(alone7, alone8);  // the seeds lead apart, so a mix-up shows
    ASSERT_NE(alone7.find("OnGameStart"), std::string::npos);

    std::string together7, together8;
    std::thread first([&] { together7 = AutopilotTrace(7, kFrames); });
    std::thread second([&] { together8 = AutopilotTrace(8, kFrames); });
    first.join();
    second.join();
    EXPECT_TRUE(together7 == alone7) << "seed 7 played differently beside another world";
    EXPECT_TRUE(together8 == alone8) << "seed 8 played differently beside another world";
    test::ResetGlobals();
}

TEST(TwoWorldsTest, WorldsInOneThreadKeepTheirDataAndEventsApart) {
    test::ResetGlobals();
    int heardInB = 0;
    GameWorldOptions optionsB = Options(2);
    optionsB.onRaise = [&](const char*, const char*) { ++heardInB; };
    GameWorld a(Options(1)), b(optionsB);
    a.Store().SetInt("coin", 10);
    a.Build();
    b.Build();
    for (int i = 0; i < 30; ++i) {
        a.Tick();
        b.Tick();
    }
    const int heardBefore = heardInB;

    a.Hub().TotalCoinSet(a.Data().GetTotalCoin() + 1);  // a coin added in a
    EXPECT_EQ(a.Data().GetTotalCoin(), 11);
    EXPECT_EQ(a.Store().GetInt("coin"), 11);
    EXPECT_EQ(b.Data().GetTotalCoin(), 0);
    EXPECT_EQ(b.Store().GetInt("coin", 0), 0);
    EXPECT_EQ(heardInB, heardBefore);  // b's hub heard nothing of it

    b.Texts().SetLanguage("fr");  // b's texts change; a's stay English
    EXPECT_EQ(a.Texts().GetText("yes"), "Yes");
    EXPECT_NE(b.Texts().GetText("yes"), "Yes");
    test::ResetGlobals();
}

}  // namespace
}  // namespace zentrak
