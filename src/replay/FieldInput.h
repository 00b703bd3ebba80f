#pragma once
// FieldInput: the finger events of a step as the play field gets them, in one canonical form that
// a replay can hold exactly. It runs in the input phase after the UI has taken its presses and
// before the touch-gesture service: it leaves out what the UI holds, keeps only the last move of
// a finger between its other events (the gesture service reads only where a finger ended up) and
// puts every place on a grid of quarter canvas pixels. Every front end runs it, so the play field
// of a live run and of its replay hear the very same events.

#include <functional>
#include <vector>

#include "platform/base/Scene.h"
#include "replay/Replay.h"

namespace zentrak {

class PointerInput;

class FieldInput final : public FrameSystem {
public:
    static constexpr float GRID = 4;  // steps per canvas pixel

    explicit FieldInput(PointerInput& input) : input_(input) { step_.reserve(16); }

    void Step(float dt) override;
    // The events the field got in the last step (step number 0: set by the listener).
    const std::vector<ReplayTouch>& LastStep() const { return step_; }
    // Heard after each step's events are made canonical (the recorder).
    std::function<void(const std::vector<ReplayTouch>&)> onStep;

    static float ToCanvas(int32_t grid) { return static_cast<float>(grid) / GRID; }

private:
    PointerInput& input_;
    std::vector<ReplayTouch> step_;
};

}  // namespace zentrak
