#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/sound/SoundSynth.h"

namespace zentrak {
namespace {

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

TEST(SoundSynthTest, EveryClipIsAudibleUnclippedAndStartsAndEndsQuietly) {
    std::set<std::string> names;
    for (SoundId id : SoundSynth::kAll) {
        SCOPED_TRACE(std::string(SoundSynth::Name(id)));
        names.insert(std::string(SoundSynth::Name(id)));
        std::vector<float> s = SoundSynth::Make(id);
        ASSERT_FALSE(s.empty());
        float peak = Peak(s);
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 0.8f);
        if (id == SoundId::Music) continue;
        EXPECT_LT(s.size(), static_cast<size_t>(kSampleRate));  // effects stay under a second
        // No click: the first and last samples are near silence.
        EXPECT_LT(std::fabs(s.front()), 0.05f);
        EXPECT_LT(std::fabs(s.back()), 0.02f);
    }
    EXPECT_EQ(names.size(), std::size(SoundSynth::kAll));
}

TEST(SoundSynthTest, MusicLoopJoinsWithoutAStep) {
    std::vector<float> s = SoundSynth::Make(SoundId::Music);
    EXPECT_EQ(s.size(), static_cast<size_t>(16 * kSampleRate));
    // The jump from the last sample to the first is no larger than an ordinary sample step.
    float maxStep = 0;
    for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), maxStep);
}

TEST(SoundSynthTest, MusicMadeInSlicesIsTheSameSampleForSample) {
    // A slice may end inside a tone, at a tone's end, or cover many tones: each must carry the
    // tone's running phase, pitch and level over unchanged.
    const std::vector<float> whole = SoundSynth::Make(SoundId::Music);
    for (size_t budget : {size_t{977}, size_t{kSampleRate}, kMusicSamples}) {
        SCOPED_TRACE(budget);
        MusicMaker music;
        int steps = 1;
        while (!music.Step(budget)) ++steps;
        EXPECT_TRUE(music.Done());
        EXPECT_GT(steps, 1);  // every budget here is smaller than all the tones together
        EXPECT_TRUE(std::move(music).Take() == whole);
    }
}

}  // namespace
}  // namespace zentrak
