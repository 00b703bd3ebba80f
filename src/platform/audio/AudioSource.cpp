/*
 * Keeps the wanted volume and loop flag in the source and mirrors them to one backend voice, whose
 * id is voice_, 0 for none. The backend is looked up on each call, so settings made without one
 * still reach the next Play.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/IAudioBackend.h"
#include "platform/base/Services.h"

namespace zentrak {

// voice_ stays 0 in the copy, so destroying the copy cannot stop the original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf(other), clip(other.clip), volume_(other.volume_), loop_(other.loop_) {}

void AudioSource::Play() {
    IAudioBackend* backend = Find<IAudioBackend>();
    if (!backend) return;
    // Pause keeps voice_, so a paused voice resumes here even if clip was changed meanwhile; the
    // new clip needs a Stop first.
    if (voice_ && backend->IsPaused(voice_)) {
        backend->SetVolume(voice_, volume_);
        backend->SetLoop(voice_, loop_);
        backend->Resume(voice_);
        return;
    }
    if (voice_) backend->Stop(voice_);
    voice_ = clip.IsSet() ? backend->Play(clip, volume_, loop_) : 0;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    IAudioBackend* backend = Find<IAudioBackend>();
    if (!backend || !oneShot.IsSet()) return;
    // Clamped after multiplying: volume 0.5 with scale 3 gives 1.5, played at 1.
    float v = volume_ * volumeScale;
    backend->PlayOneShot(oneShot, v < 0 ? 0 : (v > 1 ? 1 : v));
}

void AudioSource::Pause() {
    if (IAudioBackend* backend = Find<IAudioBackend>(); backend && voice_) backend->Pause(voice_);
}

void AudioSource::Stop() {
    if (IAudioBackend* backend = Find<IAudioBackend>(); backend && voice_) backend->Stop(voice_);
    voice_ = 0;
}

bool AudioSource::IsPlaying() const {
    const IAudioBackend* backend = Find<IAudioBackend>();
    return backend && voice_ && backend->IsPlaying(voice_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    if (IAudioBackend* backend = Find<IAudioBackend>(); backend && voice_)
        backend->SetVolume(voice_, volume_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (IAudioBackend* backend = Find<IAudioBackend>(); backend && voice_) backend->SetLoop(voice_, loop_);
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace zentrak
