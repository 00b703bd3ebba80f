#include "support/GameTest.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/base/Log.h"
#include "platform/base/Services.h"
#include "playfield/ObjectPoolManager.h"
#include "text/Localization.h"

namespace zentrak::test {

void ResetGlobals() {
    GameController::ClearAllEvents();
    GameController::SetRaiseObserver(nullptr);
    GameData::ResetInstance();
    ObjectPoolManager::ResetInstance();
    Services::Reset();
    Log::Reset();
    Localization::ResetInstance();
}

GameTest::GameTest() {
    ResetGlobals();
    Log::SetCapture(true);
    scene = std::make_unique<Scene>();
    Services::Set<Scene>(scene.get());
    Services::Set<IClock>(&clock);
    Services::Set<Random>(&random);
    Services::Set<IPreferenceStore>(&store);
    Services::Set<IAudioBackend>(&audio);
    tweens = std::make_unique<TweenService>(*scene);
    Services::Set<TweenService>(tweens.get());
    scene->AddSystem(FramePhase::Tweens, *tweens);
    Services::Set<PointerInput>(&input);
    // A UI input system, when a test adds one, goes in the input phase before the touch gestures.
    touches = std::make_unique<TouchGestures>(input, &physics);
    Services::Set<TouchGestures>(touches.get());
    scene->AddSystem(FramePhase::Input, *touches);
    Services::Set<PhysicsSystem>(&physics);
    scene->AddSystem(FramePhase::Physics, physics);
}

GameTest::~GameTest() {
    scene.reset();
    tweens.reset();
    ResetGlobals();
}

void GameTest::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        clock.Advance(dt);
        scene->Tick(dt);
        input.Clear();
        input.ClearBack();
    }
}

}  // namespace zentrak::test
