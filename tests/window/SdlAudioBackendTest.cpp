#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/SdlAudioBackend.h"

namespace zentrak {
namespace {

// The backend on SDL's dummy audio driver, its device held paused: the test mixes the stream
// itself (Render), so sound advances by exactly the frames asked for, whatever the machine's
// speed. Voices start, pause, resume and stop as the audio sources expect.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio.Open(SdlAudioBackend::DeviceStart::Held);
        if (!audio.IsOpen()) GTEST_SKIP() << "no audio driver";
        audio.AddClip("tone", std::vector<float>(kSampleRate, 0.1f));  // one second
    }
    // Mixes `frames` stereo frames; the left channel of each.
    std::vector<int> Render(int frames) {
        std::vector<Sint16> out(2 * static_cast<size_t>(frames), Sint16{-1});
        audio.Render(out.data(), frames);
        std::vector<int> left;
        for (int i = 0; i < frames; ++i) {
            EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "frame " << i;  // the same on both sides
            left.push_back(out[2 * i]);
        }
        return left;
    }
    SdlAudioBackend audio;
};

// What a frame holds: each playing voice at its volume, summed; paused and stopped voices add
// nothing. Levels in 16-bit units (0.1 of full scale is 3277).
TEST_F(SdlAudioBackendTest, MixesThePlayingVoicesAtTheirVolumes) {
    EXPECT_EQ(Render(4), std::vector<int>(4, 0)) << "nothing plays";
    const int half = audio.Play(AudioClip("tone"), 0.5f, false);
    EXPECT_EQ(Render(4), std::vector<int>(4, 1638));
    const int full = audio.Play(AudioClip("tone"), 1.0f, false);
    EXPECT_EQ(Render(4), std::vector<int>(4, 1638 + 3277));
    audio.Pause(full);
    EXPECT_EQ(Render(4), std::vector<int>(4, 1638));
    audio.SetVolume(half, 0.25f);
    audio.Resume(full);
    EXPECT_EQ(Render(4), std::vector<int>(4, 819 + 3277));
    audio.Stop(full);
    audio.Stop(half);
    EXPECT_EQ(Render(4), std::vector<int>(4, 0));
}

TEST_F(SdlAudioBackendTest, VoiceLifecycle) {
    const int voice = audio.Play(AudioClip("tone"), 0.5f, true);
    ASSERT_GT(voice, 0);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.Pause(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_TRUE(audio.IsPaused(voice));
    audio.Resume(voice);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.Stop(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_FALSE(audio.IsPaused(voice));
    // Calls on an ended voice do nothing; ids are never reused.
    audio.Resume(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_NE(audio.Play(AudioClip("tone"), 1, false), voice);
}

TEST_F(SdlAudioBackendTest, UnknownClipsAndOneShotsMakeNoVoice) {
    EXPECT_EQ(audio.Play(AudioClip("no such clip"), 1, false), 0);
    EXPECT_EQ(audio.Play(AudioClip(), 1, false), 0);
    audio.PlayOneShot(AudioClip("tone"), 1);  // fire and forget: nothing to ask about
    EXPECT_FALSE(audio.IsPlaying(0));
}

TEST_F(SdlAudioBackendTest, AVoiceWhoseChannelWasTakenHasEnded) {
    audio.AddClip("tick", std::vector<float>(16, 0.1f));
    const int first = audio.Play(AudioClip("tick"), 1, false);
    Render(8);
    EXPECT_TRUE(audio.IsPlaying(first)) << "half of it is played";
    Render(1024);
    ASSERT_FALSE(audio.IsPlaying(first)) << "it played out";
    // Filling every channel reuses the first one's; the old id must not see the new sound.
    std::vector<int> others;
    for (int i = 0; i < 30; ++i) others.push_back(audio.Play(AudioClip("tone"), 1, false));
    EXPECT_FALSE(audio.IsPlaying(first));
    EXPECT_TRUE(audio.IsPlaying(others.front()));
}

// The loop flag of a playing voice can change both ways: a looping voice let go plays out, a
// short one asked to loop goes on past its end.
TEST_F(SdlAudioBackendTest, LoopChangesOnAPlayingVoice) {
    audio.AddClip("tick", std::vector<float>(441, 0.1f));  // 10 ms
    const int looping = audio.Play(AudioClip("tick"), 1, true);
    const int once = audio.Play(AudioClip("tick"), 1, false);
    audio.SetLoop(looping, false);
    audio.SetLoop(once, true);
    Render(3 * 441);  // three times the clip
    EXPECT_FALSE(audio.IsPlaying(looping));
    EXPECT_TRUE(audio.IsPlaying(once));
    EXPECT_EQ(Render(1), std::vector<int>{3277}) << "the looping one still sounds";
}

TEST(SdlAudioBackendClosedTest, WithoutOpeningEverythingIsSilent) {
    SdlAudioBackend audio;  // never opened: the window opens it after the first frame
    audio.AddClip("tone", std::vector<float>(100, 0.1f));
    EXPECT_FALSE(audio.HasClip("tone"));
    EXPECT_EQ(audio.Play(AudioClip("tone"), 1, true), 0);
}

}  // namespace
}  // namespace zentrak
