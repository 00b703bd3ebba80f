#pragma once
// GameWorld: one running game. It owns the scene, the platform services the game reaches through
// the scene's registry, and the raw input; Build assembles the scene; Tick runs one frame.
// The window, the headless runner, the tests and the benchmarks all run the game through it.

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "app/world/ShelfReplaySource.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/base/DateTime.h"
#include "platform/base/PointerInput.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/Random.h"
#include "platform/base/Scene.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/input/TouchGestures.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/services/RewardedVideoSimulator.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UiSystem.h"
#include "playfield/LevelPieceLoader.h"
#include "playfield/ObjectPoolManager.h"
#include "replay/FieldInput.h"
#include "replay/ReplayDriver.h"
#include "replay/ReplayLink.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayShelf.h"
#include "text/Localization.h"

namespace zentrak {

class ShopScene;
class SqlitePreferenceStore;

struct GameWorldOptions {
    // Folder of the store, analytics log and pending notification; empty: everything in memory.
    std::string dataDir;
    uint32_t seed = 1;
    // Start of the local clock; set: a manual clock that advances with the frames (headless).
    // Unset: the system clock.
    std::optional<DateTime> now = DateTime::FromCivil(2026, 1, 15, 12, 0, 0);
    std::string assetsDir;  // level pieces and string tables; empty: looked up (SdlAssetsFolder)
    std::string systemLanguage = "English";
    RuntimePlatform platform = RuntimePlatform::Desktop;
    // What the local rewarded-video service does with requests (--ads ready|unavailable|fail).
    RewardedVideoMode ads = RewardedVideoMode::Ready;
    bool showFrameRate = false;  // the diagnostics frame-rate label (--fps)
    // zentrak-server's address (--server, $ZENTRAK_SERVER; the web page's origin); empty: the
    // leaderboard stays on this device.
    std::string serverUrl;
    // serverUrl is the page's origin, which may be a plain web host with no server behind it.
    bool serverGuessed = false;
    // The leaderboard server's calls made at once, in the frame, instead of on a worker: the
    // headless runner's frames then see each answer at the same frame on every run.
    bool serverCallsInline = false;
    // The level pieces of assetsDir, already being read (a window reads them while it opens);
    // not valid: read when the world is made.
    std::shared_future<LevelPieceSet> pieces;
    // A replay to show instead of a game (the window's --replay): the world plays it with no
    // data folder, so nothing of it is stored; real fingers do not reach the play field.
    const Replay* watch = nullptr;
    // Each run's replay, when the run reaches its result (transient: copy what you keep); with a
    // data folder the world keeps it on its shelf too (dataDir/replays).
    std::function<void(const Replay&)> onReplay;
    // The web game's page; set (and a data folder): the share sheet links the best run kept.
    std::string pageAddress;
    // Hears every raise of the world's hub, from its construction on (the headless trace).
    GameController::RaiseObserver onRaise;
};

class PlayfieldScene;

class GameWorld {
public:
    explicit GameWorld(GameWorldOptions options = {});
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // Creates every scene object and component of the game (the scene load).
    void Build();
    // One frame of dt seconds: a manual clock advances by dt, then the scene ticks.
    void Tick(float dt = 1.0f / 60.0f);

    Scene& GetScene() { return *scene_; }
    GameController& Hub() { return hub_; }
    GameData& Data() { return data_.Get(); }        // made on first use
    Localization& Texts() { return texts_.Get(); }  // the same
    PointerInput& Input() { return input_; }
    IPreferenceStore& Store() { return *store_; }
    ManualClock* Clock() { return manualClock_.get(); }  // nullptr with the system clock
    HeadlessAppControl& App() { return app_; }
    TweenService& Tweens() { return *tweens_; }
    PhysicsSystem& Physics() { return physics_; }
    TouchGestures& Touches() { return touches_; }
    // The headless sound front-end; the window registers its own IAudioBackend over it.
    RecordingAudioBackend& Audio() { return audio_; }
    UiSystem& Ui() { return *ui_; }
    // The local reward services (video, leaderboard, share sheet, clipboard) and their objects.
    ShopScene& Shop() { return *shop_; }
    // The play field: pieces, ball, camera, and the autopilot when it is on.
    PlayfieldScene& Playfield() { return *playfield_; }
    ReplayRecorder& Recorder() { return *recorder_; }
    ReplayShelf* Shelf() { return shelf_.get(); }       // nullptr without a data folder
    ReplayDriver* Watching() { return driver_.get(); }  // nullptr unless a replay is shown
    const GameWorldOptions& Options() const { return options_; }

private:
    GameWorldOptions options_;
    GameController hub_;  // outlives every subscriber: the scene's components and the player data
    // First: its registry is filled by everything below. Torn down first too (in the destructor).
    std::unique_ptr<Scene> scene_ = std::make_unique<Scene>();
    GameDataSlot data_{scene_->Registry()};  // dropped after the scene (in the destructor)
    LocalizationSlot texts_{options_.assetsDir, &scene_->Registry()};
    std::unique_ptr<ManualClock> manualClock_;
    std::unique_ptr<IClock> systemClock_;
    Random random_;
    ObjectPoolManager pools_;  // outlives the scene (torn down first, in the destructor)
    std::unique_ptr<IPreferenceStore> store_;
    SqlitePreferenceStore* fileStore_ = nullptr;  // store_, when it is kept in a file
    std::unique_ptr<IAnalytics> analytics_;
    std::unique_ptr<INotifications> notifications_;
    HeadlessAppControl app_;
    PointerInput input_;
    RecordingAudioBackend audio_;
    PhysicsSystem physics_;
    TouchGestures touches_{input_, &physics_, &scene_->Registry()};
    FieldInput fieldInput_{input_};
    std::unique_ptr<TweenService> tweens_;  // steps the scene: made after it, torn down after it
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<PlayfieldScene> playfield_;
    std::unique_ptr<ReplayShelf> shelf_;  // the data folder's replays; none in memory
    // The online leaderboard's replays, from the shelf: both outlive the shop's services, whose
    // worker may be reading them.
    std::unique_ptr<ShelfReplaySource> replaySource_;
    std::unique_ptr<ReplayLink> replayLink_;  // the shared run: with a shelf and a page address
    std::unique_ptr<ShopScene> shop_;         // reward services stepped by the scene: torn down after it
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<ReplayDriver> driver_;  // the replay shown (options_.watch)
};

}  // namespace zentrak
