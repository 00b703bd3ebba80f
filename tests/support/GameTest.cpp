/*
 * Wires the headless services into the scene's registry and steps them together. The scene comes
 * first because the registry belongs to it, and the systems are added once their services exist.
 * Each frame moves the clock, ticks the scene and then drops the input.
 */
#include "support/GameTest.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/base/Log.h"
#include "text/Localization.h"

namespace zentrak::test {

void ResetGlobals() {
    Log::Reset();
}

GameTest::GameTest() {
    ResetGlobals();
    Log::SetCapture(true);
    scene = std::make_unique<Scene>();
    dataSlot = std::make_unique<GameDataSlot>(Registry());
    Registry().Set<GameDataSlot>(dataSlot.get());
    textsSlot = std::make_unique<LocalizationSlot>("", &Registry());
    Registry().Set<LocalizationSlot>(textsSlot.get());
    Registry().Set<GameController>(&hub);
    Registry().Set<Scene>(scene.get());
    Registry().Set<IClock>(&clock);
    Registry().Set<Random>(&random);
    Registry().Set<ObjectPoolManager>(&pools);
    Registry().Set<IPreferenceStore>(&store);
    Registry().Set<IAudioBackend>(&audio);
    tweens = std::make_unique<TweenService>(*scene);
    Registry().Set<TweenService>(tweens.get());
    scene->AddSystem(FramePhase::Tweens, *tweens);
    Registry().Set<PointerInput>(&input);
    // A UI input system, when a test adds one, goes in the input phase before the touch gestures.
    touches = std::make_unique<TouchGestures>(input, &physics, &Registry());
    Registry().Set<TouchGestures>(touches.get());
    scene->AddSystem(FramePhase::Input, *touches);
    Registry().Set<PhysicsSystem>(&physics);
    scene->AddSystem(FramePhase::Physics, physics);
}

GameTest::~GameTest() {
    // The scene goes first, while the services it points to still live; by declaration order alone
    // the tweens would be destroyed before it.
    scene.reset();
    dataSlot.reset();
    textsSlot.reset();
    tweens.reset();
    ResetGlobals();
}

void GameTest::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        // The clock moves before the tick, so code run in a frame reads that frame's time.
        clock.Advance(dt);
        scene->Tick(dt);
        input.Clear();
        input.ClearBack();
    }
}

}  // namespace zentrak::test
