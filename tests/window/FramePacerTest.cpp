#include <gtest/gtest.h>

#include "platform/sdl/FramePacer.h"

namespace zentrak {
namespace {

// A frame is never cut short, however much of it is left (a long sleep, a short one, only the
// spin); on time, the next frame starts at the deadline itself, so a late wake-up never shifts
// the frames after it; late, it starts now, with no short frame to catch up. Without a target
// rate there is nothing to wait.
TEST(FramePacerTest, AFrameLastsItsTimeAndTheNextStartsAtItsDeadline) {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    for (int fps : {60, 240, 1000}) {
        const Uint64 period = freq / static_cast<Uint64>(fps);
        for (double startedMsAgo : {0.0, 0.05, 0.5, 1.0, 1.5, 2.5, 14.0, 16.0, 30.0}) {
            SCOPED_TRACE(testing::Message() << fps << " fps, started " << startedMsAgo << " ms ago");
            const Uint64 start =
                SDL_GetPerformanceCounter() - static_cast<Uint64>(startedMsAgo * 1e-3 * freq);
            const bool late = SDL_GetPerformanceCounter() > start + period;
            const Uint64 next = WaitForFrame(start, fps);
            const Uint64 now = SDL_GetPerformanceCounter();
            EXPECT_GE(now, start + period);
            EXPECT_LE(next, now);
            if (late)
                EXPECT_GT(next, start + period);
            else
                EXPECT_EQ(next, start + period);
        }
    }
    const Uint64 before = SDL_GetPerformanceCounter();
    EXPECT_GE(WaitForFrame(before + 10 * freq, 0), before);
    EXPECT_LT(SDL_GetPerformanceCounter(), before + freq);
}

// The intervals' percentiles fall in the right 10 µs bin; one far too long lands in the last.
TEST(FramePacerTest, FrameIntervalPercentiles) {
    FrameIntervals none;
    EXPECT_EQ(none.PercentileMs(0.5), 0);
    FrameIntervals intervals;
    for (int i = 0; i < 98; ++i) intervals.Add(1 / 60.0);
    intervals.Add(0.020);
    intervals.Add(5.0);
    EXPECT_NEAR(intervals.PercentileMs(0.5), 16.665, 0.006);
    EXPECT_NEAR(intervals.PercentileMs(0.98), 20.005, 0.006);
    EXPECT_NEAR(intervals.PercentileMs(1.0), 99.995, 0.006);
}

}  // namespace
}  // namespace zentrak
