#pragma once
// FixedSteps: turns the display's frame times into whole simulation steps of 1/60 s. The world
// always advances by the same step whatever the display's rate (a 120 Hz phone runs a step every
// other frame, a 30 Hz one two a frame), so a run plays out the same on every screen; the frame
// draws the latest step. A stall (a dragged window, a tab in the background) is not caught up:
// at most MAX_STEPS_PER_FRAME steps run, and the rest of the time is dropped, so the game pauses
// instead of racing through what it missed.

#include <cstdint>

namespace zentrak {

class FixedSteps {
public:
    static constexpr double STEP_SECONDS = 1.0 / 60.0;
    static constexpr int MAX_STEPS_PER_FRAME = 4;

    // The steps to run for a frame that came `elapsed` seconds after the one before.
    int Advance(double elapsed) {
        if (!(elapsed > 0)) return 0;  // a clock that went back, or NaN
        // In whole microseconds, so a steady 60 Hz display never drifts into a skipped step.
        owedMicros_ += static_cast<int64_t>(elapsed * 1e6 + 0.5);
        // Within a quarter millisecond of a step is a step: display timing jitters both ways.
        int steps = static_cast<int>((owedMicros_ + kToleranceMicros) / kStepMicros);
        if (steps > MAX_STEPS_PER_FRAME) {
            steps = MAX_STEPS_PER_FRAME;
            owedMicros_ = 0;
            return steps;
        }
        owedMicros_ -= static_cast<int64_t>(steps) * kStepMicros;
        return steps;
    }

private:
    static constexpr int64_t kStepMicros = 16667;  // 1/60 s
    static constexpr int64_t kToleranceMicros = 250;
    int64_t owedMicros_ = 0;  // may dip below zero by the tolerance
};

}  // namespace zentrak
