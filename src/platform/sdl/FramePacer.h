#pragma once
// FramePacer: waits out the rest of a frame at a target rate without vertical sync. On Linux
// (desktops, Android) the thread sleeps to the frame's absolute deadline on the monotonic clock
// and wakes once (with a coarse clock, just before it, spinning the last 75 µs at most): no
// polling while it sleeps, so the wait costs a wake-up, which a laptop's or a phone's battery
// pays for, and frames start within tens of microseconds. Elsewhere it sleeps whole milliseconds
// and spins the last stretch. The next frame starts at the deadline, not at the (slightly later)
// moment the wait ends, so the rate holds exactly and lateness never adds up over frames.
// Header-only on SDL alone, so the bare SDL program the benchmarks compare the game with paces
// its frames exactly the same way.

#include <SDL.h>

#if defined(__linux__)
#include <sys/prctl.h>

#include <ctime>
#endif

#include <algorithm>
#include <array>
#include <cstdint>

namespace zentrak {

namespace pacing {

// Sleeps until the performance counter reaches `due` (at least; a little later by the
// scheduler's wake-up).
inline void SleepUntil(Uint64 due) {
    const Uint64 freq = SDL_GetPerformanceFrequency();
#if defined(__linux__)
    // SDL's counter may run on another monotonic clock (the raw one), which a sleep cannot wait
    // on: the deadline is carried over to CLOCK_MONOTONIC. The two drift apart by at most a few
    // parts in ten thousand, microseconds over a frame.
    // The kernel may let a sleep run past its deadline by the thread's timer slack (50 µs unless
    // set) to wake several together; a frame's edge is asked for to the microsecond.
    static thread_local const bool exact = prctl(PR_SET_TIMERSLACK, 1UL) == 0;
    (void)exact;
    timespec monoNow;
    clock_gettime(CLOCK_MONOTONIC, &monoNow);
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now >= due) return;
    // With a fine clock (high-resolution timers: 1 ns) the sleep lasts to the deadline itself: a
    // wake-up comes some 25 µs late (the frame after it starts that late, its deadline does not
    // move), and a spin would burn the whole margin every frame. With a coarse one it wakes up
    // to 75 µs early and spins the rest. Either way the spin below covers the clocks' drift.
    static const int64_t spinNs = [] {
        timespec resolution{};
        return clock_getres(CLOCK_MONOTONIC, &resolution) == 0 && resolution.tv_sec == 0 &&
                       resolution.tv_nsec <= 1000
                   ? 0
                   : 75000;
    }();
    const auto ns =
        static_cast<int64_t>(static_cast<double>(due - now) * 1e9 / static_cast<double>(freq)) - spinNs;
    const int64_t at = static_cast<int64_t>(monoNow.tv_nsec) + ns;
    timespec deadline{monoNow.tv_sec + static_cast<time_t>(at / 1000000000),
                      static_cast<long>(at % 1000000000)};
    if (ns > 0)
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) != 0) {
            // interrupted by a signal: the same deadline again
        }
    while (SDL_GetPerformanceCounter() < due) {
    }
#else
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= due) return;
        const double leftMs = 1000.0 * static_cast<double>(due - now) / static_cast<double>(freq);
        if (leftMs > 2.0)
            SDL_Delay(static_cast<Uint32>(leftMs - 1.5));
        else if (leftMs > 1.25)
            SDL_Delay(1);
    }
#endif
}

}  // namespace pacing

// Returns when 1/targetFps seconds have passed since frameStart (a performance counter value),
// at once when targetFps <= 0. Gives when the next frame starts: the deadline when the frame
// was on time, the present moment when it ran late (the next one is not cut short to catch up).
inline Uint64 WaitForFrame(Uint64 frameStart, int targetFps) {
    if (targetFps <= 0) return SDL_GetPerformanceCounter();
    const Uint64 due = frameStart + SDL_GetPerformanceFrequency() / static_cast<Uint64>(targetFps);
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now >= due) return now;
    pacing::SleepUntil(due);
    return due;
}

// The times between frames of a timed run, in bins of 10 µs up to 100 ms (longer ones in the
// last bin): fixed memory, nothing allocated while frames are counted.
class FrameIntervals {
public:
    void Add(double seconds) {
        const auto bin = static_cast<size_t>(std::clamp(seconds * 1e5, 0.0, static_cast<double>(kBins - 1)));
        ++bins_[bin];
        ++count_;
    }
    // The interval that `fraction` of all are no longer than, in milliseconds (0: none counted).
    double PercentileMs(double fraction) const {
        if (count_ == 0) return 0;
        const auto wanted = static_cast<uint64_t>(fraction * static_cast<double>(count_));
        uint64_t seen = 0;
        size_t i = 0;
        while ((seen += bins_[i]) <= wanted && seen < count_) ++i;
        return (static_cast<double>(i) + 0.5) / 100;  // the bin's middle
    }

private:
    static constexpr size_t kBins = 10000;
    std::array<uint64_t, kBins> bins_{};
    uint64_t count_ = 0;
};

}  // namespace zentrak
