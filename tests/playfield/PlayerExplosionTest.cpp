/*
 * Spawns explosions from the object pool and steps frames to check that each goes back once its
 * particles have died, and that the pool grows when one is requested while another is still
 * showing.
 */
#include <gtest/gtest.h>

#include "PlayfieldFixture.h"
#include "platform/base/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "playfield/ObjectPoolManager.h"
#include "playfield/PlayerExplosion.h"

namespace zentrak {
namespace {

class PlayerExplosionTest : public test::PlayfieldFixture {
protected:
    void SetUp() override { Build(); }
    ObjectPoolManager& Pools() { return pools; }
};

TEST_F(PlayerExplosionTest, ReturnsInTheFirstFrameWithoutLiveParticles) {
    ASSERT_EQ(Pools().GetPoolAvailableSize(PlayerExplosion::Type), 1) << "filled when the generator is made";
    SceneObject* boom = Pools().Spawn(PlayerExplosion::Type, {1, 2, 0});
    ASSERT_NE(boom, nullptr);
    ParticleSystem& ps = *boom->GetComponent<ParticleSystem>();
    int frames = 0;
    // The cap ends the loop if the explosion never returns; the pool size check below then fails.
    while (boom->ActiveSelf() && frames < 600) {
        // Sampled before the frame: had the particles been dead already, the return would be late.
        const bool aliveBefore = ps.IsAlive(true);
        Frames(1);
        ++frames;
        if (boom->ActiveSelf()) {
            EXPECT_TRUE(ps.IsAlive(true)) << "frame " << frames;
        } else {
            EXPECT_FALSE(ps.IsAlive(true));
            EXPECT_TRUE(aliveBefore) << "returned one frame late";
        }
    }
    EXPECT_GT(frames, 10) << "the burst lasts a while";
    EXPECT_EQ(Pools().GetPoolAvailableSize(PlayerExplosion::Type), 1);
    EXPECT_EQ(Pools().Spawn(PlayerExplosion::Type, {0, 0, 0}), boom) << "reused";
}

TEST_F(PlayerExplosionTest, TwoQuickLossesShowTwoExplosionsAndThePoolGrows) {
    SceneObject* first = Pools().Spawn(PlayerExplosion::Type, {0, 0, 0});
    Frames(5);
    // The only pooled copy is still out after 5 frames, so a second one is created, and both stay
    // in the pool afterwards.
    SceneObject* second = Pools().Spawn(PlayerExplosion::Type, {0, 3, 0});
    ASSERT_NE(first, second);
    EXPECT_EQ(second->Name(), "PlayerExplosion_2");
    EXPECT_TRUE(first->ActiveSelf());
    Frames(300);
    EXPECT_EQ(Pools().GetPoolAvailableSize(PlayerExplosion::Type), 2);
}

}  // namespace
}  // namespace zentrak
