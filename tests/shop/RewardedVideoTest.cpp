/*
 * Drives the ad component against the simulated video service and checks what each request reports
 * back. A request goes from ShowAd to the simulator, and the outcome returns through the callback
 * as the text Finished, Skipped or Failed. Finish and Skip answer at once, while a refused request
 * is answered from a later frame, so the tests must run frames before they expect a Failed. The
 * simulator is stepped by the scene, which means time passes only when a test asks for frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RewardedVideoAds.h"
#include "platform/base/Log.h"
#include "platform/base/Services.h"
#include "platform/services/RewardedVideoSimulator.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

// The simulator is a member of the fixture and is shared by the scene, the registry and the tests,
// so a test can change its mode or end a viewing while the component under test talks to it
// through the service interface.
class RewardedVideoTest : public test::GameTest {
protected:
    void SetUp() override {
        // Without this registration the frames would not move the countdown, and no refused
        // request would ever be answered.
        scene->AddSystem(FramePhase::Tweens, sim);
        Registry().Set<IRewardedVideo>(&sim);
        ads = &scene->CreateObject("Ads").AddComponent<RewardedVideoAds>();
    }
    // The scene holds the simulator by reference, and members of this class are destroyed before
    // those of the base fixture, so it has to be taken out first.
    void TearDown() override { scene->RemoveSystem(sim); }

    // Each request records its outcomes in its own slot.
    size_t Request() {
        outcomes.emplace_back();
        const size_t slot = outcomes.size() - 1;
        // The slot number is captured rather than a reference to the slot, because a later request
        // grows the outer vector and may move its elements.
        ads->ShowAd([this, slot](const std::string& r) { outcomes[slot].push_back(r); });
        return slot;
    }

    RewardedVideoSimulator sim;
    RewardedVideoAds* ads = nullptr;
    std::vector<std::vector<std::string>> outcomes;
};

// Every way a viewing can end gives exactly one callback with the right outcome, never inside the
// request itself. Closing early (the overlay's close button and the skip verb both call Skip) is one
// row; the button itself is tapped in ServiceScreensTest.
TEST_F(RewardedVideoTest, EveryRequestEndsInExactlyOneCallback) {
    // What the test does once the request is made; Nothing is for the modes where the service ends
    // the request by itself.
    enum class Act { RunOut, CloseEarly, FinishVerb, Nothing };
    struct Case {
        const char* name;
        RewardedVideoMode mode;
        Act act;
        const char* outcome;
    };
    const Case cases[] = {
        {"watched to the end", RewardedVideoMode::Ready, Act::RunOut, "Finished"},
        {"closed early", RewardedVideoMode::Ready, Act::CloseEarly, "Skipped"},
        {"finish verb", RewardedVideoMode::Ready, Act::FinishVerb, "Finished"},
        {"fails to show", RewardedVideoMode::Fail, Act::Nothing, "Failed"},
        {"asked while none is ready", RewardedVideoMode::Unavailable, Act::Nothing, "Failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must have ended its request before this point, since a late callback would
        // index a slot that no longer exists. After clearing, the slot is 0 again.
        outcomes.clear();
        // Finished and Failed each occur in two cases, so a log line left from the earlier one
        // would satisfy the check at the end of the loop.
        Log::Reset();
        Log::SetCapture(true);
        sim.SetMode(c.mode);
        const size_t slot = Request();
        EXPECT_TRUE(outcomes[slot].empty()) << "the callback ran inside ShowAd";
        // Half a second at 60 frames a second: enough for a refused request to be answered, and
        // short enough that a playing video is still running when it is closed or finished.
        Frames(30);
        switch (c.act) {
            case Act::RunOut:
                // The 30 frames above already count towards the video, so this passes its end with
                // room to spare; the 2 extra frames absorb rounding.
                Frames(static_cast<int>(RewardedVideoSimulator::kVideoSeconds * 60) + 2);
                break;
            case Act::CloseEarly:
                sim.Skip();
                break;
            case Act::FinishVerb:
                sim.Finish();
                break;
            case Act::Nothing:
                break;
        }
        Frames(600);  // nothing more may arrive, however long we wait
        EXPECT_FALSE(sim.IsShowing());
        // Has to be an assertion that stops the test, because the next line reads the first
        // element.
        ASSERT_EQ(outcomes[slot].size(), 1u);
        EXPECT_EQ(outcomes[slot][0], c.outcome);
        // The outcome is also the log line, unchanged.
        EXPECT_TRUE(Log::Contains(c.outcome));
    }
}

TEST_F(RewardedVideoTest, FinishedOnlyWhenTheCountdownHasRunOut) {
    const size_t slot = Request();
    ASSERT_TRUE(sim.IsShowing());
    // Stops 6 frames short of the end, then runs 8 more to land 2 past it. For a video of 5
    // seconds that is 294 frames and then 302.
    Frames(static_cast<int>(RewardedVideoSimulator::kVideoSeconds * 60) - 6);
    EXPECT_TRUE(outcomes[slot].empty());
    EXPECT_GT(sim.SecondsLeft(), 0.0f);
    Frames(8);
    EXPECT_EQ(outcomes[slot], std::vector<std::string>{"Finished"});
}

TEST_F(RewardedVideoTest, ReadinessFollowsTheModeAndTheRunningViewing) {
    EXPECT_TRUE(ads->IsAdReady());
    sim.SetMode(RewardedVideoMode::Unavailable);
    EXPECT_FALSE(ads->IsAdReady());
    sim.SetMode(RewardedVideoMode::Fail);
    EXPECT_TRUE(ads->IsAdReady()) << "a failing video is reported ready, then fails";
    sim.SetMode(RewardedVideoMode::Ready);
    Request();
    EXPECT_FALSE(ads->IsAdReady()) << "one viewing at a time";
    // No frame runs between the skip and the next check, so readiness must return as soon as the
    // viewing ends.
    sim.Skip();
    EXPECT_TRUE(ads->IsAdReady());
}

// A request made while a video plays fails on its own; the running one still ends normally.
TEST_F(RewardedVideoTest, SecondRequestDuringAViewingFailsAlone) {
    const size_t first = Request();
    const size_t second = Request();
    // One frame delivers the refusal of the second request, while the first has barely started.
    Frames(1);
    EXPECT_EQ(outcomes[second], std::vector<std::string>{"Failed"});
    EXPECT_TRUE(outcomes[first].empty());
    sim.Finish();
    Frames(10);
    EXPECT_EQ(outcomes[first], std::vector<std::string>{"Finished"});
    EXPECT_EQ(outcomes[second].size(), 1u);
    // The totals agree only if no request was lost and none was answered twice.
    EXPECT_EQ(sim.Requests(), sim.Delivered());
}

// Changing the mode while a video plays does not cut it short.
TEST_F(RewardedVideoTest, ModeChangeLeavesTheRunningViewingAlone) {
    const size_t slot = Request();
    // The mode is consulted when a viewing is requested; from then on the countdown alone decides
    // how it ends.
    sim.SetMode(RewardedVideoMode::Unavailable);
    Frames(static_cast<int>(RewardedVideoSimulator::kVideoSeconds * 60) + 2);
    EXPECT_EQ(outcomes[slot], std::vector<std::string>{"Finished"});
}

// A callback that asks for the next video (a screen that re-offers one) starts a new viewing;
// its own outcome comes later, once.
TEST_F(RewardedVideoTest, CallbackMayRequestAgain) {
    std::vector<std::string> got;
    ads->ShowAd([&](const std::string& first) {
        got.push_back(first);
        // Runs while the first outcome is still being delivered, so the service must already have
        // let go of the first viewing, or this request would be refused as a second one.
        ads->ShowAd([&](const std::string& second) { got.push_back("then " + second); });
    });
    sim.Finish();
    EXPECT_EQ(got, std::vector<std::string>{"Finished"});
    EXPECT_TRUE(sim.IsShowing());
    sim.Skip();
    EXPECT_EQ(got, (std::vector<std::string>{"Finished", "then Skipped"}));

    sim.SetMode(RewardedVideoMode::Fail);
    got.clear();
    ads->ShowAd([&](const std::string& first) {
        got.push_back(first);
        ads->ShowAd([&](const std::string& second) { got.push_back("then " + second); });
    });
    // Each refusal takes one frame of its own. The request made inside the first callback waits
    // for the next frame instead of being answered in the same pass, which keeps a callback that
    // always asks again from looping within one frame.
    Frames(1);
    EXPECT_EQ(got, std::vector<std::string>{"Failed"});
    Frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"Failed", "then Failed"}));
}

TEST_F(RewardedVideoTest, WithoutAServiceNothingIsReadyAndARequestFailsOnce) {
    // Replaces the simulator after the component has been created, so the component has to cope
    // with a service that is gone by the time it is asked.
    Registry().Set<IRewardedVideo>(nullptr);
    EXPECT_FALSE(ads->IsAdReady());
    int calls = 0;
    std::string result;
    ads->ShowAd([&](const std::string& r) {
        ++calls;
        result = r;
    });
    // A full second, so that a repeated callback would show up in the count.
    Frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result, "Failed");
}

TEST_F(RewardedVideoTest, OnlyTheGamesPlacementIsSetUp) {
    EXPECT_TRUE(sim.IsReady("rewardedVideo"));
    EXPECT_FALSE(sim.IsReady("interstitial"));
    int calls = 0;
    // Calls the service directly, where the outcome is still an enum and not yet the text that the
    // component passes on.
    sim.Show("interstitial", [&](AdOutcome o) {
        ++calls;
        EXPECT_EQ(o, AdOutcome::Failed);
    });
    EXPECT_FALSE(sim.IsShowing());
    Frames(1);
    // The expectation inside the callback proves nothing if the callback never runs, so the count
    // is checked too.
    EXPECT_EQ(calls, 1);
}

TEST(RewardedVideoModeTest, ParsesTheOptionWords) {
    EXPECT_EQ(RewardedVideoSimulator::ParseMode("ready"), RewardedVideoMode::Ready);
    EXPECT_EQ(RewardedVideoSimulator::ParseMode("unavailable"), RewardedVideoMode::Unavailable);
    EXPECT_EQ(RewardedVideoSimulator::ParseMode("fail"), RewardedVideoMode::Fail);
    // The words are matched with their case, and an unknown word gives an empty result instead of
    // a default mode.
    EXPECT_FALSE(RewardedVideoSimulator::ParseMode("Ready"));
    EXPECT_FALSE(RewardedVideoSimulator::ParseMode(""));
    // Each mode's name must parse back to the same mode, so renaming a word on one side only fails
    // here.
    for (auto m : {RewardedVideoMode::Ready, RewardedVideoMode::Unavailable, RewardedVideoMode::Fail})
        EXPECT_EQ(RewardedVideoSimulator::ParseMode(RewardedVideoSimulator::ModeName(m)), m);
}

}  // namespace
}  // namespace zentrak
