#pragma once
// PlayfieldRig: the play field alone — hub, pieces, ball, camera — on headless services, without
// the screens, for the piece checker and the play-field tests and benchmarks. It stands in for the
// home screen by raising GameReady once the level is laid, and for a person by its autopilot.
//
// Silent: no sound backend, so nothing is recorded. Everything it uses is its own
// (PlayfieldServices: hub, player data, texts, services), so rigs may run side by side.

#include <cstdint>
#include <memory>

#include "app/world/PlayfieldScene.h"
#include "platform/base/Subscriptions.h"
#include "replay/PlayfieldServices.h"

namespace zentrak {

class PlayfieldRig {
public:
    // shields, wings: the items the ball starts with (stored before the player data is read).
    PlayfieldRig(LevelPieceSet pieces, uint32_t seed, int shields = 0, int wings = 0);
    ~PlayfieldRig();
    PlayfieldRig(const PlayfieldRig&) = delete;
    PlayfieldRig& operator=(const PlayfieldRig&) = delete;

    // One frame of 1/60 s: the autopilot's finger (Drive), then the clock and the scene (Step).
    void Tick() {
        Drive();
        Step();
    }
    void Drive();
    void Step();
    // Frames run so far.
    int64_t Frame() const { return frame_; }

    Scene& GetScene() { return field_.GetScene(); }
    GameController& Hub() { return field_.hub; }
    GameData& Data() { return field_.data.Get(); }
    PointerInput& Input() { return field_.input; }
    PlayfieldScene& Playfield() { return playfield_; }
    MemoryPreferenceStore& Store() { return field_.store; }

private:
    // GameReady is raised once the ball comes home: what the home screen does after its slide.
    void OnGameHome() { readyPending_ = true; }

    PlayfieldServices field_;
    PlayfieldScene playfield_;
    int64_t frame_ = 0;
    bool readyPending_ = false;
    Subscriptions readyOnHome_;  // this rig's own, on its hub
};

}  // namespace zentrak
