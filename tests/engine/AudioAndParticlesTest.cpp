/*
 * Drives AudioSource against a backend that records calls instead of sounding them, and
 * ParticleSystem by stepping frames and looking at its particles. The audio tests compare what the
 * source says about itself with the entries, voices and play counts in the recording. The particle
 * tests rely on fixed frames of 1/60 s and on a seeded random service, so ages and positions can
 * be worked out or repeated exactly.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/render/ParticleSystem.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

using Action = RecordingAudioBackend::Action;

class AudioSourceTest : public test::GameTest {
protected:
    // Initialised after the GameTest base is constructed, so the scene already exists here.
    AudioSource& source = scene->CreateObject("music").AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, PlayPauseResumeStopOnTheSourceVoice) {
    source.clip = AudioClip("music");
    source.SetLoop(true);
    source.SetVolume(0.5f);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.SetVolume(0.2f);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());  // paused is not playing
    source.Play();                     // resumes, at the volume set meanwhile
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());

    const auto& e = audio.Entries();
    // Only a lower bound, because the entries between the first and the last are not checked one
    // by one.
    ASSERT_GE(e.size(), 5u);
    // Loop and volume set before Play leave no entry of their own; the Play entry already carries
    // 0.5.
    EXPECT_EQ(e[0].action, Action::Play);
    EXPECT_EQ(e[0].clip, "music");
    EXPECT_FLOAT_EQ(e[0].volume, 0.5f);
    EXPECT_EQ(audio.FindVoice(e[0].voice)->loop, true);
    EXPECT_EQ(audio.CountPlays("music"), 1);  // the resume did not start it again
    EXPECT_EQ(e.back().action, Action::Stop);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndScaleWithTheSourceVolume) {
    source.SetVolume(0.8f);
    source.PlayOneShot(AudioClip("coin"));
    source.PlayOneShot(AudioClip("coin"), 0.5f);
    source.PlayOneShot(AudioClip());  // no clip: nothing
    ASSERT_EQ(audio.Entries().size(), 2u);
    EXPECT_FLOAT_EQ(audio.Entries()[0].volume, 0.8f);
    // The call's scale is multiplied with the source volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(audio.Entries()[1].volume, 0.4f);
    EXPECT_EQ(audio.CountPlays("coin"), 2);
    // One-shots do not count as the source's own voice, so the source is still not playing.
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, SilentWithoutBackendOrKnownClip) {
    audio.Forget("missing");
    source.clip = AudioClip("missing");
    source.Play();
    EXPECT_FALSE(source.IsPlaying());

    // With no backend registered, the calls below must do nothing, yet the source still keeps its
    // own settings such as the volume.
    Registry().Set<IAudioBackend>(nullptr);
    source.clip = AudioClip("music");
    source.Play();
    source.PlayOneShot(AudioClip("coin"));
    source.SetVolume(2);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);  // clamped
    EXPECT_TRUE(audio.Entries().empty());
}

TEST_F(AudioSourceTest, VoiceStopsWithItsObjectAndIsNotCopied) {
    source.clip = AudioClip("music");
    source.SetLoop(true);
    source.Play();
    // A copy takes over the settings, clip and loop, but not the running voice; otherwise two
    // sources would control the same one.
    SceneObject& copy = scene->Instantiate(source.Object());
    AudioSource* copied = copy.GetComponent<AudioSource>();
    EXPECT_FALSE(copied->IsPlaying());
    EXPECT_TRUE(copied->Loop());
    EXPECT_EQ(copied->clip, source.clip);

    // The voice number is read now because the source no longer exists after the frame below.
    const int voice = audio.Entries().front().voice;
    scene->Destroy(source.Object());
    // Destroy takes effect at the end of a frame, so one has to pass before the voice is checked.
    Frames(1);
    EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(AudioSourceTest, ClipThatPlaysOutEndsTheVoice) {
    source.clip = AudioClip("hit");
    source.Play();
    // Stands for the clip reaching its end, which the recording does not do by itself here.
    audio.Finish(audio.Entries().back().voice);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();  // plays it again from the start
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(audio.CountPlays("hit"), 2);
}

// A long headless session: the log keeps the latest calls only, the counts stay exact.
TEST_F(AudioSourceTest, RecordStaysBoundedOverALongSession) {
    // Well over twice the kept number, so old entries must have been dropped, and 7 past a
    // multiple of it, so the run does not end on a round count.
    const int plays = 5 * static_cast<int>(RecordingAudioBackend::kKeptEntries) + 7;
    // Only the last shot has volume 0.25, which shows below that the newest entry is the one that
    // was kept.
    for (int i = 0; i < plays; ++i) source.PlayOneShot(AudioClip("coin"), i == plays - 1 ? 0.25f : 1.0f);
    EXPECT_LE(audio.Entries().size(), 2 * RecordingAudioBackend::kKeptEntries);
    EXPECT_GE(audio.Entries().size(), RecordingAudioBackend::kKeptEntries);
    EXPECT_FLOAT_EQ(audio.Entries().back().volume, 0.25f);
    EXPECT_EQ(audio.CountPlays("coin"), plays);
    audio.ClearEntries();
    EXPECT_EQ(audio.CountPlays("coin"), 0);
}

class ParticleSystemTest : public test::GameTest {
protected:
    // The settings are made after AddComponent, which is early enough because the burst is emitted
    // in the next update and not on activation. Life is given as shortest and longest.
    ParticleSystem& MakeBurst(SceneObject& o, int count, Vec2 life) {
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.burstCount = count;
        ps.lifetime = life;
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstOnActivationDiesOutAfterItsLongestLife) {
    SceneObject& o = scene->CreateTemplate("explosion");
    SceneObject& child = o.CreateChild("sparks");
    MakeBurst(o, 20, {0.2f, 0.3f});
    MakeBurst(child, 5, {0.46f, 0.46f});
    SceneObject& live = scene->Instantiate(o);
    live.SetActive(false);
    ParticleSystem& ps = *live.GetComponent<ParticleSystem>();

    live.SetActive(true);
    EXPECT_TRUE(ps.IsAlive(false));  // due at once, emitted in the next update
    live.SetPosition({3, 4, 0});     // a pool places its object after activating it
    Frames(1);
    EXPECT_EQ(ps.ParticleCount(), 20);
    EXPECT_EQ(ps.ParticleAt(0).position, Vec2(3, 4));
    // The first frame emits, so age is one frame behind: 12 frames make 11/60 = 0.183 s.
    Frames(11);
    EXPECT_EQ(ps.ParticleCount(), 20);  // none has lived 0.2 s yet
    // Now 19 frames of age, 0.317 s, beyond the longest life of 0.3 s.
    Frames(8);
    EXPECT_EQ(ps.ParticleCount(), 0);  // all of its own died within 0.3 s
    EXPECT_FALSE(ps.IsAlive(false));
    EXPECT_TRUE(ps.IsAlive());  // the child still has particles
    Frames(8);                  // 27 frames of age: 0.45 s
    EXPECT_TRUE(ps.IsAlive());
    // Age 28/60 = 0.467 s passes the child's 0.46 s.
    Frames(1);
    EXPECT_FALSE(ps.IsAlive());

    live.SetActive(false);  // reused from a pool: plays again when activated
    live.SetActive(true);
    EXPECT_TRUE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, ParticlesMoveFadeAndShrinkDeterministically) {
    auto run = [&](uint32_t seed) {
        // Each run seeds for itself, so the comparisons below do not depend on which run goes
        // first.
        random.Seed(seed);
        SceneObject& o = scene->CreateObject("burst");
        // Equal limits give every particle a life of exactly 1 s, so all are at the same point of
        // it.
        ParticleSystem& ps = MakeBurst(o, 10, {1, 1});
        ps.endSizeFactor = 0;
        ps.startColor = {1, 0, 0, 1};
        ps.endColor = {1, 0, 0, 0};
        Frames(31);  // emitted in the first, then half of the life
        std::vector<Vec2> positions;
        for (int i = 0; i < ps.ParticleCount(); ++i) positions.push_back(ps.ParticleAt(i).position);
        // Age 30/60 s is half the life: alpha has gone from 1 to 0.5, and the size to half its
        // start.
        EXPECT_NEAR(ps.ParticleAt(0).color.a, 0.5f, 0.02f);
        EXPECT_NEAR(ps.ParticleAt(0).size, ps.ParticleAt(0).startSize * 0.5f, 0.01f);
        EXPECT_GT(glm::length(ps.ParticleAt(0).position), 0.1f);
        scene->Destroy(o);
        return positions;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST_F(ParticleSystemTest, BurstIsCappedByTheFixedArray) {
    SceneObject& o = scene->CreateObject("big");
    ParticleSystem& ps = MakeBurst(o, 10000, {1, 1});
    // Play emits at once, unlike activation, so no frame is needed before counting.
    ps.Play();
    EXPECT_EQ(ps.ParticleCount(), ParticleSystem::kMaxParticles);
}

}  // namespace
}  // namespace zentrak
