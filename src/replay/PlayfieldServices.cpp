/*
 * Builds, steps and tears down a headless world. Compose comes first, filling the registry and
 * fixing the order of systems within a phase; Step then runs frames until Close, after which the
 * scene is gone and neither Step nor GetScene may be called.
 */
#include "replay/PlayfieldServices.h"

namespace zentrak {

void PlayfieldServices::Compose(FrameSystem* firstInput, FrameSystem* lastTween) {
    Services& services = scene_->Registry();
    services.Set<GameController>(&hub);
    services.Set<GameDataSlot>(&data);
    services.Set<LocalizationSlot>(&texts);
    services.Set<IClock>(&clock);
    services.Set<Random>(&random);
    services.Set<IPreferenceStore>(&store);
    services.Set<PointerInput>(&input);
    services.Set<ObjectPoolManager>(&pools);
    services.Set<Scene>(scene_.get());
    services.Set<TweenService>(tweens_.get());
    services.Set<TouchGestures>(&touches_);
    services.Set<PhysicsSystem>(&physics_);
    if (firstInput) scene_->AddSystem(FramePhase::Input, *firstInput);
    scene_->AddSystem(FramePhase::Input, touches_);
    scene_->AddSystem(FramePhase::Physics, physics_);
    scene_->AddSystem(FramePhase::Tweens, *tweens_);
    if (lastTween) scene_->AddSystem(FramePhase::Tweens, *lastTween);
}

void PlayfieldServices::Step(float dt) {
    clock.Advance(dt);
    scene_->Tick(dt);
    // Cleared after the tick, so events pushed before Step last for exactly one frame.
    input.Clear();
    input.ClearBack();
}

void PlayfieldServices::Close() {
    scene_.reset();
    data.Reset();
    texts.Reset();
    tweens_.reset();
}

}  // namespace zentrak
