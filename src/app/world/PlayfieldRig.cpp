#include "app/world/PlayfieldRig.h"

#include "core/GameController.h"
#include "core/GameData.h"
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
    : field_(seed), playfield_(std::move(pieces)) {
    field_.store.SetInt("shield_item", shields);
    field_.store.SetInt("wing_item", wings);
    field_.Compose();

    readyOnHome.pending = false;
    field_.hub.OnGameHome.Subscribe<&ReadyOnHome::OnGameHome>(&readyOnHome);
    field_.GetScene().Load([this](Scene& scene) {
        scene.CreateObject("GameController").AddComponent<GameController>();
        playfield_.Build(scene);
    });
    playfield_.SetAutopilot(true, field_.input, seed);
}

PlayfieldRig::~PlayfieldRig() {
    field_.hub.OnGameHome.Unsubscribe<&ReadyOnHome::OnGameHome>(&readyOnHome);
    field_.Close();
}

void PlayfieldRig::Drive() {
    if (readyOnHome.pending && frame_ > 0) {
        readyOnHome.pending = false;
        field_.hub.GameReady();
    }
    playfield_.BeforeTick();
}

void PlayfieldRig::Step() {
    constexpr float kDt = 1.0f / 60;
    ++frame_;
    field_.Step(kDt);
}

}  // namespace zentrak
