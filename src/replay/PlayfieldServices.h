#pragma once
// PlayfieldServices: the headless services of a world that is the play field alone (the
// replay verifier's re-play, the autopilot rig of the piece checker, tests and benchmarks): a
// manual clock from the game's fixed start, a seeded random source, a store in memory, the raw
// input, the event hub, the player data, the object pools, physics, touches and tweens, and the scene whose
// registry names them.

#include <cstdint>
#include <memory>

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/base/DateTime.h"
#include "platform/base/PointerInput.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/Random.h"
#include "platform/base/Scene.h"
#include "platform/input/TouchGestures.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/tween/TweenService.h"
#include "playfield/ObjectPoolManager.h"
#include "text/Localization.h"

namespace zentrak {

class PlayfieldServices {
public:
    PlayfieldServices() = default;
    explicit PlayfieldServices(uint32_t seed) { random.Seed(seed); }
    ~PlayfieldServices() { Close(); }
    PlayfieldServices(const PlayfieldServices&) = delete;
    PlayfieldServices& operator=(const PlayfieldServices&) = delete;

    // Registers the services and adds the frame's systems: firstInput (a replay's fingers) ahead
    // of the touches, lastTween (what a replay checks after the tweens) behind the tweens.
    void Compose(FrameSystem* firstInput = nullptr, FrameSystem* lastTween = nullptr);
    // One frame of dt: the clock, the scene, then the frame's input is cleared.
    void Step(float dt);
    // Destroys the scene (every OnDestroy runs while the services still exist), then the player
    // data and the tweens.
    void Close();

    Scene& GetScene() { return *scene_; }
    GameController hub;  // outlives every subscriber
    ManualClock clock{DateTime::FromCivil(2026, 1, 15, 12, 0, 0)};
    Random random;
    MemoryPreferenceStore store;
    PointerInput input;
    ObjectPoolManager pools;

private:
    std::unique_ptr<Scene> scene_ = std::make_unique<Scene>();
    PhysicsSystem physics_;
    TouchGestures touches_{input, &physics_, &scene_->Registry()};
    std::unique_ptr<TweenService> tweens_ = std::make_unique<TweenService>(*scene_);

public:
    GameDataSlot data{scene_->Registry()};            // the player data, made from the scene's registry
    LocalizationSlot texts{"", &scene_->Registry()};  // the working folder's tables
};

}  // namespace zentrak
