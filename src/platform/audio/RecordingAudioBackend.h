#pragma once
// RecordingAudioBackend: the headless sound front-end. Nothing sounds; every call is recorded so
// tests can see what played, when and how loud. Every clip name is known unless Forget is used;
// voices play until stopped, or until Finish marks a non-looping one as run to its end.

#include <string>
#include <vector>

#include "platform/audio/IAudioBackend.h"

namespace zentrak {

class RecordingAudioBackend final : public IAudioBackend {
public:
    enum class Action { Play, OneShot, Volume, Loop, Pause, Resume, Stop };
    struct Entry {
        Action action;
        std::string clip;
        float volume;
        int voice;  // 0 for one-shots
    };
    struct Voice {
        int id;
        std::string clip;
        float volume;
        bool loop;
        bool paused;
        bool ended;
    };

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void PlayOneShot(const AudioClip& clip, float volume) override;
    void SetVolume(int voice, float volume) override;
    void SetLoop(int voice, bool loop) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    bool IsPaused(int voice) const override;

    // A clip the backend no longer knows (a sound that failed to load).
    void Forget(const std::string& clip) { unknown_.push_back(clip); }
    // Ends a non-looping voice as if its clip had played out.
    void Finish(int voice);

    const std::vector<Entry>& Entries() const { return entries_; }
    // Plays and one-shots of clip so far.
    int CountPlays(const std::string& clip) const;
    const Voice* FindVoice(int voice) const;
    void ClearEntries() { entries_.clear(); }

private:
    Voice* Find(int voice);
    void Record(Action action, int voice);

    std::vector<Entry> entries_;
    std::vector<Voice> voices_;
    std::vector<std::string> unknown_;
    int nextVoice_ = 1;
};

}  // namespace zentrak
