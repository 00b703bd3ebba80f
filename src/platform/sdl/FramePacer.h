#pragma once
// FramePacer: waits out the rest of a frame at a target rate without vertical sync. It sleeps
// most of the wait, then a millisecond at a time while more than a millisecond and a quarter is
// left, and spins only the last stretch (a sleep wakes late, by up to a scheduler tick where
// timers are coarse): a spin of about a quarter of a millisecond a frame on a tickless kernel
// rather than one and a half, which a laptop's or a phone's battery pays for. Header-only on SDL
// alone, so the bare SDL program the benchmarks compare the game with paces its frames exactly
// the same way.

#include <SDL.h>

namespace zentrak {

// Returns when 1/targetFps seconds have passed since frameStart (a performance counter value);
// at once when targetFps <= 0.
inline void WaitForFrame(Uint64 frameStart, int targetFps) {
    if (targetFps <= 0) return;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 due = frameStart + freq / static_cast<Uint64>(targetFps);
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= due) return;
        const double leftMs = 1000.0 * static_cast<double>(due - now) / static_cast<double>(freq);
        if (leftMs > 2.0)
            SDL_Delay(static_cast<Uint32>(leftMs - 1.5));
        else if (leftMs > 1.25)
            SDL_Delay(1);
    }
}

}  // namespace zentrak
