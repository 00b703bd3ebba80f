/*
 * Mixes registered clips into the audio device's stereo stream. Open comes first, since clips
 * offered without a device are dropped. Playing a clip claims a free channel that points at the
 * clip's samples in clips_; Mix, run from SDL's callback or from Render, advances these channels
 * and frees those that play out. Both threads use the channels and clips, so the public calls that
 * touch them hold the device lock, while Start and ChannelOf rely on their caller for it. Poll
 * must be called repeatedly for the music to get registered.
 */
#include "platform/sdl/SdlAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"

namespace zentrak {

void SdlAudioBackend::Open(DeviceStart start) {
    if (device_) return;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    // Without a sound card the dummy driver stands in: voices still start, run and end on time,
    // so the game behaves the same, silently.
    for (const char* driver : {static_cast<const char*>(nullptr), "dummy"}) {
        // On the second pass the subsystem from the first is shut down, because SDL reads the
        // driver hint only when audio starts.
        if (audioStarted_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            audioStarted_ = false;
        }
        if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) continue;
        audioStarted_ = true;
        // No changes allowed: SDL converts our 16-bit stereo to whatever the device wants.
        sum_.assign(want.samples, 0);
        // sum_ has its size before this call, as the callback needs it and never grows it.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device_) break;
        Log::Write(std::string("No audio device: ") + SDL_GetError());
    }
    // SDL opens a device paused, so without this step the callback stays idle and channels advance
    // only through Render.
    if (device_ && start == DeviceStart::Running) SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioBackend::Render(Sint16* out, int frames) {
    if (!device_) {
        std::fill_n(out, 2 * frames, Sint16{0});
        return;
    }
    // SDL holds this lock around its callback; taking it here keeps the two from advancing the
    // same channels at once.
    Lock lock(device_);
    Mix(out, frames);
}

SdlAudioBackend::~SdlAudioBackend() {
#ifndef __EMSCRIPTEN__
    if (music_.valid()) music_.wait();
#endif
    // Closed here, before the members go, because the callback reads channels_, clips_ and sum_.
    if (device_) SDL_CloseAudioDevice(device_);  // waits for a running callback
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int bytes) {
    // A frame is two 16-bit samples, 4 bytes: 4096 bytes are 1024 frames.
    static_cast<SdlAudioBackend*>(self)->Mix(reinterpret_cast<Sint16*>(stream),
                                             bytes / static_cast<int>(2 * sizeof(Sint16)));
}

void SdlAudioBackend::Mix(Sint16* out, int frames) {
    // The device lock is held by SDL while this runs.
    for (int done = 0; done < frames;) {
        // Requests longer than the scratch buffer go in pieces: with 1024 sums, 2500 frames are
        // mixed as 1024, 1024 and 452.
        const int n = std::min(frames - done, static_cast<int>(sum_.size()));
        std::fill_n(sum_.begin(), n, 0);
        for (Channel& c : channels_) {
            if (!c.clip || c.paused) continue;
            const Samples& s = *c.clip;
            for (int i = 0; i < n; ++i) {
                // Tested before each read, so a clip ending exactly with the buffer keeps its
                // channel until the next mix. Registered clips are never empty, so index 0 is
                // valid after a loop wraps.
                if (c.position >= s.size()) {
                    if (!c.loop) {
                        c.clip = nullptr;  // played out
                        break;
                    }
                    c.position = 0;
                }
                // The sum fits 32 bits even with all 24 channels at full scale: 24 * 32768 * 256
                // is about 201 million.
                sum_[i] += s[c.position++] * c.gain;
            }
        }
        for (int i = 0; i < n; ++i) {
            // The shift takes out the gain's factor of 256: a sample of 10000 at gain 128 gives
            // 1280000, then 5000. Loud mixes are clamped instead of wrapping round.
            const auto v = static_cast<Sint16>(std::clamp(sum_[i] >> 8, -32768, 32767));
            out[2 * (done + i)] = v;
            out[2 * (done + i) + 1] = v;
        }
        done += n;
    }
}

void SdlAudioBackend::AddClip(std::string_view name, const std::vector<float>& samples) {
    if (!device_ || samples.empty()) return;
    Samples pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) pcm[i] = ToPcm(samples[i]);
    Register(name, std::move(pcm));
}

void SdlAudioBackend::Register(std::string_view name, Samples pcm) {
    Lock lock(device_);
    auto found = clips_.find(name);
    if (found == clips_.end()) {
        // A map never moves its elements on insertion, so channels playing other clips keep valid
        // pointers.
        clips_.emplace(std::string(name), std::move(pcm));
        return;
    }
    for (Channel& c : channels_)  // they point into the old samples
        if (c.clip == &found->second) c = Channel{};
    found->second = std::move(pcm);
}

void SdlAudioBackend::AddSynthesizedSounds() {
    if (!device_) return;
#ifdef __EMSCRIPTEN__
    // Starting the count at 0 is what sets Poll to work; until then it stands past the last sound.
    nextEffect_ = 0;
    music_ = std::make_unique<MusicMaker>();
#else
    // Pure computation with no shared state: safe on another thread.
    music_ = std::async(std::launch::async, [] { return SoundSynth::Make(SoundId::Music); });
    for (SoundId id : SoundSynth::kAll)
        if (id != SoundId::Music) AddClip(SoundSynth::Name(id), SoundSynth::Make(id));
#endif
}

void SdlAudioBackend::Poll() {
#ifdef __EMSCRIPTEN__
    // One step at a time: an effect (each under a second long), a slice of the music's tones,
    // or a slice of its conversion.
    if (nextEffect_ < std::size(SoundSynth::kAll)) {
        const SoundId id = SoundSynth::kAll[nextEffect_++];
        if (id != SoundId::Music) AddClip(SoundSynth::Name(id), SoundSynth::Make(id));
    } else if (music_) {
        if (!music_->Step(kSamplesPerPoll)) return;
        musicLoop_ = std::move(*music_).Take();
        // With the maker gone, the next Poll moves on to converting the loop.
        music_.reset();
        musicPcm_.reserve(musicLoop_.size());
    } else if (!musicLoop_.empty()) {
        // The size of musicPcm_ marks how far the conversion has come, so each call resumes where
        // the last one ended.
        const size_t end = std::min(musicLoop_.size(), musicPcm_.size() + kSamplesPerPoll);
        for (size_t i = musicPcm_.size(); i < end; ++i) musicPcm_.push_back(ToPcm(musicLoop_[i]));
        if (end < musicLoop_.size()) return;
        Register(SoundSynth::Name(SoundId::Music), std::move(musicPcm_));
        musicLoop_ = {};
        musicPcm_ = {};
    }
#else
    // The zero wait only asks whether the worker is done and never blocks the frame. get() leaves
    // the future invalid, so the music is registered once.
    if (music_.valid() && music_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        AddClip(SoundSynth::Name(SoundId::Music), music_.get());
#endif
}

int SdlAudioBackend::Gain(float volume) {
    // Volume 0.5 becomes 128 and anything above 1 stays at 256, the bound the 32-bit sum in Mix
    // counts on.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 256));
}

SdlAudioBackend::Channel* SdlAudioBackend::Start(const AudioClip& clip, float volume, bool loop, int voice) {
    if (!device_) return nullptr;
    auto found = clips_.find(clip.name);
    if (found == clips_.end()) return nullptr;
    for (Channel& c : channels_) {
        if (c.clip) continue;
        // Overwrites the whole channel, including the voice id left by the sound that last played
        // out there.
        c = Channel{&found->second, 0, Gain(volume), voice, loop, false};
        return &c;
    }
    return nullptr;
}

SdlAudioBackend::Channel* SdlAudioBackend::ChannelOf(int voice) {
    // One-shots carry voice 0, so 0 must never match, or a failed Play's result would control
    // them.
    if (voice <= 0) return nullptr;
    for (Channel& c : channels_)
        if (c.clip && c.voice == voice) return &c;
    return nullptr;
}

const SdlAudioBackend::Channel* SdlAudioBackend::ChannelOf(int voice) const {
    return const_cast<SdlAudioBackend*>(this)->ChannelOf(voice);
}

int SdlAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    Lock lock(device_);
    // An id is used up only when a channel was found; 0 tells the caller that nothing started.
    return Start(clip, volume, loop, nextVoice_) ? nextVoice_++ : 0;
}

void SdlAudioBackend::PlayOneShot(const AudioClip& clip, float volume) {
    Lock lock(device_);
    Start(clip, volume, false, 0);
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    Lock lock(device_);
    if (Channel* c = ChannelOf(voice)) c->gain = Gain(volume);
}

void SdlAudioBackend::SetLoop(int voice, bool loop) {
    Lock lock(device_);
    if (Channel* c = ChannelOf(voice)) c->loop = loop;
}

void SdlAudioBackend::Pause(int voice) {
    Lock lock(device_);
    // A paused voice keeps its clip and position, and so still occupies its channel.
    if (Channel* c = ChannelOf(voice)) c->paused = true;
}

void SdlAudioBackend::Resume(int voice) {
    Lock lock(device_);
    if (Channel* c = ChannelOf(voice)) c->paused = false;
}

void SdlAudioBackend::Stop(int voice) {
    Lock lock(device_);
    if (Channel* c = ChannelOf(voice)) *c = Channel{};
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    Lock lock(device_);
    const Channel* c = ChannelOf(voice);
    // A voice that has ended is neither playing nor paused.
    return c && !c->paused;
}

bool SdlAudioBackend::IsPaused(int voice) const {
    Lock lock(device_);
    const Channel* c = ChannelOf(voice);
    return c && c->paused;
}

}  // namespace zentrak
