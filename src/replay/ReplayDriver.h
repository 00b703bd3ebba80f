#pragma once
// ReplayDriver: plays a Replay into a world: each step's finger events go into its PointerInput
// before the touch-gesture service reads them, and each recorded decision is raised on the hub in
// the part of the step where it was taken. It keeps the checkpoints and the outcome as the
// recorder does, so the two can be compared. Used by the headless ReplayWorld (verification) and
// by a window that shows a replay.
//
// The world adds InputSystem() to its input phase before the gesture service, TweenSystem() to its
// tween phase after the tween service, and calls AfterStep() after every step. The replay must
// outlive the driver.

#include <cstdint>

#include "platform/base/Scene.h"
#include "platform/base/Subscriptions.h"
#include "platform/services/ReplayWatching.h"
#include "replay/Replay.h"

namespace zentrak {

class GameDataSlot;
class GameController;
class PlayfieldScene;
class PointerInput;

class ReplayDriver {
public:
    // hub, data: the world's, which outlive the driver.
    ReplayDriver(GameController& hub, GameDataSlot& data, const Replay& replay, PointerInput& input,
                 const PlayfieldScene& playfield);
    ReplayDriver(const ReplayDriver&) = delete;
    ReplayDriver& operator=(const ReplayDriver&) = delete;

    FrameSystem& InputSystem() { return input_; }
    FrameSystem& TweenSystem() { return tweens_; }
    void AfterStep();

    // The run reached its result, or went past the recorded one (then it differs).
    bool Done() const { return done_; }
    // What the re-play gave so far (whole once Done).
    const ReplayOutcome& Outcome() const { return outcome_; }
    // The step in progress; 0: the one that laid the level.
    int32_t Step() const { return step_; }
    // The first step whose checkpoint differs from the recorded one; 0 when none did.
    int32_t FirstDifferentStep() const { return firstDifferent_; }

    // Speed, skip and leave of a replay shown to the player (the watch bar, the window's keys).
    WatchControls& Controls() { return controls_; }

    void OnFreshLevel();
    void OnGameResult() { ending_ = started_; }

private:
    struct Phase final : FrameSystem {
        ReplayDriver* driver;
        ReplayDecision::Place place;
        Phase(ReplayDriver* d, ReplayDecision::Place p) : driver(d), place(p) {}
        void Step(float) override { driver->Run(place); }
    };
    void Run(ReplayDecision::Place place);
    void Raise(ReplayDecision::Kind kind);

    GameController& events_;
    GameDataSlot& data_;
    const Replay& replay_;
    PointerInput& pointer_;
    const PlayfieldScene& playfield_;
    Phase input_{this, ReplayDecision::BeforeInput};
    Phase tweens_{this, ReplayDecision::InTweens};
    size_t nextTouch_ = 0;
    size_t nextDecision_ = 0;
    size_t checkpoints_ = 0;
    uint64_t chain_ = 0;
    int32_t step_ = 0;
    int32_t firstDifferent_ = 0;
    bool started_ = false;
    bool ending_ = false;
    bool done_ = false;
    ReplayOutcome outcome_;
    WatchControls controls_;
    Subscriptions hub_;
};

}  // namespace zentrak
