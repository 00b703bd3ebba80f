#pragma once
// RecordingAudioBackend: the headless sound front-end. Nothing sounds; calls are recorded so
// tests can see what played, when and how loud. Every clip name is known unless Forget is used;
// voices play until stopped, or until Finish marks a non-looping one as run to its end.
//
// A headless session can run for hours, so the record is bounded: the log keeps the latest
// kKeptEntries calls (the older half goes when it is full), play counts are kept per clip name
// and ended voices are dropped.

#include <map>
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

    // Calls kept in the log, oldest first: the latest kKeptEntries at least.
    static constexpr size_t kKeptEntries = 4096;
    const std::vector<Entry>& Entries() const { return entries_; }
    // Plays and one-shots of clip since the start or the last ClearEntries.
    int CountPlays(const std::string& clip) const;
    const Voice* FindVoice(int voice) const;
    void ClearEntries();

private:
    Voice* Find(int voice);
    void Record(Action action, int voice);
    void Log(Entry entry);

    std::vector<Entry> entries_;
    std::map<std::string, int, std::less<>> plays_;  // by clip name: as many as the game has sounds
    std::vector<Voice> voices_;
    std::vector<std::string> unknown_;
    int nextVoice_ = 1;
};

}  // namespace zentrak
