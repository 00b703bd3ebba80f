#pragma once
// IAudioBackend: what a sound front-end provides (the window's mixer, the headless recorder).
// Registered in Services; AudioSource talks to it. Without one, every source is silent.
//
// A voice is one playing instance of a clip with its own volume; ids are > 0 and never reused
// while the backend lives. Calls with an id that has ended or never existed do nothing.
// Volumes are in [0, 1]. A clip name the backend does not know plays nothing (Play returns 0).

#include "platform/audio/AudioClip.h"

namespace zentrak {

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // Starts clip at volume; looping voices play until stopped. Returns the voice id, 0 on failure.
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
    // Fire and forget: overlaps whatever plays, cannot be stopped on its own.
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetLoop(int voice, bool loop) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Stop(int voice) = 0;
    // Sounding now: not paused, not stopped, not run to its end.
    virtual bool IsPlaying(int voice) const = 0;
    // Exists and is paused.
    virtual bool IsPaused(int voice) const = 0;
};

}  // namespace zentrak
