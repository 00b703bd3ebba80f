// The local services' own screens in a built world: the video stand-in, the leaderboard screen and
// the share notice follow their services, take taps and the back key, and keep touches from the game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/world/GameWorld.h"
#include "app/world/ShopScene.h"
#include "core/RewardedVideoAds.h"
#include "platform/base/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

// Builds a complete world for each test and drives it one tick at a time. Input is pushed between
// ticks and takes effect in the next one, and the screens catch up with their services during a
// tick, which is why most checks follow one.
class ServiceScreensTest : public ::testing::Test {
protected:
    ServiceScreensTest() {
        // The world works with global services, so leftovers of an earlier test are cleared before
        // it is built.
        test::ResetGlobals();
        world = std::make_unique<GameWorld>();
        world->Build();
        world->Tick();
    }
    ~ServiceScreensTest() override {
        // The world is destroyed explicitly, as the member would otherwise outlive this body and
        // be torn down after the globals had been reset.
        world.reset();
        test::ResetGlobals();
    }

    UiSystem& Ui() { return world->Ui(); }
    // A path that does not exist also counts as not shown, so a misspelled path passes a negative
    // check without notice.
    bool Shown(const char* path) {
        SceneObject* o = Ui().FindObject(path);
        return o && o->ActiveInHierarchy();
    }
    // A finger press and release at the centre of the named widget, one frame each.
    void Tap(const char* path) {
        // A failed assertion leaves only this helper; the calling test carries on.
        Selectable* control = Ui().FindControl(path);
        ASSERT_NE(control, nullptr) << path;
        // Measured once and used for both events, so the release lands where the press did even if
        // the widget moves in between.
        const Vec2 at = control->Rect()->WorldRect().Center();
        world->Input().Push(0, PointerPhase::Down, at);
        world->Tick();
        world->Input().Push(0, PointerPhase::Up, at);
        world->Tick();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) world->Tick();
    }

    std::unique_ptr<GameWorld> world;
};

TEST_F(ServiceScreensTest, VideoStandInCountsDownAndItsCloseButtonSkips) {
    std::vector<std::string> outcomes;
    RewardedVideoAds* ads = world->Shop().VideoAds();
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(Shown("RewardedVideoOverlay/screen"));
    ads->ShowAd([&](const std::string& r) { outcomes.push_back(r); });
    world->Tick();
    ASSERT_TRUE(Shown("RewardedVideoOverlay/screen"));
    Label* countdown = Ui().FindLabel("RewardedVideoOverlay/countdownText");
    ASSERT_NE(countdown, nullptr);
    // Searches for the digit alone, which leaves the wording around it free to change.
    EXPECT_NE(countdown->text.find('5'), std::string::npos) << countdown->text;
    Ticks(60);
    EXPECT_NE(countdown->text.find('4'), std::string::npos) << countdown->text;

    Tap("RewardedVideoOverlay/closeButton");
    // The outcome arrives within the two ticks of the tap, but the overlay is given one more tick
    // to hide.
    EXPECT_EQ(outcomes, std::vector<std::string>{"Skipped"});
    world->Tick();
    EXPECT_FALSE(Shown("RewardedVideoOverlay/screen"));
}

TEST_F(ServiceScreensTest, BackKeyDuringAVideoSkipsItAndGoesNoFurther) {
    std::vector<std::string> outcomes;
    world->Shop().VideoAds()->ShowAd([&](const std::string& r) { outcomes.push_back(r); });
    world->Tick();
    // The key press is queued before the probe exists, and both are handled in the single tick
    // below, so the flag stays false only if the overlay takes the key before components update.
    world->Input().PressBack();
    bool backSeenByGame = false;
    // A component that reads the key in its update, as the screens do.
    struct Probe : ComponentOf<Probe> {
        bool* seen = nullptr;
        void Update() override {
            if (Services::Get<PointerInput>().BackPressed()) *seen = true;
        }
    };
    world->GetScene().CreateObject("Probe").AddComponent<Probe>().seen = &backSeenByGame;
    world->Tick();
    EXPECT_EQ(outcomes, std::vector<std::string>{"Skipped"});
    EXPECT_FALSE(backSeenByGame);
}

TEST_F(ServiceScreensTest, VideoOverlayTakesTouchesMeantForTheGameUnderIt) {
    world->Shop().VideoAds()->ShowAd([](const std::string&) {});
    world->Tick();
    // The finger goes down on the screen at large instead of on a named control, and is not
    // released, so the pointer can still be asked who holds it.
    world->Input().Push(0, PointerPhase::Down, {360, 900});
    world->Tick();
    EXPECT_TRUE(world->Input().IsHeldByUi(0));
}

TEST_F(ServiceScreensTest, LeaderboardScreenListsTheBestScores) {
    LeaderboardLocal& lb = world->Shop().Leaderboard();
    lb.Connect();
    // Signing in takes a moment; 40 ticks are about two thirds of a second.
    Ticks(40);
    ASSERT_TRUE(lb.IsConnected());
    lb.ShowLeaderboard("lb_zentrak");
    world->Tick();
    ASSERT_TRUE(Shown("LeaderboardScreen/screen"));
    EXPECT_NE(Ui().FindLabel("LeaderboardScreen/emptyText")->text, "");
    EXPECT_FALSE(Shown("LeaderboardScreen/row1"));

    // The lower score goes in first, so the order of the rows below shows sorting by score and not
    // by arrival. The open screen must pick both up without being reopened.
    lb.SubmitScore("lb_zentrak", 140);
    lb.SubmitScore("lb_zentrak", 320);
    world->Tick();
    EXPECT_EQ(Ui().FindLabel("LeaderboardScreen/emptyText")->text, "");
    EXPECT_TRUE(Shown("LeaderboardScreen/row2"));
    EXPECT_FALSE(Shown("LeaderboardScreen/row3"));
    EXPECT_EQ(Ui().FindLabel("row1/scoreText")->text, "320");
    EXPECT_EQ(Ui().FindLabel("row2/scoreText")->text, "140");
    EXPECT_EQ(Ui().FindLabel("row2/rankText")->text, "2");
    // The world's clock starts on a fixed day in tests, which makes the date of a fresh entry
    // predictable.
    EXPECT_EQ(Ui().FindLabel("row1/dateText")->text, "2026-01-15");

    Tap("LeaderboardScreen/closeButton");
    world->Tick();
    EXPECT_FALSE(lb.IsShowing());
    EXPECT_FALSE(Shown("LeaderboardScreen/screen"));

    // Opened a second time because the close button and the back key are separate ways out.
    lb.ShowLeaderboard("lb_zentrak");
    world->Tick();
    world->Input().PressBack();
    world->Tick();
    EXPECT_FALSE(lb.IsShowing()) << "the back key closes it";
}

TEST_F(ServiceScreensTest, ShareCopiesToTheClipboardAndShowsTheNoticeBriefly) {
    Services::Get<IShareSheet>().Share("Share", "Try Zentrak ");
    // Copied within the call, before any tick, and with the trailing space kept.
    EXPECT_EQ(world->Shop().Clipboard().GetText(), "Try Zentrak ");
    world->Tick();
    EXPECT_TRUE(Shown("ShareNotice/notice"));
    EXPECT_NE(Ui().FindLabel("ShareNotice/noticeText")->text, "");
    // The whole display time in ticks, plus 2 for rounding.
    Ticks(static_cast<int>(ShareSheetLocal::kNoticeSeconds * 60) + 2);
    EXPECT_FALSE(Shown("ShareNotice/notice"));
}

}  // namespace
}  // namespace zentrak

namespace zentrak {
namespace {

TEST(DiagnosticsScene, WarmUpLabelGoesAfterHalfASecondAndTheRateLabelIsOptional) {
    for (bool fps : {false, true}) {
        SCOPED_TRACE(fps);
        test::ResetGlobals();
        {
            // The inner block destroys the world before the globals are reset after it.
            GameWorldOptions options;
            options.showFrameRate = fps;
            GameWorld world(options);
            world.Build();
            world.Tick();
            EXPECT_TRUE(world.Ui().FindObject("TextCache")->ActiveInHierarchy());
            EXPECT_FALSE(world.Ui().FindLabel("TextCache")->text.empty());
            // One second, twice the time after which the label must be gone.
            for (int i = 0; i < 60; ++i) world.Tick();
            EXPECT_FALSE(world.Ui().FindObject("TextCache")->ActiveInHierarchy());
            Label* rate = world.Ui().FindLabel("FPSCounter");
            // With the option off the label is not created at all, rather than created and hidden.
            EXPECT_EQ(rate != nullptr, fps);
            if (rate) {
                // Ticks advance time by a fixed sixtieth of a second, so the rate is exact and
                // does not depend on the machine.
                EXPECT_EQ(rate->text, "60.00 FPS");
            }
        }
        test::ResetGlobals();
    }
}

}  // namespace
}  // namespace zentrak
