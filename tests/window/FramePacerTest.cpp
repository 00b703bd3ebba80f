#include "platform/sdl/FramePacer.h"

#include <gtest/gtest.h>

namespace zentrak {
namespace {

// A frame is never cut short, whichever way the rest of it is waited out (a long sleep, short
// ones, a spin) and however much of it is left; without a target rate there is nothing to wait.
TEST(FramePacerTest, AFrameLastsAtLeastItsTime) {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    for (int fps : {60, 240, 1000}) {
        for (double startedMsAgo : {0.0, 0.5, 1.0, 1.5, 2.5, 14.0, 16.0, 30.0}) {
            SCOPED_TRACE(testing::Message() << fps << " fps, started " << startedMsAgo << " ms ago");
            const Uint64 start = SDL_GetPerformanceCounter() - static_cast<Uint64>(startedMsAgo * 1e-3 * freq);
            WaitForFrame(start, fps);
            EXPECT_GE(SDL_GetPerformanceCounter(), start + freq / static_cast<Uint64>(fps));
        }
    }
    WaitForFrame(SDL_GetPerformanceCounter() + 10 * freq, 0);
}

}  // namespace
}  // namespace zentrak
