/*
 * Puts together the services a game needs, with saved data, analytics and notifications kept by
 * in-memory objects, and runs the scene on top of them. The constructor registers the services,
 * Build loads the first object, and then each Tick plays one frame. Registration goes through
 * static calls, so a second world made while one is alive would replace its services.
 */
#include "app/GameWorld.h"

#include "core/GameController.h"
#include "platform/base/Services.h"
#include "screens/Localization.h"

namespace zentrak {

GameWorld::GameWorld(GameWorldOptions options) : options_(std::move(options)), random_(options_.seed) {
    // With a given start time the clock moves only by the dt passed to Tick, so game time does not
    // depend on how fast the frames are computed.
    if (options_.now) {
        manualClock_ = std::make_unique<ManualClock>(*options_.now);
        Services::Set<IClock>(manualClock_.get());
    } else {
        systemClock_ = std::make_unique<SystemClock>();
        Services::Set<IClock>(systemClock_.get());
    }
    Services::Set<Random>(&random_);

    store_ = std::make_unique<MemoryPreferenceStore>();
    analytics_ = std::make_unique<RecordingAnalytics>();
    notifications_ = std::make_unique<MemoryNotifications>();
    Services::Set<IPreferenceStore>(store_.get());
    Services::Set<IAnalytics>(analytics_.get());
    Services::Set<INotifications>(notifications_.get());

    app_.language = options_.systemLanguage;
    app_.platform = options_.platform;
    Services::Set<IAppControl>(&app_);
    Services::Set<PointerInput>(&input_);
    Services::Set<IAudioBackend>(&audio_);
    Localization::SetAssetsDir(AssetsDir());

    scene_ = std::make_unique<Scene>();
    Services::Set<Scene>(scene_.get());
    // Needs the scene, so it is made after it.
    tweens_ = std::make_unique<TweenService>(*scene_);
    Services::Set<TweenService>(tweens_.get());
    scene_->AddSystem(FramePhase::Tweens, *tweens_);
}

GameWorld::~GameWorld() {
    scene_.reset();  // OnDestroy of every component runs while the services still exist
    // Comes last: the registered pointers lead to members that are about to be destroyed.
    Services::Reset();
}

std::string GameWorld::AssetsDir() const {
    return options_.assetsDir.empty() ? std::string(ZENTRAK_ASSETS_DIR) : options_.assetsDir;
}

void GameWorld::Build() {
    scene_->Load([](Scene& scene) {
        // The hub first: its subscriptions-free start-up raises GameHome before the first frame.
        scene.CreateObject("GameController").AddComponent<GameController>();
    });
}

void GameWorld::Tick(float dt) {
    // Advanced before the scene, so components already read this frame's time.
    if (manualClock_) manualClock_->Advance(dt);
    scene_->Tick(dt);
    // Input pushed before a Tick is seen by that frame alone; left in place, one press would count
    // again in the next.
    input_.Clear();
    input_.ClearBack();
}

}  // namespace zentrak
