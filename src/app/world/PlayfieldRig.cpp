/*
 * Runs the play field without screens, driven by the autopilot and by a GameReady it raises
 * itself.
 */
#include "app/world/PlayfieldRig.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameStarter.h"
#include "playfield/Player.h"

namespace zentrak {

PlayfieldRig::PlayfieldRig(LevelPieceSet pieces, uint32_t seed, int shields, int wings)
    : field_(seed), playfield_(std::move(pieces)) {
    field_.store.SetInt("shield_item", shields);
    field_.store.SetInt("wing_item", wings);
    field_.Compose();

    // Subscribed before the load, because GameStarter raises GameHome during start-up.
    readyOnHome_.Add<&PlayfieldRig::OnGameHome>(field_.hub.OnGameHome, this);
    field_.GetScene().Load([this](Scene& scene) {
        scene.CreateObject("GameController").AddComponent<GameStarter>();
        playfield_.Build(scene);
    });
    playfield_.SetAutopilot(true, field_.input, seed);
}

PlayfieldRig::~PlayfieldRig() {
    readyOnHome_.RemoveAll();
    field_.Close();
}

void PlayfieldRig::Drive() {
    // Waits for one finished frame. The flag is cleared before the raise, so a GameHome raised
    // meanwhile is kept.
    if (readyPending_ && frame_ > 0) {
        readyPending_ = false;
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
