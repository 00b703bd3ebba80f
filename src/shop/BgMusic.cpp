/*
 * Fades a looping sound up and down with the player's touch. The hub handlers set the fade flags,
 * start or stop the source, or zero the volume. Update does the fading, and only while the source
 * plays, so volume holds still during a pause until a touch starts the source again.
 */
#include "shop/BgMusic.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/SceneObject.h"

namespace zentrak {

void BgMusic::Awake() {
    sound_ = Object().GetComponent<AudioSource>();
    Subscribe<&BgMusic::OnGameHome>(Hub().OnGameHome);
    Subscribe<&BgMusic::OnGameStart>(Hub().OnGameStart);
    Subscribe<&BgMusic::OnGameContinue>(Hub().OnGameContinue);
    Subscribe<&BgMusic::OnGameOver>(Hub().OnGameOver);
    Subscribe<&BgMusic::OnPlayerTouchStart>(Hub().OnPlayerTouchStart);
    Subscribe<&BgMusic::OnPlayerTouchUp>(Hub().OnPlayerTouchUp);
}

void BgMusic::Update() {
    if (!sound_ || !sound_->IsPlaying()) return;
    const float dt = DeltaTime();
    // The ceiling is tested before the step, so volume can end up to one step above it: at 60
    // frames per second a step is 0.01. From silence the rise takes about 0.83 s.
    if (fadeIn && volume < FADE_IN_VOLUME) {
        volume += FADE_IN_SPEED * dt;
    } else if (fadeOut) {
        if (volume >= PAUSE_VOLUME) volume -= FADE_OUT_SPEED * dt;
        // Checked again after the step: the music pauses in the first frame it falls below.
        if (volume < PAUSE_VOLUME) sound_->Pause();
    }
    sound_->SetVolume(volume);
}

void BgMusic::OnGameHome() {
    StopIfPlaying();
}
void BgMusic::OnGameStart() {
    Silence();
}
void BgMusic::OnGameContinue() {
    Silence();
}
void BgMusic::OnGameOver() {
    StopIfPlaying();
}

void BgMusic::OnPlayerTouchStart() {
    fadeIn = true;
    fadeOut = false;
    if (!sound_ || !Data().GetMusicOn() || sound_->IsPlaying()) return;
    sound_->SetLoop(true);
    sound_->Play();  // a paused voice resumes where it was, at the volume it had
}

void BgMusic::OnPlayerTouchUp() {
    fadeIn = false;
    fadeOut = true;
}

void BgMusic::Silence() {
    // Both are set: Update writes volume to the source while it plays, so zeroing the source alone
    // would be undone in the next frame.
    volume = 0;
    if (sound_) sound_->SetVolume(0);
}

void BgMusic::StopIfPlaying() {
    if (sound_ && sound_->IsPlaying()) sound_->Stop();
}

}  // namespace zentrak
