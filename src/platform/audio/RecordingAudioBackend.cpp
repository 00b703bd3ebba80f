/*
 * Simulates voices as flagged records and logs the sound calls that take effect. Play adds a
 * voice; the control methods find it by id, change it and let Record copy its clip and volume into
 * the log. Calls on unknown or ended voices leave no entry, nor does a Pause or Resume that
 * changes nothing. An ended voice can still be found until the next successful Play drops it.
 */
#include "platform/audio/RecordingAudioBackend.h"

#include <algorithm>

namespace zentrak {

RecordingAudioBackend::Voice* RecordingAudioBackend::Find(int voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

// The pointer holds only until the next Play, which may erase or move the voices.
const RecordingAudioBackend::Voice* RecordingAudioBackend::FindVoice(int voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void RecordingAudioBackend::Log(Entry entry) {
    // At 8192 entries the oldest 4096 go in one erase, so the remaining ones are shifted once per
    // 4096 calls and not on every call.
    if (entries_.size() >= 2 * kKeptEntries)
        entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(kKeptEntries));
    // Counted apart from entries_, so trimming the log loses no plays; this must precede the move,
    // which may empty entry.clip.
    if (entry.action == Action::Play || entry.action == Action::OneShot) ++plays_[entry.clip];
    entries_.push_back(std::move(entry));
}

// Call it after changing the voice, since the entry takes the volume as it is now.
void RecordingAudioBackend::Record(Action action, int voice) {
    if (Voice* v = Find(voice)) Log({action, v->clip, v->volume, voice});
}

void RecordingAudioBackend::ClearEntries() {
    entries_.clear();
    plays_.clear();
}

int RecordingAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    if (std::find(unknown_.begin(), unknown_.end(), clip.name) != unknown_.end()) return 0;
    std::erase_if(voices_, [](const Voice& v) { return v.ended; });  // keeps a long headless run small
    const int id = nextVoice_++;
    voices_.push_back({id, clip.name, volume, loop, false, false});
    Log({Action::Play, clip.name, volume, id});
    return id;
}

void RecordingAudioBackend::PlayOneShot(const AudioClip& clip, float volume) {
    if (std::find(unknown_.begin(), unknown_.end(), clip.name) != unknown_.end()) return;
    Log({Action::OneShot, clip.name, volume, 0});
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
    // Find ignores the ended flag, so the voice just stopped can still be logged.
    Record(Action::Stop, voice);
}

// Leaves no entry, because running out is not a call made by a source.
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
    auto found = plays_.find(clip);
    return found == plays_.end() ? 0 : found->second;
}

}  // namespace zentrak
