#pragma once
// SoundSynth: the game's sound effects and music, made by code at start (no audio files).
//
// Each clip is mono float samples in [-1, 1] at kSampleRate. The effects are short and shaped to
// read at a glance: a soft tick when the ball is taken, a bright two-note chime for a coin, a
// metallic ring for a shield, a rising whoosh for a wing, a falling crunch for a lost ball, a
// small arpeggio for staying on the line, a register ring for a purchase and a sparkle run for a
// reward. The music is a calm loop whose end runs into its start without a click.

#include <cstddef>
#include <string_view>
#include <vector>

namespace zentrak {

enum class SoundId { Hit, Lost, Shield, Wing, Coin, StayOnLine, Buy, Reward, Music };

inline constexpr int kSampleRate = 44100;
inline constexpr size_t kMusicSamples = 16 * kSampleRate;  // one loop of the music

class SoundSynth {
public:
    // The samples of one clip (the music: one full loop).
    static std::vector<float> Make(SoundId id);
    // The name a clip is known by ("hit", "coin", "music"...).
    static std::string_view Name(SoundId id);
    static constexpr SoundId kAll[] = {SoundId::Hit,  SoundId::Lost,   SoundId::Shield,
                                       SoundId::Wing, SoundId::Coin,   SoundId::StayOnLine,
                                       SoundId::Buy,  SoundId::Reward, SoundId::Music};
};

struct ToneWriter;

// MusicMaker: makes the music a slice at a time, for a caller without a thread to spare: each
// Step writes a bounded number of samples, so no single call takes long. The result is the
// same, sample for sample, as SoundSynth::Make(SoundId::Music).
class MusicMaker {
public:
    MusicMaker();
    ~MusicMaker();
    MusicMaker(const MusicMaker&) = delete;
    MusicMaker& operator=(const MusicMaker&) = delete;

    // Writes up to `budget` more samples of tone; true once the whole loop is written.
    bool Step(size_t budget);
    bool Done() const;
    // The finished loop (call once Done).
    std::vector<float> Take() &&;

private:
    std::vector<ToneWriter> tones_;
    size_t next_ = 0;  // the tone being written
    std::vector<float> samples_;
};

}  // namespace zentrak
