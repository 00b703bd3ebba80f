#pragma once
// AudioSource: a component that plays clips through the registered IAudioBackend.
//
// One voice belongs to the source (Play, Pause, Stop, IsPlaying act on it); one-shots overlap it
// and each other. Play after Pause resumes where it was; Play while playing restarts the clip.
// Without a backend or a clip nothing sounds and nothing fails. The voice stops when the source's
// object is destroyed. A copy takes the settings, never the voice.

#include "platform/audio/AudioClip.h"
#include "platform/base/Component.h"

namespace zentrak {

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    AudioClip clip;

    void Play();
    // Plays clip once at volume × volumeScale, overlapping what plays.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    void Pause();
    void Stop();
    bool IsPlaying() const;

    float Volume() const { return volume_; }
    // Clamped to [0, 1]; applies to the playing voice at once.
    void SetVolume(float volume);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);

    void OnDestroy() override;

private:
    float volume_ = 1.0f;
    bool loop_ = false;
    int voice_ = 0;
};

}  // namespace zentrak
