#pragma once
// PlayfieldRig: the play field alone — hub, pieces, ball, camera — on headless services, without
// the screens, for the piece checker and the play-field tests and benchmarks. It stands in for the
// home screen by raising GameReady once the level is laid, and for a person by its autopilot.
//
// Silent: no sound backend, so nothing is recorded. One rig at a time: its services are its own
// (PlayfieldServices, the replay verifier's too), but it fills the process-wide singletons and
// empties them when it is destroyed.

#include <cstdint>
#include <memory>

#include "app/world/PlayfieldScene.h"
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
    GameHub& Hub() { return field_.hub; }
    GameData& Data() { return field_.data.Get(); }
    PointerInput& Input() { return field_.input; }
    PlayfieldScene& Playfield() { return playfield_; }
    MemoryPreferenceStore& Store() { return field_.store; }

private:
    PlayfieldServices field_;
    PlayfieldScene playfield_;
    int64_t frame_ = 0;
};

}  // namespace zentrak
