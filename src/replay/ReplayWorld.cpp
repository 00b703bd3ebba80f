#include "replay/ReplayWorld.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/base/Services.h"
#include "playfield/ObjectPoolManager.h"
#include "screens/GamePanel.h"

namespace zentrak {

ReplayWorld::ReplayWorld(LevelPieceSet pieces, const Replay& replay)
    : replay_(replay), clock_(DateTime::FromCivil(2026, 1, 15, 12, 0, 0)), playfield_(std::move(pieces)) {
    const ReplayStart& s = replay.start;
    store_.SetInt("level", s.level);
    store_.SetInt("shield_item", s.shieldItems);
    store_.SetInt("wing_item", s.wingItems);
    store_.SetInt("speed_level", s.speedLevel);
    store_.SetInt("score_level", s.scoreLevel);
    store_.SetInt("play_time", 100);  // no hand hint: it is only drawn
    random_.SetNextRunSeed(s.runSeed);
    Services::Set<IClock>(&clock_);
    Services::Set<Random>(&random_);
    Services::Set<IPreferenceStore>(&store_);
    Services::Set<PointerInput>(&input_);
    scene_ = std::make_unique<Scene>();
    Services::Set<Scene>(scene_.get());
    tweens_ = std::make_unique<TweenService>(*scene_);
    Services::Set<TweenService>(tweens_.get());
    driver_ = std::make_unique<ReplayDriver>(replay, input_, playfield_);
    scene_->AddSystem(FramePhase::Input, driver_->InputSystem());
    scene_->AddSystem(FramePhase::Input, touches_);
    Services::Set<TouchGestures>(&touches_);
    scene_->AddSystem(FramePhase::Physics, physics_);
    Services::Set<PhysicsSystem>(&physics_);
    scene_->AddSystem(FramePhase::Tweens, *tweens_);
    scene_->AddSystem(FramePhase::Tweens, driver_->TweenSystem());
    scene_->Load([this](Scene& scene) {
        scene.CreateObject("GameController").AddComponent<GameController>();
        playfield_.Build(scene);
        scene.CreateObject("GamePanel").AddComponent<GamePanel>();  // the score keeper, no widgets
    });
}

ReplayWorld::~ReplayWorld() {
    // The scene first: tearing its objects down tells every system, the driver's among them.
    scene_.reset();
    driver_.reset();
    tweens_.reset();
    GameController::ClearAllEvents();
    GameData::ResetInstance();
    ObjectPoolManager::ResetInstance();
    Services::Reset();
}

bool ReplayWorld::Step() {
    if (driver_->Done()) return false;
    constexpr float kDt = 1.0f / 60;
    clock_.Advance(kDt);
    scene_->Tick(kDt);
    input_.Clear();
    input_.ClearBack();
    driver_->AfterStep();
    return !driver_->Done();
}

ReplayVerdict ReplayWorld::Run() {
    // The driver stops at the recorded result at the latest; a world that never laid its level
    // (no pieces) stops as soon.
    for (int64_t ticks = 0; ticks <= int64_t{replay_.outcome.steps} + 1 && Step(); ++ticks) {
    }
    ReplayVerdict v;
    v.outcome = driver_->Outcome();
    v.firstDifferentStep = driver_->FirstDifferentStep();
    v.same = v.outcome == replay_.outcome && v.firstDifferentStep == 0;
    return v;
}

}  // namespace zentrak
