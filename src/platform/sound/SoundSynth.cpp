#include "platform/sound/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zentrak {

namespace {

constexpr float kTau = 6.2831853f;

// Scales samples so the loudest sits at `peak`.
std::vector<float> Scaled(std::vector<float> s, float peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    if (top > 0)
        for (float& v : s) v *= peak / top;
    return s;
}

}  // namespace

// One tone being written: from f0 to f1 (exponential glide) with a short attack and an
// exponential decay; `bright` adds odd harmonics for a rounder square-like voice. It can be
// written a slice at a time: the running phase, pitch and level carry over between slices.
struct ToneWriter {
    int first, count;
    float dur, gain, bright, attack, glide, fall;
    float phase = 0, step, level = 1.0f;
    int i = 0;  // next sample of the tone

    ToneWriter(float start, float d, float f0, float f1, float g, float decay, float b = 0, float a = 0.004f)
        : first(static_cast<int>(start * kSampleRate)),
          count(static_cast<int>(d * kSampleRate)),
          dur(d),
          gain(g),
          bright(b),
          attack(a),
          glide(std::pow(f1 / f0, 1.0f / std::max(count, 1))),
          fall(std::exp(-decay / kSampleRate)),
          step(kTau * f0 / kSampleRate) {}

    bool Done() const { return i >= count; }

    // Adds up to `budget` more samples into `s`; writes wrap around, which makes loops seamless.
    // Returns how many it wrote.
    int Write(std::vector<float>& s, size_t budget) {
        const size_t n = s.size();
        const int end = static_cast<int>(std::min<size_t>(count, i + budget));
        const int from = i;
        for (; i < end; ++i) {
            float t = static_cast<float>(i) / kSampleRate;
            phase += step;
            step *= glide;
            level *= fall;
            if (phase > kTau) phase -= kTau;
            float env = std::min(1.0f, t / attack) * level;
            // Fade the tail over the last 10 ms so a cut never clicks.
            env *= std::min(1.0f, (dur - t) / 0.01f);
            float v = std::sin(phase);
            if (bright != 0) v += bright * (std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5);
            s[(first + i) % n] += gain * env * v;
        }
        return end - from;
    }
};

namespace {

// A clip being written: samples plus helpers that add voices into it.
struct Clip {
    std::vector<float> s;
    explicit Clip(float seconds) : s(static_cast<size_t>(seconds * kSampleRate), 0.0f) {}

    void Tone(float start, float dur, float f0, float f1, float gain, float decay, float bright = 0,
              float attack = 0.004f) {
        ToneWriter tone(start, dur, f0, f1, gain, decay, bright, attack);
        tone.Write(s, tone.count);
    }

    // Noise through a one-pole low-pass whose cut-off glides from c0 to c1 (0..1 of the band).
    void Noise(float start, float dur, float c0, float c1, float gain, float decay, uint32_t seed) {
        const size_t n = s.size();
        const int first = static_cast<int>(start * kSampleRate);
        const int count = static_cast<int>(dur * kSampleRate);
        float lp = 0;
        const float fall = std::exp(-decay / kSampleRate);
        float level = 1.0f;
        for (int i = 0; i < count; ++i) {
            seed = seed * 1664525u + 1013904223u;
            float white = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
            float t = static_cast<float>(i) / kSampleRate;
            float c = c0 + (c1 - c0) * (t / dur);
            lp += c * (white - lp);
            level *= fall;
            float env = std::min(1.0f, t / 0.005f) * level * std::min(1.0f, (dur - t) / 0.01f);
            s[(first + i) % n] += gain * env * lp;
        }
    }

    std::vector<float> Normalized(float peak) && { return Scaled(std::move(s), peak); }
};

float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

// The music's tones, in the order they are written.
std::vector<ToneWriter> MusicTones() {
    // 120 bpm, four chords of two bars each: Am, F, C, G. A soft pad, a plucked arpeggio in
    // eighths and a gentle pulse on every beat. 16 s in all; notes that pass the end wrap to the
    // start, so the loop is seamless.
    const float beat = 0.5f;
    const int chords[4][3] = {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}};  // from A4
    std::vector<ToneWriter> tones;
    for (int k = 0; k < 4; ++k) {
        float t0 = k * 8 * beat;
        for (int v = 0; v < 3; ++v) {
            float f = Note(chords[k][v] - 12);
            tones.emplace_back(t0, 8 * beat + 0.3f, f, f, 0.10f, 0.25f, 0.0f, 0.25f);
            tones.emplace_back(t0, 8 * beat + 0.3f, f * 1.003f, f * 1.003f, 0.06f, 0.25f, 0.0f, 0.25f);
        }
        tones.emplace_back(t0, 4 * beat, Note(chords[k][0] - 24), Note(chords[k][0] - 24), 0.22f, 1.2f);
        tones.emplace_back(t0 + 4 * beat, 4 * beat, Note(chords[k][0] - 24), Note(chords[k][0] - 24), 0.18f,
                           1.2f);
        const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int e = 0; e < 16; ++e) {
            int v = pattern[e % 8];
            float f = Note(chords[k][v] + (e % 8 >= 4 ? 12 : 0));
            tones.emplace_back(t0 + e * beat * 0.5f, 0.45f, f, f, 0.09f, 7.0f, 0.35f);
        }
        for (int b = 0; b < 8; ++b) tones.emplace_back(t0 + b * beat, 0.18f, 120.0f, 45.0f, 0.25f, 18.0f);
    }
    return tones;
}

constexpr float kMusicPeak = 0.7f;

}  // namespace

MusicMaker::MusicMaker() : tones_(MusicTones()), samples_(kMusicSamples, 0.0f) {}

MusicMaker::~MusicMaker() = default;

bool MusicMaker::Step(size_t budget) {
    while (next_ < tones_.size() && budget > 0) {
        ToneWriter& tone = tones_[next_];
        budget -= static_cast<size_t>(tone.Write(samples_, budget));
        if (tone.Done()) ++next_;
    }
    return Done();
}

bool MusicMaker::Done() const {
    return next_ == tones_.size();
}

std::vector<float> MusicMaker::Take() && {
    return Scaled(std::move(samples_), kMusicPeak);
}

std::string_view SoundSynth::Name(SoundId id) {
    switch (id) {
        case SoundId::Hit:
            return "hit";
        case SoundId::Lost:
            return "lost";
        case SoundId::Shield:
            return "shield";
        case SoundId::Wing:
            return "wing";
        case SoundId::Coin:
            return "coin";
        case SoundId::StayOnLine:
            return "stayonline";
        case SoundId::Buy:
            return "buy";
        case SoundId::Reward:
            return "reward";
        case SoundId::Music:
            return "music";
    }
    return "";
}

std::vector<float> SoundSynth::Make(SoundId id) {
    switch (id) {
        case SoundId::Hit: {
            Clip c(0.12f);
            c.Tone(0, 0.12f, 520, 900, 1.0f, 35.0f, 0.2f, 0.002f);
            c.Noise(0, 0.03f, 0.6f, 0.2f, 0.3f, 90.0f, 7);
            return std::move(c).Normalized(0.6f);
        }
        case SoundId::Coin: {
            Clip c(0.42f);
            c.Tone(0, 0.09f, 988, 988, 0.8f, 8.0f, 0.5f);
            c.Tone(0.07f, 0.35f, 1319, 1319, 1.0f, 9.0f, 0.5f);
            return std::move(c).Normalized(0.55f);
        }
        case SoundId::Shield: {
            Clip c(0.6f);
            const float partials[4] = {523, 1347, 2203, 3125};
            for (int i = 0; i < 4; ++i)
                c.Tone(0, 0.6f, partials[i], partials[i] * 0.99f, 1.0f / (i + 1), 6.0f + 3 * i);
            c.Noise(0, 0.08f, 0.9f, 0.3f, 0.6f, 40.0f, 11);
            return std::move(c).Normalized(0.6f);
        }
        case SoundId::Wing: {
            Clip c(0.45f);
            c.Noise(0, 0.45f, 0.05f, 0.5f, 1.0f, 4.0f, 23);
            c.Tone(0.02f, 0.4f, 380, 1400, 0.5f, 5.0f, 0.0f, 0.05f);
            return std::move(c).Normalized(0.6f);
        }
        case SoundId::Lost: {
            Clip c(0.8f);
            c.Tone(0, 0.6f, 420, 60, 1.0f, 4.0f, 0.6f);
            c.Noise(0, 0.8f, 0.5f, 0.02f, 1.4f, 5.0f, 5);
            return std::move(c).Normalized(0.7f);
        }
        case SoundId::StayOnLine: {
            Clip c(0.6f);
            const int notes[4] = {3, 7, 10, 15};
            for (int i = 0; i < 4; ++i)
                c.Tone(i * 0.07f, 0.35f, Note(notes[i] + 12), Note(notes[i] + 12), 0.8f, 9.0f, 0.3f);
            return std::move(c).Normalized(0.5f);
        }
        case SoundId::Buy: {
            Clip c(0.55f);
            c.Noise(0, 0.06f, 0.8f, 0.4f, 0.5f, 50.0f, 3);
            c.Tone(0.03f, 0.12f, 1568, 1568, 0.7f, 14.0f, 0.4f);
            c.Tone(0.10f, 0.45f, 2093, 2093, 0.9f, 7.0f, 0.4f);
            return std::move(c).Normalized(0.55f);
        }
        case SoundId::Reward: {
            Clip c(0.9f);
            const int notes[5] = {3, 7, 10, 15, 19};
            for (int i = 0; i < 5; ++i)
                c.Tone(i * 0.08f, 0.5f, Note(notes[i] + 12), Note(notes[i] + 12), 0.8f, 6.0f, 0.4f);
            c.Tone(0.4f, 0.5f, Note(31), Note(31), 0.3f, 5.0f);
            return std::move(c).Normalized(0.55f);
        }
        case SoundId::Music: {
            MusicMaker music;
            while (!music.Step(kMusicSamples)) {
            }
            return std::move(music).Take();
        }
    }
    return {};
}

}  // namespace zentrak
