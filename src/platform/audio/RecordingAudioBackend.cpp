#include "platform/audio/RecordingAudioBackend.h"

#include <algorithm>

namespace zentrak {

RecordingAudioBackend::Voice* RecordingAudioBackend::Find(int voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

const RecordingAudioBackend::Voice* RecordingAudioBackend::FindVoice(int voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void RecordingAudioBackend::Record(Action action, int voice) {
    if (Voice* v = Find(voice)) entries_.push_back({action, v->clip, v->volume, voice});
}

int RecordingAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    if (std::find(unknown_.begin(), unknown_.end(), clip.name) != unknown_.end()) return 0;
    std::erase_if(voices_, [](const Voice& v) { return v.ended; });  // keeps a long headless run small
    const int id = nextVoice_++;
    voices_.push_back({id, clip.name, volume, loop, false, false});
    entries_.push_back({Action::Play, clip.name, volume, id});
    return id;
}

void RecordingAudioBackend::PlayOneShot(const AudioClip& clip, float volume) {
    if (std::find(unknown_.begin(), unknown_.end(), clip.name) != unknown_.end()) return;
    entries_.push_back({Action::OneShot, clip.name, volume, 0});
}

void RecordingAudioBackend::SetVolume(int voice, float volume) {
    Voice* v = Find(voice);
    if (!v || v->ended) return;
    v->volume = volume;
    Record(Action::Volume, voice);
}

void RecordingAudioBackend::SetLoop(int voice, bool loop) {
    Voice* v = Find(voice);
    if (!v || v->ended) return;
    v->loop = loop;
    Record(Action::Loop, voice);
}

void RecordingAudioBackend::Pause(int voice) {
    Voice* v = Find(voice);
    if (!v || v->ended || v->paused) return;
    v->paused = true;
    Record(Action::Pause, voice);
}

void RecordingAudioBackend::Resume(int voice) {
    Voice* v = Find(voice);
    if (!v || v->ended || !v->paused) return;
    v->paused = false;
    Record(Action::Resume, voice);
}

void RecordingAudioBackend::Stop(int voice) {
    Voice* v = Find(voice);
    if (!v || v->ended) return;
    v->ended = true;
    Record(Action::Stop, voice);
}

void RecordingAudioBackend::Finish(int voice) {
    if (Voice* v = Find(voice); v && !v->loop) v->ended = true;
}

bool RecordingAudioBackend::IsPlaying(int voice) const {
    const Voice* v = FindVoice(voice);
    return v && !v->ended && !v->paused;
}

bool RecordingAudioBackend::IsPaused(int voice) const {
    const Voice* v = FindVoice(voice);
    return v && !v->ended && v->paused;
}

int RecordingAudioBackend::CountPlays(const std::string& clip) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.clip == clip && (e.action == Action::Play || e.action == Action::OneShot);
    }));
}

}  // namespace zentrak
