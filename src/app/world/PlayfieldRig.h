#pragma once
// PlayfieldRig: the play field alone — hub, pieces, ball, camera — on headless services, without
// the screens, for the piece checker and the play-field tests and benchmarks. It stands in for the
// home screen by raising GameReady once the level is laid, and for a person by its autopilot.
//
// Silent: no sound backend, so nothing is recorded. One rig at a time: it fills the service slots and the
// process-wide singletons, and empties them when it is destroyed.

#include <cstdint>
#include <memory>

#include "app/world/PlayfieldScene.h"
#include "platform/base/DateTime.h"
#include "platform/base/PointerInput.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/Random.h"
#include "platform/base/Scene.h"
#include "platform/input/TouchGestures.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/tween/TweenService.h"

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

    Scene& GetScene() { return *scene_; }
    PointerInput& Input() { return input_; }
    PlayfieldScene& Playfield() { return playfield_; }
    MemoryPreferenceStore& Store() { return store_; }

private:
    ManualClock clock_;
    Random random_;
    MemoryPreferenceStore store_;
    PointerInput input_;
    PhysicsSystem physics_;
    TouchGestures touches_{input_, &physics_};
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<TweenService> tweens_;
    PlayfieldScene playfield_;
    int64_t frame_ = 0;
};

}  // namespace zentrak
