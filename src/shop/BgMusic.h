#pragma once
// BgMusic: the background music of a run, tied to the finger. It rises while the finger holds the
// ball, falls and pauses when the finger is lifted, starts each run and each continue from
// silence, and stops at home and when the ball is lost. It only hears hub events.

#include "platform/base/Component.h"

namespace zentrak {

class AudioSource;

class BgMusic : public ComponentOf<BgMusic> {
public:
    // Fade-in rate and ceiling, fade-out rate and the volume below which the music pauses.
    static constexpr float FADE_IN_SPEED = 0.6f;  // volume per second
    static constexpr float FADE_IN_VOLUME = 0.5f;
    static constexpr float FADE_OUT_SPEED = 1.0f;  // volume per second
    static constexpr float PAUSE_VOLUME = 0.1f;

    float volume = 0;
    bool fadeIn = true;
    bool fadeOut = false;

    void Awake() override;
    void Update() override;

    void OnGameHome();
    void OnGameStart();
    void OnGameContinue();
    void OnGameOver();
    void OnPlayerTouchStart();
    void OnPlayerTouchUp();

private:
    void Silence();
    void StopIfPlaying();

    AudioSource* sound_ = nullptr;  // on this object; the clip is set by the scene
};

}  // namespace zentrak
