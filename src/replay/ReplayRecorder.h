#pragma once
// ReplayRecorder: records every run of a world as a Replay. A recording starts when a level is
// laid fresh at home (LevelGenerator::OnFreshLevel) and ends at the run's result; a new level
// before a result (the player went to a shop) starts over. It hears the field's canonical finger
// events (FieldInput), the screens' decisions on the hub with the part of the step they came in,
// and takes a state checkpoint every 60 steps. Nothing is written here: a finished replay goes to
// onReplay. Allocation-free per step in steady play (the lists are reserved for ten minutes).

#include <functional>
#include <string>

#include "platform/base/Subscriptions.h"
#include "replay/Replay.h"

namespace zentrak {

class FieldInput;
class GameDataSlot;
class GameController;
class PlayfieldScene;
class Scene;

class ReplayRecorder {
public:
    ReplayRecorder(Scene& scene, FieldInput& field, const PlayfieldScene& playfield);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // After every step of the world.
    void AfterStep();
    // A run finished: its replay (transient: copy what you keep).
    std::function<void(const Replay&)> onReplay;
    bool Recording() const { return recording_; }

    void OnFreshLevel();
    void OnGameReady() { Decide(ReplayDecision::Ready); }
    void OnGameContinue() { Decide(ReplayDecision::Continue); }
    void OnGameResult();
    void OnGameExit() { Decide(ReplayDecision::Exit); }
    void OnGameResume() { Decide(ReplayDecision::Resume); }
    void OnGameBonus() { Decide(ReplayDecision::Bonus); }

private:
    void Decide(ReplayDecision::Kind kind);
    void OnFieldStep();
    void Abandon(const char* why);

    Scene& scene_;
    GameController& events_;  // the scene's hub
    GameDataSlot& data_;      // and its player data
    FieldInput& field_;
    const PlayfieldScene& playfield_;
    uint64_t contentHash_ = 0;
    bool contentHashed_ = false;
    Replay replay_;
    uint64_t chain_ = 0;
    int32_t step_ = 0;  // the step in progress; 0: the one that laid the level
    bool recording_ = false;
    bool ending_ = false;
    Subscriptions hub_;
};

}  // namespace zentrak
