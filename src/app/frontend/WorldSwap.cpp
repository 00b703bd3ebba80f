#include "app/frontend/WorldSwap.h"

#include "app/frontend/FixedSteps.h"
#include "app/world/PlayfieldScene.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "replay/ContentHash.h"
#include "replay/ReplayFile.h"
#include "screens/HomePanel.h"

namespace zentrak {
namespace {
constexpr const char* kLaunches = "play_time";  // counted by the player data at its start
}  // namespace

WorldSwap::WorldSwap(GameWorldOptions game, FrontEnd frontEnd)
    : game_(std::move(game)), frontEnd_(std::move(frontEnd)), watchOnly_(game_.watch != nullptr) {
    game_.onReplay = [this, chained = std::move(game_.onReplay)](const Replay& run) {
        requests_.Kept(run);
        if (chained) chained(run);
    };
}

WorldSwap::~WorldSwap() {
    world_.reset();  // before the replay it may show
}

std::unique_ptr<GameWorld> WorldSwap::MakeFirst() {
    return Make(game_, false);
}

void WorldSwap::Start(std::unique_ptr<GameWorld> world) {
    world_ = std::move(world);
}

std::unique_ptr<GameWorld> WorldSwap::Make(const GameWorldOptions& options, bool back) {
    auto world = std::make_unique<GameWorld>(options);
    ++worldsMade_;
    if (!options.watch) world->GetScene().Registry().Set<IReplayWatching>(&requests_);
    if (frontEnd_.beforeBuild) frontEnd_.beforeBuild(*world);
    world->Build();
    // Built, the world has its level pieces and its player data's tables, which name its content.
    if (!options.watch)
        requests_.SetShelf(world->Shelf(),
                           ContentHash::Of(world->Playfield().Pieces().folderHash, world->Data()));
    if (back) SameLaunch(*world);
    if (frontEnd_.afterBuild) frontEnd_.afterBuild(*world);
    return world;
}

WatchControls* WorldSwap::Controls() {
    ReplayDriver* driver = world_->Watching();
    return driver ? &driver->Controls() : nullptr;
}

void WorldSwap::Step(int steps, const std::function<void(GameWorld&)>& beforeTick) {
    // The controls are read before each step: a tap on the bar acts in the frame it came in.
    ReplayDriver* driver = world_->Watching();
    for (int i = 0;; ++i) {
        if (driver && driver->Controls().skipToEnd) {
            if (driver->Done() || i > ReplayFile::MAX_STEPS) break;
        } else if (i >= steps * (driver ? driver->Controls().speed : 1)) {
            break;
        }
        if (beforeTick) beforeTick(*world_);
        world_->Tick(static_cast<float>(FixedSteps::STEP_SECONDS));
    }
}

bool WorldSwap::EndFrame() {
    ReplayDriver* driver = world_->Watching();
    if (!driver) {
        if (std::optional<Replay> asked = requests_.TakeAsked()) {
            watched_ = std::move(asked);
            SwapTo(&*watched_);
        }
        return true;
    }
    endFrames_ = driver->Done() ? endFrames_ + 1 : 0;
    const bool leave = driver->Controls().leave;
    if (watchOnly_) return !leave;  // the end of a replay given at start stays on screen
    if (leave || endFrames_ > END_HOLD_FRAMES) SwapTo(nullptr);
    return true;
}

void WorldSwap::SameLaunch(GameWorld& world) const {
    world.Store().SetInt(kLaunches, launches_);
    if (auto* notifications = world.GetScene().Registry().Find<INotifications>()) {
        const DateTime now = world.Clock() ? world.Clock()->Now() : SystemClock().Now();
        notifications->CancelAll();
        for (const PendingNotification& n : reminders_)
            notifications->Schedule(n.title, n.message, static_cast<int64_t>(n.fireAt.SecondsSince(now)));
    }
    if (SceneObject* home = world.GetScene().FindByName("HomePanel"))
        if (auto* panel = home->GetComponent<HomePanel>()) panel->isStart = true;
}

// The clock goes on from where the old world's stopped (a manual clock's whole seconds).
void WorldSwap::SwapTo(const Replay* watch) {
    GameWorldOptions next = game_;
    if (const ManualClock* clock = world_->Clock()) next.now = clock->Now();
    if (watch) {  // nothing of the replay is stored or sent; the game's launch state is kept
        next.dataDir.clear();
        next.serverUrl.clear();
        next.pageAddress.clear();
        next.onReplay = nullptr;
        next.watch = watch;
        launches_ = world_->Store().GetInt(kLaunches, 0);
        const auto* notifications = world_->GetScene().Registry().Find<INotifications>();
        reminders_ = notifications ? notifications->Pending() : std::vector<PendingNotification>();
    }
    if (beforeDrop) beforeDrop();
    world_.reset();
    if (!watch) watched_.reset();
    endFrames_ = 0;
    world_ = Make(next, !watch);
}

}  // namespace zentrak
