#include "platform/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/base/BackgroundTask.h"
#include "platform/base/Log.h"

namespace zentrak {

void SdlAudioBackend::Open() {
    if (open_) return;
    // Without a sound card the dummy driver stands in: voices still start, run and end on time,
    // so the game behaves the same, silently.
    for (const char* driver : {static_cast<const char*>(nullptr), "dummy"}) {
        if (audioStarted_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            audioStarted_ = false;
        }
        if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) continue;
        audioStarted_ = true;
        if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) == 0) break;
        Log::Write(std::string("No audio device: ") + Mix_GetError());
    }
    if (!audioStarted_ || SDL_WasInit(SDL_INIT_AUDIO) == 0) return;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return;
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (music_.valid()) music_.wait();
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, clip] : clips_) Mix_FreeChunk(clip.chunk);
        Mix_CloseAudio();
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::AddClip(std::string_view name, const std::vector<float>& samples) {
    if (!open_ || samples.empty()) return;
    auto found = clips_.find(name);
    if (found != clips_.end()) {
        Mix_HaltChannel(-1);  // a chunk may still be playing from the old buffer
        Mix_FreeChunk(found->second.chunk);
        clips_.erase(found);
    }
    Clip clip;
    clip.pcm.resize(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        auto v = static_cast<Sint16>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
        clip.pcm[2 * i] = v;
        clip.pcm[2 * i + 1] = v;
    }
    clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.pcm.data()),
                                   static_cast<Uint32>(clip.pcm.size() * sizeof(Sint16)));
    if (!clip.chunk) return;
    clips_.emplace(std::string(name), std::move(clip));  // moving the vector keeps its buffer
}

void SdlAudioBackend::AddSynthesizedSounds() {
    if (!open_) return;
    // Pure computation with no shared state: safe on another thread.
    music_ = RunInBackground([] { return SoundSynth::Make(SoundId::Music); });
    for (SoundId id : SoundSynth::kAll)
        if (id != SoundId::Music) AddClip(SoundSynth::Name(id), SoundSynth::Make(id));
}

void SdlAudioBackend::Poll() {
    if (music_.valid() && music_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        AddClip(SoundSynth::Name(SoundId::Music), music_.get());
}

Mix_Chunk* SdlAudioBackend::Find(const AudioClip& clip) const {
    auto found = clips_.find(clip.name);
    return found == clips_.end() ? nullptr : found->second.chunk;
}

int SdlAudioBackend::MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

int SdlAudioBackend::ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    for (int ch = 0; ch < kChannels; ++ch)
        if (voiceOnChannel_[ch] == voice) return ch;
    return -1;
}

int SdlAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = open_ ? Find(clip) : nullptr;
    if (!chunk) return 0;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return 0;
    Mix_Volume(ch, MixVolume(volume));
    voiceOnChannel_[ch] = nextVoice_++;
    return voiceOnChannel_[ch];
}

void SdlAudioBackend::PlayOneShot(const AudioClip& clip, float volume) {
    Mix_Chunk* chunk = open_ ? Find(clip) : nullptr;
    if (!chunk) return;
    int ch = Mix_PlayChannel(-1, chunk, 0);
    if (ch < 0 || ch >= kChannels) return;
    Mix_Volume(ch, MixVolume(volume));
    voiceOnChannel_[ch] = 0;
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void SdlAudioBackend::SetLoop(int, bool) {}

void SdlAudioBackend::Pause(int voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
}

void SdlAudioBackend::Resume(int voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Resume(ch);
}

void SdlAudioBackend::Stop(int voice) {
    if (int ch = ChannelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        voiceOnChannel_[ch] = 0;
    }
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) && !Mix_Paused(ch);
}

bool SdlAudioBackend::IsPaused(int voice) const {
    int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) && Mix_Paused(ch);
}

}  // namespace zentrak
