#include "replay/ReplayWorld.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameStarter.h"
#include "screens/GamePanel.h"

namespace zentrak {

ReplayWorld::ReplayWorld(LevelPieceSet pieces, const Replay& replay)
    : replay_(replay), playfield_(std::move(pieces)) {
    const ReplayStart& s = replay.start;
    MemoryPreferenceStore& store = field_.store;
    store.SetInt("level", s.level);
    store.SetInt("shield_item", s.shieldItems);
    store.SetInt("wing_item", s.wingItems);
    store.SetInt("speed_level", s.speedLevel);
    store.SetInt("score_level", s.scoreLevel);
    store.SetInt("play_time", 100);  // no hand hint: it is only drawn
    field_.random.SetNextRunSeed(s.runSeed);
    driver_ = std::make_unique<ReplayDriver>(field_.hub, field_.data, replay, field_.input, playfield_);
    field_.Compose(&driver_->InputSystem(), &driver_->TweenSystem());
    field_.GetScene().Load([this](Scene& scene) {
        scene.CreateObject("GameController").AddComponent<GameStarter>();
        playfield_.Build(scene);
        scene.CreateObject("GamePanel").AddComponent<GamePanel>();  // the score keeper, no widgets
    });
}

ReplayWorld::~ReplayWorld() {
    // The scene first: tearing its objects down tells every system, the driver's among them.
    field_.Close();
    driver_.reset();
}

bool ReplayWorld::Step() {
    if (driver_->Done()) return false;
    field_.Step(1.0f / 60);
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
