#pragma once
// SdlAudioBackend: the window's sound, mixed by the game on SDL's own audio device. Every sound is
// our own synthesized PCM, so no decoder is needed: clips are kept as mono 16-bit samples and a
// fixed set of voices (channels) is summed into the device's stereo stream in its callback.
//
// The voice ids handed out map to the channel they started on; an id whose channel has since
// been taken by another sound counts as ended. Supports play (looping or not), one-shots,
// volume, loop changes, pause, resume and stop. Without an audio device every call is silent.
// State shared with the callback is changed only with the device locked; the callback
// allocates nothing.

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/IAudioBackend.h"
#include "platform/sound/SoundSynth.h"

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
    bool IsOpen() const { return device_ != 0; }
    // Registers mono samples at kSampleRate under a name (replacing an older clip of that name,
    // whose voices stop).
    void AddClip(std::string_view name, const std::vector<float>& samples);
    // Synthesizes and registers every sound of the game. The music, much the longest to make,
    // is made on a worker thread and registered by Poll once it is ready; in a browser, which
    // has no thread to spare, Poll makes it a slice at a time instead.
    void AddSynthesizedSounds();
    // Registers the music once it is made (call once a frame; a few milliseconds at most).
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
    using Samples = std::vector<Sint16>;
    struct Channel {
        const Samples* clip = nullptr;  // nullptr: free (never started, stopped or played out)
        size_t position = 0;            // next sample
        int gain = 0;                   // volume in 1/256
        int voice = 0;                  // 0: a one-shot
        bool loop = false;
        bool paused = false;
    };
    // Locks the device for the life of the guard (a no-op when it is closed).
    class Lock {
    public:
        explicit Lock(SDL_AudioDeviceID device) : device_(device) {
            if (device_) SDL_LockAudioDevice(device_);
        }
        ~Lock() {
            if (device_) SDL_UnlockAudioDevice(device_);
        }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        SDL_AudioDeviceID device_;
    };

    static void Callback(void* self, Uint8* stream, int bytes);
    void Mix(Sint16* out, int frames);
    // Starts a clip on a free channel; nullptr when the clip is unknown or every channel is busy.
    Channel* Start(const AudioClip& clip, float volume, bool loop, int voice);
    // The channel a voice plays on, if it still does.
    Channel* ChannelOf(int voice);
    const Channel* ChannelOf(int voice) const;
    static int Gain(float volume);
    static Sint16 ToPcm(float sample) {
        return static_cast<Sint16>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    }
    // Registers converted samples under a name (see AddClip).
    void Register(std::string_view name, Samples pcm);

#ifdef __EMSCRIPTEN__
    // In a browser the sounds are made a little at each Poll: the page has no thread to spare,
    // and making them all at once stalls a frame for a third of a second.
    static constexpr size_t kSamplesPerPoll = kSampleRate;  // a second of sound: a few ms of work
    size_t nextEffect_ = std::size(SoundSynth::kAll);       // the next clip to make
    std::unique_ptr<MusicMaker> music_;                     // the music's tones, being written
    std::vector<float> musicLoop_;                          // then its loop, being converted
    Samples musicPcm_;
#else
    std::future<std::vector<float>> music_;
#endif
    SDL_AudioDeviceID device_ = 0;
    bool audioStarted_ = false;
    std::map<std::string, Samples, std::less<>> clips_;
    std::array<Channel, kChannels> channels_{};
    std::vector<int32_t> sum_;  // the callback's scratch: one device buffer, stereo
    int nextVoice_ = 1;
};

}  // namespace zentrak
