#include <gtest/gtest.h>

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/audio/AudioSource.h"
#include "shop/BgMusic.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

class BgMusicTest : public test::GameTest {
protected:
    void SetUp() override {
        scene->Load([&](Scene& s) {
            SceneObject& o = s.CreateObject("BgMusic");
            source = &o.AddComponent<AudioSource>();
            source->clip = AudioClip("music");
            music = &o.AddComponent<BgMusic>();
        });
    }
    void StartRun() {
        hub.GameStart();
        hub.PlayerTouchStart();
    }
    bool Paused() const {
        const auto* v = audio.FindVoice(audio.Entries().empty() ? 0 : audio.Entries().front().voice);
        return v && v->paused;
    }
    // Frames until the music is no longer playing (at most limit).
    int FramesUntilSilent(int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (!source->IsPlaying()) return i;
        }
        return -1;
    }

    AudioSource* source = nullptr;
    BgMusic* music = nullptr;
};

TEST_F(BgMusicTest, FadesInToHalfVolumeAndStaysThere) {
    StartRun();
    ASSERT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop());
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    Frames(30);  // 0.5 s at 0.6 per second
    EXPECT_NEAR(music->volume, 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(source->Volume(), music->volume);
    Frames(60);
    // Reached in about 0.83 s; it may pass 0.5 by one frame's step, no more.
    EXPECT_GE(music->volume, BgMusic::FADE_IN_VOLUME);
    EXPECT_LT(music->volume, BgMusic::FADE_IN_VOLUME + BgMusic::FADE_IN_SPEED / 60.0f);
    const float held = music->volume;
    Frames(120);
    EXPECT_FLOAT_EQ(music->volume, held);
}

// Lifted 0.3 s in (volume 0.18): 1.0 per second takes it below 0.1 in the fifth frame, about
// 0.08 s later, and it pauses in that very frame.
TEST_F(BgMusicTest, LiftedFingerFadesOutAndPausesInTheFirstFrameBelowTheFloor) {
    StartRun();
    Frames(18);
    EXPECT_NEAR(music->volume, 0.18f, 1e-4f);
    hub.PlayerTouchUp();
    EXPECT_EQ(FramesUntilSilent(), 5);
    EXPECT_LT(music->volume, BgMusic::PAUSE_VOLUME);
    EXPECT_GT(music->volume, BgMusic::PAUSE_VOLUME - 1.0f / 60.0f);
    EXPECT_TRUE(Paused());
    // Paused: the per-frame step does nothing until the next touch.
    const float left = music->volume;
    Frames(60);
    EXPECT_FLOAT_EQ(music->volume, left);

    // The next touch resumes the same voice and fades in from where it was, not from 0.
    hub.PlayerTouchStart();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(Paused());
    EXPECT_EQ(audio.CountPlays("music"), 1);
    Frames(1);
    EXPECT_NEAR(music->volume, left + 0.01f, 1e-4f);
}

TEST_F(BgMusicTest, MusicSettingOnlyDecidesWhetherATouchStartsIt) {
    Data().OnMusicChange(false);
    StartRun();
    Frames(30);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio.CountPlays("music"), 0);

    Data().OnMusicChange(true);
    hub.PlayerTouchStart();
    ASSERT_TRUE(source->IsPlaying());
    // Turning it off while it plays does not stop it; home and a lost ball do.
    Data().OnMusicChange(false);
    Frames(10);
    EXPECT_TRUE(source->IsPlaying());
    hub.GameOver();
    EXPECT_FALSE(source->IsPlaying());

    Data().OnMusicChange(true);
    StartRun();
    ASSERT_TRUE(source->IsPlaying());
    hub.GameHome();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(BgMusicTest, AContinuedRunStartsAgainFromSilenceOnTheNextTouch) {
    StartRun();
    Frames(60);
    hub.GameOver();
    ASSERT_FALSE(source->IsPlaying());
    hub.GameContinue();
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    Frames(30);
    EXPECT_FALSE(source->IsPlaying()) << "only a touch starts the music";
    hub.PlayerTouchStart();
    ASSERT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    Frames(1);
    EXPECT_NEAR(music->volume, 0.01f, 1e-4f);
}

TEST_F(BgMusicTest, WithoutAnAudioSourceNothingHappens) {
    SceneObject& bare = scene->CreateObject("Bare");
    BgMusic& silent = bare.AddComponent<BgMusic>();
    StartRun();
    Frames(10);
    hub.PlayerTouchUp();
    Frames(10);
    EXPECT_FLOAT_EQ(silent.volume, 0.0f);
}

}  // namespace
}  // namespace zentrak
