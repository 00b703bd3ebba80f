#pragma once
// SdlAudioBackend: the window's sound through SDL2_mixer. Each voice is a mixer channel; the ids
// handed out map to the channel they started on, and an id whose channel has since been taken
// by another sound counts as ended. Clips are the synthesized sounds, registered by name.
//
// Supports: play (looping or not), one-shots, volume, pause, resume, stop. The loop flag of a
// voice is fixed when it starts (the mixer cannot change it on a playing channel); a change is
// kept and used by the next Play of that source. Without an audio device every call is silent.

#include <SDL_mixer.h>

#include <array>
#include <future>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/IAudioBackend.h"
#include "platform/sdl/SoundSynth.h"

namespace zentrak {

class SdlAudioBackend final : public IAudioBackend {
public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Opens the audio device (the silent driver when there is no sound card). Until then, and
    // when no device opens at all, every call is silent.
    void Open();
    // The device opened (false: no sound card; every call is silent).
    bool IsOpen() const { return open_; }
    // Registers mono samples at kSampleRate under a name (replacing an older clip of that name).
    void AddClip(std::string_view name, const std::vector<float>& samples);
    // Synthesizes and registers every sound of the game. The music, much the longest to make,
    // is made on a worker thread and registered by Poll once it is ready.
    void AddSynthesizedSounds();
    // Registers the music when its worker has finished (call once a frame; cheap).
    void Poll();
    bool HasClip(std::string_view name) const { return clips_.find(name) != clips_.end(); }

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void PlayOneShot(const AudioClip& clip, float volume) override;
    void SetVolume(int voice, float volume) override;
    void SetLoop(int voice, bool loop) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    bool IsPaused(int voice) const override;

private:
    static constexpr int kChannels = 24;
    struct Clip {
        std::vector<Sint16> pcm;  // interleaved stereo; owned here, the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* Find(const AudioClip& clip) const;
    int ChannelOf(int voice) const;
    static int MixVolume(float volume);

    std::future<std::vector<float>> music_;
    bool open_ = false;
    bool audioStarted_ = false;
    std::map<std::string, Clip, std::less<>> clips_;
    std::array<int, kChannels> voiceOnChannel_{};  // 0: a one-shot or nothing
    int nextVoice_ = 1;
};

}  // namespace zentrak
