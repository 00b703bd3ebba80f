#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameFlowFixture.h"
#include "app/world/RunCues.h"

namespace zentrak {
namespace {

class RunCuesTest : public test::GameFlowFixture, public ::testing::WithParamInterface<bool> {
protected:
    std::vector<bool> screenOn;     // each change asked for
    std::vector<int> buzzes;        // milliseconds of each
    std::unique_ptr<RunCues> cues;  // hears the world's hub once it is made
    void Hear() {
        cues = std::make_unique<RunCues>(
            Hub(), World().Data(), [this](bool on) { screenOn.push_back(on); },
            [this](int ms) { buzzes.push_back(ms); });
    }
};

// A run keeps the screen on through the loss, the offer and the result, until home; the loss
// buzzes once, and not at all with sound effects off.
TEST_P(RunCuesTest, TheScreenStaysOnFromTheRunToHomeAndTheLossBuzzes) {
    const bool soundOn = GetParam();
    ReachReady({.stored = {{"sound_on", soundOn ? 1 : 0}}});
    Hear();
    EXPECT_EQ(screenOn, std::vector<bool>{});
    ReachResult();
    EXPECT_EQ(screenOn, std::vector<bool>{true});
    EXPECT_EQ(buzzes, soundOn ? std::vector<int>{RunCues::kLossBuzzMs} : std::vector<int>{});
    Tap("ResultPanel/retryButton");
    ASSERT_TRUE(RunUntil("OnGameReady", 1.0f));
    EXPECT_EQ(screenOn, (std::vector<bool>{true, false}));
}

INSTANTIATE_TEST_SUITE_P(SoundEffects, RunCuesTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

}  // namespace
}  // namespace zentrak
