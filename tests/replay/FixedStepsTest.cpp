#include <gtest/gtest.h>

#include <cmath>

#include "app/frontend/FixedSteps.h"

namespace zentrak {
namespace {

// Steps run over `frames` frames of `hz`, each frame's time as the display reports it.
int StepsOver(double hz, int frames, double jitter = 0) {
    FixedSteps steps;
    int total = 0;
    for (int i = 0; i < frames; ++i) total += steps.Advance(1.0 / hz + (i % 2 ? jitter : -jitter));
    return total;
}

// Every display rate gives the world 60 steps a second, so the same second of play is the same
// sixty steps everywhere.
TEST(FixedStepsTest, EveryDisplayRateGivesSixtyStepsASecond) {
    struct Case {
        double hz;
        double jitter;
    } cases[] = {{60, 0}, {60, 0.0015}, {120, 0}, {144, 0}, {30, 0}, {59.94, 0}, {90, 0.001}};
    for (const Case& c : cases) {
        const int frames = static_cast<int>(c.hz * 10 + 0.5);
        const int steps = StepsOver(c.hz, frames, c.jitter);
        EXPECT_NEAR(steps, 600, 1) << c.hz << " Hz";
    }
}

TEST(FixedStepsTest, A120HzDisplayStepsEveryOtherFrame) {
    FixedSteps steps;
    int pattern[8];
    for (int& n : pattern) n = steps.Advance(1.0 / 120);
    for (int i = 0; i < 8; ++i) EXPECT_LE(pattern[i], 1) << i;
    EXPECT_EQ(pattern[0] + pattern[1] + pattern[2] + pattern[3], 2);
}

// A stall (a paused tab, a dragged window) runs a few steps and drops the rest of the time:
// the game waits instead of racing through what it missed, and the next frames are ordinary.
TEST(FixedStepsTest, AStallIsNotCaughtUp) {
    FixedSteps steps;
    EXPECT_EQ(steps.Advance(30.0), FixedSteps::MAX_STEPS_PER_FRAME);
    EXPECT_EQ(steps.Advance(1.0 / 60), 1);
    EXPECT_EQ(steps.Advance(-1.0), 0);
    EXPECT_EQ(steps.Advance(std::nan("")), 0);
}

}  // namespace
}  // namespace zentrak
