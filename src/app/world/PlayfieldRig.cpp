#include "app/world/PlayfieldRig.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/base/Services.h"
#include "playfield/ObjectPoolManager.h"
#include "playfield/Player.h"

namespace zentrak {
namespace {

// Raises GameReady when the ball comes home: what the home screen does after its slide.
struct ReadyOnHome {
    void OnGameHome() { pending = true; }
    bool pending = false;
};
ReadyOnHome readyOnHome;

}  // namespace

PlayfieldRig::PlayfieldRig(LevelPieceSet pieces, uint32_t seed, int shields, int wings)
    : clock_(DateTime::FromCivil(2026, 1, 15, 12, 0, 0)), random_(seed), playfield_(std::move(pieces)) {
    store_.SetInt("shield_item", shields);
    store_.SetInt("wing_item", wings);
    Services::Set<IClock>(&clock_);
    Services::Set<Random>(&random_);
    Services::Set<IPreferenceStore>(&store_);
    Services::Set<PointerInput>(&input_);
    scene_ = std::make_unique<Scene>();
    Services::Set<Scene>(scene_.get());
    tweens_ = std::make_unique<TweenService>(*scene_);
    Services::Set<TweenService>(tweens_.get());
    scene_->AddSystem(FramePhase::Input, touches_);
    Services::Set<TouchGestures>(&touches_);
    scene_->AddSystem(FramePhase::Physics, physics_);
    Services::Set<PhysicsSystem>(&physics_);
    scene_->AddSystem(FramePhase::Tweens, *tweens_);

    readyOnHome.pending = false;
    GameController::OnGameHome.Subscribe<&ReadyOnHome::OnGameHome>(&readyOnHome);
    scene_->Load([this](Scene& scene) {
        scene.CreateObject("GameController").AddComponent<GameController>();
        playfield_.Build(scene);
    });
    playfield_.SetAutopilot(true, input_, seed);
}

PlayfieldRig::~PlayfieldRig() {
    GameController::OnGameHome.Unsubscribe<&ReadyOnHome::OnGameHome>(&readyOnHome);
    scene_.reset();
    tweens_.reset();
    GameData::ResetInstance();
    ObjectPoolManager::ResetInstance();
    Services::Reset();
}

void PlayfieldRig::Drive() {
    if (readyOnHome.pending && frame_ > 0) {
        readyOnHome.pending = false;
        GameController::GameReady();
    }
    playfield_.BeforeTick();
}

void PlayfieldRig::Step() {
    constexpr float kDt = 1.0f / 60;
    ++frame_;
    clock_.Advance(kDt);
    scene_->Tick(kDt);
    input_.Clear();
    input_.ClearBack();
}

}  // namespace zentrak
