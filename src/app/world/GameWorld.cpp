/*
 * Wires one game together and runs it frame by frame. The constructor makes the services, enters
 * them in the scene's registry and adds the systems to the frame phases; Build then creates the
 * scene objects, which find those services through the registry. Tick moves the clock, steps the
 * scene, lets the recorder and a shown replay follow, and drops the frame's input. Order matters
 * throughout: services are registered before what looks them up, and the destructor takes the
 * scene down before the services it uses.
 */
#include "app/world/GameWorld.h"

#include <filesystem>

#include "app/world/PlayfieldScene.h"
#include "app/world/ScreensScene.h"
#include "app/world/ShopScene.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameStarter.h"
#include "platform/base/Services.h"
#include "platform/sdl/SdlAssetsFolder.h"
#include "platform/services/FileNotifications.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "playfield/ObjectPoolManager.h"
#include "screens/WatchPanel.h"
#include "text/Localization.h"

namespace zentrak {

// The options parameter is moved from first, so the seed is read from options_, which is declared
// ahead of random_.
GameWorld::GameWorld(GameWorldOptions options) : options_(std::move(options)), random_(options_.seed) {
    if (options_.assetsDir.empty()) options_.assetsDir = SdlAssetsFolder::Find(std::nullopt).dir;
    // texts_ was built from the folder as the caller gave it, before the lookup above, so it has
    // to be told the final one.
    texts_.SetAssetsDir(options_.assetsDir);
    Services& services = scene_->Registry();
    services.Set<GameController>(&hub_);
    services.Set<GameDataSlot>(&data_);
    services.Set<LocalizationSlot>(&texts_);
    hub_.SetRaiseObserver(options_.onRaise);
    // The option has a default date, so a caller gets the system clock only by clearing it. The
    // clock is registered ahead of the analytics and notifications, which fetch it from the
    // registry below.
    if (options_.now) {
        manualClock_ = std::make_unique<ManualClock>(*options_.now);
        services.Set<IClock>(manualClock_.get());
    } else {
        systemClock_ = std::make_unique<SystemClock>();
        services.Set<IClock>(systemClock_.get());
    }
    services.Set<Random>(&random_);
    services.Set<ObjectPoolManager>(&pools_);

    if (options_.dataDir.empty()) {
        store_ = std::make_unique<MemoryPreferenceStore>();
        analytics_ = std::make_unique<RecordingAnalytics>();
        notifications_ = std::make_unique<MemoryNotifications>(services.Find<IClock>());
    } else {
        // A folder that cannot be made shows up as a store that cannot be written (and says so).
        const std::filesystem::path dir(options_.dataDir);
        std::error_code ec;
        // The error_code form reports a failure through ec instead of throwing, so the constructor
        // carries on.
        std::filesystem::create_directories(dir, ec);
        auto fileStore = std::make_unique<SqlitePreferenceStore>(
            (dir / SqlitePreferenceStore::kFileName).string(),
            std::vector<std::string>(GameData::STORED_KEYS.begin(), GameData::STORED_KEYS.end()));
        // Taken before the move, while the concrete type is still known: Tick needs SavePending,
        // which it calls through this pointer rather than through store_.
        fileStore_ = fileStore.get();
        store_ = std::move(fileStore);
        analytics_ = std::make_unique<JsonLinesAnalytics>((dir / JsonLinesAnalytics::kFileName).string(),
                                                          services.Find<IClock>());
        notifications_ = std::make_unique<FileNotifications>((dir / FileNotifications::kFileName).string(),
                                                             services.Find<IClock>());
    }
    services.Set<IPreferenceStore>(store_.get());
    services.Set<IAnalytics>(analytics_.get());
    services.Set<INotifications>(notifications_.get());

    app_.language = options_.systemLanguage;
    app_.platform = options_.platform;
    services.Set<IAppControl>(&app_);
    services.Set<PointerInput>(&input_);
    services.Set<IAudioBackend>(&audio_);

    services.Set<Scene>(scene_.get());
    services.Set<PhysicsSystem>(&physics_);
    scene_->AddSystem(FramePhase::Physics, physics_);
    tweens_ = std::make_unique<TweenService>(*scene_);
    services.Set<TweenService>(tweens_.get());
    scene_->AddSystem(FramePhase::Tweens, *tweens_);

    // The UI takes the touches that start on a widget before the touch-gesture service runs.
    ui_ = std::make_unique<UiSystem>(input_);
    services.Set<UiSystem>(ui_.get());
    scene_->AddSystem(FramePhase::Input, *ui_);
    // What is left of the touches goes to the play field in the form a replay holds.
    scene_->AddSystem(FramePhase::Input, fieldInput_);
    services.Set<TouchGestures>(&touches_);
    scene_->AddSystem(FramePhase::Input, touches_);

    const std::string levelsDir = options_.assetsDir + "/levels";
    // get() waits until the pieces have been read, so a slow read holds up the constructor here.
    // Without a valid future the scene reads the folder itself.
    playfield_ = options_.pieces.valid() ? std::make_unique<PlayfieldScene>(options_.pieces.get(), levelsDir)
                                         : std::make_unique<PlayfieldScene>(levelsDir);
    shop_ = std::make_unique<ShopScene>(*scene_, options_);
    recorder_ = std::make_unique<ReplayRecorder>(*scene_, fieldInput_, *playfield_);
    if (options_.watch) {
        // The replay's fingers go in after the UI's turn and before the play field's.
        driver_ = std::make_unique<ReplayDriver>(hub_, data_, *options_.watch, input_, *playfield_);
        // Both systems are taken out and added again so that the driver's lands between them and
        // the UI. The Input phase then holds the UI, the driver, the field input and the touch
        // gestures, in that order.
        scene_->RemoveSystem(fieldInput_);
        scene_->RemoveSystem(touches_);
        scene_->AddSystem(FramePhase::Input, driver_->InputSystem());
        scene_->AddSystem(FramePhase::Input, fieldInput_);
        scene_->AddSystem(FramePhase::Input, touches_);
        scene_->AddSystem(FramePhase::Tweens, driver_->TweenSystem());
        // The recorded start values go into the store before Build, so that the run begins with
        // the items and levels of the replay. The run seed makes the next run draw the same random
        // numbers.
        const ReplayStart& s = options_.watch->start;
        store_->SetInt("level", s.level);
        store_->SetInt("shield_item", s.shieldItems);
        store_->SetInt("wing_item", s.wingItems);
        store_->SetInt("speed_level", s.speedLevel);
        store_->SetInt("score_level", s.scoreLevel);
        random_.SetNextRunSeed(s.runSeed);
    }
    if (!options_.dataDir.empty())
        shelf_ =
            std::make_unique<ReplayShelf>((std::filesystem::path(options_.dataDir) / "replays").string());
    // The link reads the shelf's own folder, so it needs a shelf as well as a page address.
    if (shelf_ && !options_.pageAddress.empty()) {
        replayLink_ = std::make_unique<ReplayLink>(
            (std::filesystem::path(options_.dataDir) / "replays").string(), options_.pageAddress);
        services.Set<ISharedRunLink>(replayLink_.get());
    }
    // The online leaderboard sends the best runs' replays from the shelf.
    if (shelf_ && shop_->OnlineLeaderboard()) {
        replaySource_ = std::make_unique<ShelfReplaySource>(*shelf_);
        shop_->OnlineLeaderboard()->SetReplaySource(replaySource_.get());
    }
    // The shelf comes first, then the caller's hook; both get the same replay, and either may be
    // absent.
    recorder_->onReplay = [this](const Replay& replay) {
        if (shelf_) shelf_->Keep(replay);
        if (options_.onReplay) options_.onReplay(replay);
    };
}

// The order is spelled out because scene_ is declared near the top: left to the default reverse
// order, it would be destroyed after most of the services its components use.
GameWorld::~GameWorld() {
    recorder_.reset();
    scene_.reset();   // OnDestroy of every component runs while the services still exist
    driver_.reset();  // its systems are the scene's until the scene is gone
    ui_.reset();
    data_.Reset();
    texts_.Reset();
}

// The shop is built before the screens, which take its video service. The watch panel is added
// only when a replay is shown.
void GameWorld::Build() {
    scene_->Load([this](Scene& scene) {
        // The hub first: its subscriptions-free start-up raises GameHome before the first frame.
        scene.CreateObject("GameController").AddComponent<GameStarter>();
        playfield_->Build(scene);
        shop_->Build(scene);
        ScreensScene::Build(scene, shop_->VideoAds());
        if (driver_) WatchPanel::Build(scene, driver_->Controls());
    });
}

// The clock moves first, so the whole frame sees the new time, and the autopilot's finger is
// queued before the input systems run.
void GameWorld::Tick(float dt) {
    if (manualClock_) manualClock_->Advance(dt);
    playfield_->BeforeTick();  // the autopilot's finger, when it plays
    scene_->Tick(dt);
    recorder_->AfterStep();
    if (driver_) driver_->AfterStep();
    if (fileStore_) fileStore_->SavePending();  // what a lock on the file held back
    // Cleared last, so input pushed between two ticks is seen by exactly one frame, and the
    // recorder and driver have finished with it.
    input_.Clear();
    input_.ClearBack();
}

}  // namespace zentrak
