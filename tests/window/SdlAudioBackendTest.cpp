#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/SdlAudioBackend.h"

namespace zentrak {
namespace {

// The backend on SDL's dummy audio driver: voices start, pause, resume and stop as the
// audio sources expect.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio.Open();
        if (!audio.IsOpen()) GTEST_SKIP() << "no audio driver";
        audio.AddClip("tone", std::vector<float>(kSampleRate, 0.1f));  // one second
    }
    SdlAudioBackend audio;
};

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
    for (int i = 0; i < 100 && audio.IsPlaying(first); ++i) SDL_Delay(10);  // it plays out
    ASSERT_FALSE(audio.IsPlaying(first));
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
    for (int i = 0; i < 100 && audio.IsPlaying(looping); ++i) SDL_Delay(10);
    EXPECT_FALSE(audio.IsPlaying(looping));
    EXPECT_TRUE(audio.IsPlaying(once));
}

TEST(SdlAudioBackendClosedTest, WithoutOpeningEverythingIsSilent) {
    SdlAudioBackend audio;  // never opened: the window opens it after the first frame
    audio.AddClip("tone", std::vector<float>(100, 0.1f));
    EXPECT_FALSE(audio.HasClip("tone"));
    EXPECT_EQ(audio.Play(AudioClip("tone"), 1, true), 0);
}

}  // namespace
}  // namespace zentrak
